/*
 * Checks that the ids which the config tables and JSON fixtures refer to exist in the tables that
 * define them. `loadTables` has to run first: it keeps the folder and fills one set of ids per
 * kind, and before that no id resolves. `checkTables` then reads the tables for the columns that
 * point to other tables, while the fixture checks send each document through `walk`, which tells
 * ids by their keys. Both ways end in `need`, which adds an entry for an id that is given but not
 * found. The checks leave the loaded sets unchanged, so they can run in any order.
 */
#include "tests/tools/testserver/DataCheck.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include <pugixml.hpp>

namespace testserver::test {

namespace {

namespace fs = std::filesystem;
using engine::json;

// Keeps empty pieces, so "a;;b" gives three and an empty text gives one empty piece. The result
// therefore has at least one element, which the callers that take `front()` rely on. The separator
// must not be empty, or the search would never move on.
std::vector<std::string> split(const std::string& text, const std::string& sep) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(sep, start);
        out.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return out;
        start = at + sep.size();
    }
}

// An empty text does not count as digits. The character is taken as unsigned because `isdigit` is
// undefined for negative values, which bytes of UTF-8 text can be.
bool digits(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

// An id field that names nothing: absent, empty or 0.
bool none(const std::string& id) { return id.empty() || id == "0" || id == "-1"; }

// "kind,id,count" entries: kinds 0 to 3, table ids of six digits or more.
bool looksLikeItems(const std::string& text) {
    // Set once a real entry was seen, so that a text of nothing but separators does not pass as a
    // list of items.
    bool any = false;
    for (const std::string& group : split(text, "##"))
        for (const std::string& entry : split(group, ";")) {
            if (entry.empty()) continue;
            const auto f = split(entry, ",");
            // A single entry that does not fit rejects the whole text: "1,100104,2" passes, while
            // "102519,221312" has two fields and is left to be read as plain ids.
            if (f.size() != 3 || !digits(f[0]) || !digits(f[1]) || !digits(f[2])) return false;
            if (f[0].size() != 1 || f[0][0] > '3' || f[1].size() < 6) return false;
            any = true;
        }
    return any;
}

std::string idText(const json& v) {
    if (v.is_number_integer() || v.is_number_unsigned()) return std::to_string(v.get<long long>());
    if (v.is_number_float()) return std::to_string(static_cast<long long>(v.get<double>()));
    if (v.is_string()) return v.get<std::string>();
    return "";
}

// Says where the ids of one kind are defined: the table, the element of its rows and the attribute
// that holds the id.
struct TableIds {
    const char* file;
    const char* element;
    const char* key;
    IdKind kind;
};

// CardOrEquip and Drop have no row here, since they are answered from the sets of the kinds they
// combine. A new kind with a table of its own needs a row, or none of its ids will resolve.
constexpr TableIds kTables[] = {
    {"bsxml.xml", "card", "cardId", IdKind::Card},
    {"zbxml.xml", "equip", "equipId", IdKind::Equip},
    {"propxml.xml", "prop", "propId", IdKind::Prop},
    {"monsterxml.xml", "monster", "monsterId", IdKind::Monster},
    {"monsterGroupxml.xml", "monsterGroup", "monsterGroupId", IdKind::MonsterGroup},
    {"skillxml.xml", "skill", "skillId", IdKind::Skill},
    {"pointxml.xml", "point", "pointId", IdKind::Stage},
    {"mapxml.xml", "bright", "mapId", IdKind::Map},
    {"imagexml.xml", "image", "imageId", IdKind::Image},
};

// There is no default case, so a compiler that warns about enum switches can point out a kind
// added without a name.
const char* kindName(IdKind kind) {
    switch (kind) {
        case IdKind::Card: return "card";
        case IdKind::Equip: return "equipment";
        case IdKind::Prop: return "prop";
        case IdKind::Monster: return "monster";
        case IdKind::MonsterGroup: return "monster group";
        case IdKind::Skill: return "skill";
        case IdKind::Stage: return "stage";
        case IdKind::Map: return "map";
        case IdKind::Image: return "image";
        case IdKind::CardOrEquip: return "card or equipment";
        case IdKind::Drop: return "card, equipment or prop";
    }
    return "?";
}

// Gives the place in a report, such as "card 100104". A missing attribute reads as empty in
// pugixml and leaves just the element name and a space.
std::string rowName(const pugi::xml_node& row, const char* key) {
    return std::string(row.name()) + " " + row.attribute(key).value();
}

}  // namespace

// Stops at the first table that cannot be read and names it in `error`, which is left untouched on
// success. The sets are added to and not cleared, so a second call with another folder would mix
// the ids of both.
bool DataCheck::loadTables(const fs::path& configDir, std::string& error) {
    configDir_ = configDir;
    for (const TableIds& t : kTables) {
        pugi::xml_document doc;
        const fs::path file = configDir / t.file;
        if (!doc.load_file(file.string().c_str())) {
            error = "cannot read " + file.string();
            return false;
        }
        auto& set = ids_[t.kind];
        // The "//" finds the rows at any depth, whatever elements the table wraps them in. A row
        // without its key adds an empty id, which `need` never looks up.
        for (const auto& row : doc.select_nodes((std::string("//") + t.element).c_str()))
            set.insert(row.node().attribute(t.key).value());
    }
    return true;
}

// Looks the set up with `find`, so that a kind that was not loaded answers false and no set is
// created for it.
bool DataCheck::resolves(IdKind kind, const std::string& id) const {
    auto in = [&](IdKind k) {
        auto it = ids_.find(k);
        return it != ids_.end() && it->second.count(id) > 0;
    };
    switch (kind) {
        case IdKind::CardOrEquip: return in(IdKind::Card) || in(IdKind::Equip);
        // A drop may be a prop as well, which is all that sets it apart from CardOrEquip.
        case IdKind::Drop: return in(IdKind::Card) || in(IdKind::Equip) || in(IdKind::Prop);
        default: return in(kind);
    }
}

void DataCheck::need(std::vector<Unresolved>& out, IdKind kind, const std::string& id, const std::string& file,
                     const std::string& where) const {
    // A field that names nothing is no error, and that includes "-1" as well as empty and "0". So
    // a column can be handed over without a check of whether the row fills it in.
    if (none(id) || resolves(kind, id)) return;
    out.push_back({file, where + " (" + kindName(kind) + ")", id});
}

// Reads "kind,id,count" entries, joined by ";" within a group and "##" between groups.
// "1,100104,1;2,221312,1" asks for card 100104 and equipment 221312.
void DataCheck::needItems(std::vector<Unresolved>& out, const std::string& text, const std::string& file,
                          const std::string& where) const {
    for (const std::string& group : split(text, "##"))
        for (const std::string& entry : split(group, ";")) {
            const auto f = split(entry, ",");
            // An empty column still splits into one empty entry, which ends here. The count is not
            // needed, so two fields are enough.
            if (f.size() < 2) continue;
            // Kind 1 is a card and 2 equipment. Every other kind is looked up as a prop.
            const IdKind kind = f[0] == "1" ? IdKind::Card : f[0] == "2" ? IdKind::Equip : IdKind::Prop;
            need(out, kind, f[1], file, where);
        }
}

// Each block below takes one table and checks the columns that refer to others. The separators
// differ from table to table, so each column is split in its own way.
std::vector<Unresolved> DataCheck::checkTables() const {
    std::vector<Unresolved> out;
    auto rows = [&](const char* file, const char* element, const auto& fn) {
        pugi::xml_document doc;
        // A table that cannot be read gives no rows and no entry. Several tables read here are not
        // among those `loadTables` insists on, so an empty result does not show that they were
        // present.
        if (!doc.load_file((configDir_ / file).string().c_str())) return;
        // The nodes point into `doc`, which ends with this call, so a callback must copy what it
        // keeps.
        for (const auto& row : doc.select_nodes((std::string("//") + element).c_str())) fn(row.node());
    };
    // "id,level" entries joined by ";", or ids joined by ",".
    auto skills = [&](const std::string& text, const std::string& file, const std::string& where, bool pairs) {
        // With pairs, "7001,2;7002,1" is cut at ";" and then at ",", leaving 7001 and 7002. In a
        // plain list the first cut already yields single ids, and the second changes nothing.
        for (const std::string& entry : split(text, pairs ? ";" : ","))
            need(out, IdKind::Skill, split(entry, ",").front(), file, where);
    };
    rows("bsxml.xml", "card", [&](const pugi::xml_node& r) {
        const std::string w = rowName(r, "cardId");
        need(out, IdKind::Image, r.attribute("cardIconidB").value(), "bsxml.xml", w + " cardIconidB");
        need(out, IdKind::Image, r.attribute("cardIconidS").value(), "bsxml.xml", w + " cardIconidS");
        skills(r.attribute("cardSkills").value(), "bsxml.xml", w + " cardSkills", true);
    });
    rows("zbxml.xml", "equip", [&](const pugi::xml_node& r) {
        const std::string w = rowName(r, "equipId");
        need(out, IdKind::Image, r.attribute("equipIconidB").value(), "zbxml.xml", w + " equipIconidB");
        need(out, IdKind::Image, r.attribute("equipIconidS").value(), "zbxml.xml", w + " equipIconidS");
    });
    rows("propxml.xml", "prop", [&](const pugi::xml_node& r) {
        need(out, IdKind::Image, r.attribute("propIcon").value(), "propxml.xml", rowName(r, "propId") + " propIcon");
    });
    rows("monsterxml.xml", "monster", [&](const pugi::xml_node& r) {
        const std::string w = rowName(r, "monsterId");
        need(out, IdKind::Image, r.attribute("monsterIconidB").value(), "monsterxml.xml", w + " monsterIconidB");
        need(out, IdKind::Image, r.attribute("monsterIconidS").value(), "monsterxml.xml", w + " monsterIconidS");
        // Monsters list bare skill ids, where cards give each skill with a level, hence the
        // different last argument.
        skills(r.attribute("monsterSkill").value(), "monsterxml.xml", w + " monsterSkill", false);
    });
    rows("monsterGroupxml.xml", "monsterGroup", [&](const pugi::xml_node& r) {
        for (const std::string& m : split(r.attribute("monsterGroupMember").value(), ","))
            need(out, IdKind::Monster, m, "monsterGroupxml.xml", rowName(r, "monsterGroupId") + " monsterGroupMember");
    });
    rows("pointxml.xml", "point", [&](const pugi::xml_node& r) {
        const std::string w = rowName(r, "pointId");
        need(out, IdKind::Map, r.attribute("mapId").value(), "pointxml.xml", w + " mapId");
        // A stage joins its monsters with ";", while the monster groups above and the instances
        // below use ",".
        for (const std::string& m : split(r.attribute("monster").value(), ";"))
            need(out, IdKind::Monster, m, "pointxml.xml", w + " monster");
        for (const std::string& a : split(r.attribute("awardCard").value(), ";"))
            need(out, IdKind::CardOrEquip, a, "pointxml.xml", w + " awardCard");
        // Only the first field of each entry is a stage id, so whatever follows the comma is
        // dropped before the lookup.
        for (const std::string& o : split(r.attribute("pointOpen").value(), ";"))
            need(out, IdKind::Stage, split(o, ",").front(), "pointxml.xml", w + " pointOpen");
    });
    rows("numxml.xml", "user", [&](const pugi::xml_node& r) {
        need(out, IdKind::CardOrEquip, r.attribute("cardId").value(), "numxml.xml", rowName(r, "sysIndex") + " cardId");
    });
    rows("goodsxml.xml", "goods", [&](const pugi::xml_node& r) {
        // Draws and offers list ids; packs and points goods give an item string.
        const std::string card = r.attribute("card").value();
        // The comma tells the two forms apart: "1,100104,1" is an item string, "100104;221312" a
        // list of ids. A single bare id has no comma and is read as a list of one.
        if (card.find(',') != std::string::npos) needItems(out, card, "goodsxml.xml", rowName(r, "goodsId") + " card");
        else
            for (const std::string& c : split(card, ";"))
                need(out, IdKind::CardOrEquip, c, "goodsxml.xml", rowName(r, "goodsId") + " card");
        need(out, IdKind::Image, r.attribute("goodsIcon").value(), "goodsxml.xml", rowName(r, "goodsId") + " goodsIcon");
    });
    rows("payWelfarexml.xml", "payWelfare", [&](const pugi::xml_node& r) {
        need(out, IdKind::Card, r.attribute("welfareCard").value(), "payWelfarexml.xml", rowName(r, "welfareId") + " welfareCard");
    });
    rows("instancexml.xml", "instances", [&](const pugi::xml_node& r) {
        const std::string w = rowName(r, "instanceId");
        need(out, IdKind::Monster, r.attribute("boss").value(), "instancexml.xml", w + " boss");
        for (const std::string& m : split(r.attribute("monster").value(), ","))
            need(out, IdKind::Monster, m, "instancexml.xml", w + " monster");
        // Both columns have the same form, so one loop serves them and the attribute's name goes
        // into the report.
        for (const char* a : {"getCard", "fallingCard"})
            for (const std::string& c : split(r.attribute(a).value(), ";"))
                need(out, IdKind::CardOrEquip, c, "instancexml.xml", w + " " + a);
    });
    rows("tollgateLevelxml.xml", "config", [&](const pugi::xml_node& r) {
        const std::string w = rowName(r, "tollgateLevel");
        need(out, IdKind::Image, r.attribute("tollgateBg").value(), "tollgateLevelxml.xml", w + " tollgateBg");
        need(out, IdKind::Image, r.attribute("tollgateImg").value(), "tollgateLevelxml.xml", w + " tollgateImg");
        need(out, IdKind::MonsterGroup, r.attribute("monsterGroups").value(), "tollgateLevelxml.xml", w + " monsterGroups");
        // The two rewards are item strings, so the kind is read from each entry and not fixed by
        // the column.
        needItems(out, r.attribute("totalReward").value(), "tollgateLevelxml.xml", w + " totalReward");
        needItems(out, r.attribute("singleReward").value(), "tollgateLevelxml.xml", w + " singleReward");
    });
    // The reward strings of the other tables.
    struct RewardColumn { const char* file; const char* element; const char* attr; };
    // These columns all hold item strings, so another table of that form needs only a row here.
    constexpr RewardColumn rewardColumns[] = {{"levelConfigxml.xml", "levelConfig", "param"},
                                              {"loginAwardxml.xml", "awardLogin", "award"},
                                              {"rankAwardxml.xml", "rankAward", "award"},
                                              {"pontAwardxml.xml", "pointAward", "award"}};
    for (const RewardColumn& c : rewardColumns)
        rows(c.file, c.element, [&](const pugi::xml_node& r) {
            // The row is named by its first attribute, as no key is listed for these tables. The
            // label thus depends on the order of the attributes in the file, but the check itself
            // does not.
            needItems(out, r.attribute(c.attr).value(), c.file, std::string(c.element) + " " + r.first_attribute().value());
        });
    // A second pass over the login awards, for the icon, which is an image id and no item string.
    rows("loginAwardxml.xml", "awardLogin", [&](const pugi::xml_node& r) {
        need(out, IdKind::Image, r.attribute("awardIcon").value(), "loginAwardxml.xml", rowName(r, "loginDay") + " awardIcon");
    });
    // The activity packs (a JSON table): every reward-shaped parameter.
    std::ifstream in(configDir_ / "awardActivexml.json", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // A file that is absent or does not parse is passed over without an entry, unlike a fixture in
    // `checkFixtureFolder`, which is reported.
    if (auto doc = engine::parseJson(text.str())) walk(out, *doc, "awardActivexml.json", "");
    return out;
}

// Goes down through the document and lets the key decide what kind an id is. `path` grows on the
// way, as in "/user/cards/0/cardId", and is only used for reports and to recognise "groups".
void DataCheck::walk(std::vector<Unresolved>& out, const json& value, const std::string& file,
                     const std::string& path) const {
    // Directly inside an object named "groups" a number is a monster group whatever its key, so
    // the keys for single monsters must not claim it. One level further down the usual rules hold
    // again.
    const bool inGroups = path.size() >= 7 && path.compare(path.size() - 7, 7, "/groups") == 0;
    if (value.is_string()) {
        // Reward strings are told by their shape, under whatever key they stand, so new fields
        // with rewards are covered without a change here.
        if (looksLikeItems(value.get<std::string>())) needItems(out, value.get<std::string>(), file, path);
        return;
    }
    if (value.is_array()) {
        for (std::size_t i = 0; i < value.size(); ++i) walk(out, value[i], file, path + "/" + std::to_string(i));
        return;
    }
    if (!value.is_object()) return;
    // A PVE fight's round names its monsters in "e2" (e1 1: the other side is monsters).
    const bool monsters = value.contains("e2") && value["e2"].is_object() && engine::readInt(value, "e1") == 1;
    // The first branch that fits wins. Branches ending in `continue` have dealt with the whole
    // value, while the others go on to the `walk` at the end, so that nested objects and item
    // strings under a known key are still seen.
    for (auto it = value.begin(); it != value.end(); ++it) {
        const std::string& key = it.key();
        const std::string where = path + "/" + key;
        const json& v = it.value();
        if (key == "cardId") need(out, IdKind::Card, idText(v), file, where);
        else if (key == "equipId") need(out, IdKind::Equip, idText(v), file, where);
        else if (!inGroups && (key == "monsterId" || key == "boss" || key == "bossId"))
            need(out, IdKind::Monster, idText(v), file, where);
        else if (key == "monsterGroup" || key == "bossGroup" || (inGroups && v.is_number()))
            need(out, IdKind::MonsterGroup, idText(v), file, where);
        else if (key == "pointId") need(out, IdKind::Stage, idText(v), file, where);
        // A player's picture and shadow in a fight against it.
        else if ((key == "image" || key == "shadow") && v.is_number()) need(out, IdKind::Image, idText(v), file, where);
        else if (key == "e2" && monsters) {
            // Tied to `e1` because a fight against a player uses `e2` for owned card ids, which
            // would all be reported as missing monsters.
            for (auto m = v.begin(); m != v.end(); ++m) need(out, IdKind::Monster, idText(*m), file, where);
            continue;
        } else if ((key == "pool" || key == "drops") && v.is_array()) {
            // The elements are bare ids without keys, which `walk` could not place. A pool holds
            // cards and equipment, and drops may hold props too.
            for (const json& id : v) need(out, key == "pool" ? IdKind::CardOrEquip : IdKind::Drop, idText(id), file, where);
            continue;
        } else if (key == "award" && v.is_string() && !looksLikeItems(v.get<std::string>())) {
            // A list of card and equipment ids ("102519,221312").
            for (const std::string& id : split(v.get<std::string>(), ","))
                if (digits(id)) need(out, IdKind::CardOrEquip, id, file, where);
            // An award shaped like items does not come this way. It falls through to `walk`, which
            // reads the kinds from the string.
            continue;
        } else if (key == "stages" && v.is_object()) {
            // The stage ids are the keys here, and keys that are not numbers are passed over.
            // There is no `continue`, as the values may hold ids of their own.
            for (auto s = v.begin(); s != v.end(); ++s)
                if (digits(s.key())) need(out, IdKind::Stage, s.key(), file, where);
        } else if (key == "maps" && v.is_string()) {
            for (const std::string& m : split(v.get<std::string>(), ",")) need(out, IdKind::Map, m, file, where);
            continue;
        } else if (key == "points" && v.is_string()) {
            // Each entry starts with the stage id, so "810101,3;810102,1" checks 810101 and
            // 810102.
            for (const std::string& p : split(v.get<std::string>(), ";")) need(out, IdKind::Stage, split(p, ",").front(), file, where);
            continue;
        }
        // Plain values come here as well. A number or boolean ends there at once, since it is
        // neither string, array nor object.
        walk(out, v, file, where);
    }
}

// `file` is just the name shown in the reports and nothing is opened, so a document built in
// memory can be checked too.
std::vector<Unresolved> DataCheck::checkFixture(const std::string& file, const json& doc) const {
    std::vector<Unresolved> out;
    walk(out, doc, file, "");
    return out;
}

std::vector<Unresolved> DataCheck::checkFixtureFolder(const fs::path& folder) const {
    std::vector<Unresolved> out;
    std::vector<fs::path> files;
    // Looks at the folder itself and not at those below it. A folder that cannot be opened makes
    // the iterator throw.
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().extension() == ".json") files.push_back(e.path());
    // The iterator's order is unspecified, so the files are sorted to keep the report the same
    // from run to run.
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files) {
        std::ifstream in(f, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        auto doc = engine::parseJson(text.str());
        if (!doc) {
            // A broken fixture becomes an entry of its own and the rest are still checked, so one
            // bad file does not hide the findings in others.
            out.push_back({f.filename().string(), "the file", "(not JSON)"});
            continue;
        }
        for (auto& u : checkFixture(f.filename().string(), *doc)) out.push_back(std::move(u));
    }
    return out;
}

// Gives one indented line for each entry, such as "fight.json: 100999 at /cardId (card)", and an
// empty text when nothing was found.
std::string DataCheck::describe(const std::vector<Unresolved>& found) {
    std::string text;
    for (const auto& u : found) text += "  " + u.file + ": " + u.id + " at " + u.where + "\n";
    return text;
}

}  // namespace testserver::test
