/*
 * Loads a fixed set of XML tables into memory and answers row lookups by id. load() has to run
 * before a lookup can find anything; the named lookups then go through find(), which scans one
 * table from the top, with numeric ids turned into text first. Returned rows are handles into the
 * documents held in docs_, so a further load() leaves earlier ones invalid.
 */
#include "tools/testserver/ShippedTables.h"

#include <cstdlib>
#include <string>

namespace testserver {

namespace {

// Each name serves both as the file name under config, without ".xml", and as the key in docs_; a
// lookup on a name not listed here finds no row.
constexpr const char* kTables[] = {"bsxml",         "zbxml",          "monsterxml",       "monsterGroupxml",
                                   "pointxml",      "numxml",         "levelConfigxml",   "tollgateLevelxml",
                                   "loginAwardxml", "configxml",      "payVipxml"};

}  // namespace

std::filesystem::path ShippedTables::defaultAppDir() {
    if (const char* dir = std::getenv("DORVANE_APP_DIR"); dir && *dir) return dir;
    return DORVANE_TESTSERVER_APP;
}

void ShippedTables::load(const std::filesystem::path& appDir) {
    appDir_ = appDir;
    docs_.clear();
    for (const char* table : kTables) {
        // The entry is created in place, since a pugi document cannot be copied, and it stays
        // empty when the file cannot be opened.
        pugi::xml_document& doc = docs_[table];
        doc.load_file((appDir / "config" / (std::string(table) + ".xml")).string().c_str());
    }
}

pugi::xml_node ShippedTables::find(const char* table, const char* element, const char* key,
                                   const std::string& id) const {
    auto it = docs_.find(table);
    // A row without the key attribute reads as "", so an empty id would match it if it were let
    // through.
    if (it == docs_.end() || id.empty()) return {};
    for (pugi::xml_node row : it->second.document_element().children(element))
        if (id == row.attribute(key).value()) return row;
    return {};
}

pugi::xml_node ShippedTables::card(const std::string& id) const { return find("bsxml", "card", "cardId", id); }
pugi::xml_node ShippedTables::equip(const std::string& id) const { return find("zbxml", "equip", "equipId", id); }
pugi::xml_node ShippedTables::monster(const std::string& id) const {
    return find("monsterxml", "monster", "monsterId", id);
}
pugi::xml_node ShippedTables::monsterGroup(const std::string& id) const {
    return find("monsterGroupxml", "monsterGroup", "monsterGroupId", id);
}
pugi::xml_node ShippedTables::point(const std::string& id) const { return find("pointxml", "point", "pointId", id); }
pugi::xml_node ShippedTables::levelRow(int level) const {
    return find("numxml", "user", "sysIndex", std::to_string(level));
}
pugi::xml_node ShippedTables::levelConfig(int level) const {
    return find("levelConfigxml", "levelConfig", "levelId", std::to_string(level));
}
pugi::xml_node ShippedTables::towerLevel(int level) const {
    return find("tollgateLevelxml", "config", "tollgateLevel", std::to_string(level));
}
pugi::xml_node ShippedTables::loginDay(int day) const {
    return find("loginAwardxml", "awardLogin", "loginDay", std::to_string(day));
}

pugi::xml_node ShippedTables::vipRow(int vipLevel) const {
    return find("payVipxml", "payVip", "vipLevel", std::to_string(vipLevel));
}

pugi::xml_node ShippedTables::systemRow(int serverId) const {
    if (pugi::xml_node row = find("configxml", "config", "configId", std::to_string(serverId))) return row;
    auto it = docs_.find("configxml");
    return it == docs_.end() ? pugi::xml_node() : it->second.document_element().child("config");
}

// For "10,20,30" and rank 2, the first pass moves `start` to 3 and the second returns 20. At the
// last item `comma` is npos, and substr cuts the oversized length at the end of the text. Ranks
// count from 1, so 0 or less never matches.
int ShippedTables::rankExp(const pugi::xml_node& system, int rank) {
    const std::string text = system.attribute("rankExp").value();
    std::size_t start = 0;
    for (int i = 1; start <= text.size(); ++i) {
        const std::size_t comma = text.find(',', start);
        if (i == rank) return std::atoi(text.substr(start, comma - start).c_str());
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return 0;
}

}  // namespace testserver
