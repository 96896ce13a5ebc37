/*
 * Raises cards and equipment by consuming other copies, lifts a card's level cap and sells copies
 * for silver (money2). The amounts come from Rules, a view of the shipped tables made for each
 * request, and the changes go straight into the session player's record. Handlers check ownership,
 * use in the line-up and cost before they spend or erase anything, so a refusal costs the player
 * nothing. Experience stored by strengthening later raises what the same copy is worth as material
 * or for sale.
 */
#include "tools/testserver/StrengthenInterfaces.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tools/testserver/ErrorIds.h"

namespace testserver {

namespace {

using engine::json;

// The game's rules as the shipped tables give them: the server area's system row (base
// experience by rank, the rates), the per-level rows (experience per level by rank), the VIP
// shares of the cost, and each template's rank, name, level caps and experience multiple.
struct Rules {
    // A reference into the game state's tables, so a Rules object is meant for one request and
    // must not outlive them.
    const ShippedTables& tables;
    pugi::xml_node system;
    int baseExp(int rank) const { return ShippedTables::rankExp(system, rank); }
    // upgradeExpRate and sellCoinRate are percentages; coinExpRate is taken as it stands.
    double rate(const char* key) const {
        // An absent attribute reads as 0, which makes every amount built on that rate 0. An
        // upgradeExpRate of 50 comes back as 0.5, a coinExpRate of 2 as 2.
        const double v = system.attribute(key).as_double();
        return std::string(key) == "coinExpRate" ? v : v / 100;
    }
    // Experience a rank needs to reach the level from the one below.
    long long need(int rank, int level) const {
        // Outside these ranges the answer is 0, which the level loop takes as a level that needs
        // no experience.
        if (rank < 1 || rank > 5 || level < 2) return 0;
        return tables.levelRow(level).attribute(("cardExp" + std::to_string(rank)).c_str()).as_llong();
    }
    pugi::xml_node row(bool card, const std::string& templateId) const {
        return card ? tables.card(templateId) : tables.equip(templateId);
    }
    int rankOf(bool card, const std::string& templateId) const {
        return row(card, templateId).attribute(card ? "cardRank" : "equipRank").as_int();
    }
    int expMultiple(bool card, const std::string& templateId) const {
        return row(card, templateId).attribute("expMultiple").as_int(1);
    }
    // The percentage of the cost to pay; without a row or attribute it is 100, the full cost.
    int vipSale(int vip) const { return tables.vipRow(vip).attribute("cardUpSale").as_int(100); }
    // No card or equipment climbs above level 50.
    static int levelLimit() { return 50; }
};

// The handlers build the rules before they test the player, so a request without a session must
// get through here too, with server 0.
Rules rulesFor(RequestContext& ctx) {
    return Rules{ctx.state.tables(), ctx.state.tables().systemRow(ctx.session ? ctx.session->serverId : 0)};
}

// Null when the uid is not the session's, the role is unknown or its data is not an object.
// Handlers must test it before touching the record.
json* sessionPlayer(RequestContext& ctx) {
    if (!ctx.session || engine::readInt(ctx.body, "uid") != ctx.session->uId) return nullptr;
    auto role = ctx.state.findRole(ctx.session->accId, ctx.session->serverId);
    if (!role) return nullptr;
    json& player = ctx.state.playerData(*role);
    return player.is_object() ? &player : nullptr;
}

// Brings an id to the form of the record's keys: 12.0 becomes "12". Zero and negative values
// become empty text, which callers treat as no id. The value is wrapped in an object because
// readDouble reads a named field.
std::string idText(const json& value) {
    const double id = engine::readDouble(json{{"v", value}}, "v");
    return id > 0 ? std::to_string(static_cast<long long>(id)) : "";
}

// "3,5," into its ids; empty entries are skipped.
std::vector<std::string> idList(const std::string& text) {
    std::vector<std::string> ids;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t comma = text.find(',', start);
        const std::string part = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        // Text that is not a number reads as 0 and is dropped the same way as an empty entry.
        if (!idText(std::atof(part.c_str())).empty()) ids.push_back(idText(std::atof(part.c_str())));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return ids;
}

bool inLineUp(const json& player, const std::string& cardId) {
    // Commas on both ends let the search match whole ids only, so card 2 is not found inside
    // "12,30".
    const std::string list = "," + engine::readString(player, "cardList") + ",";
    return list.find("," + cardId + ",") != std::string::npos;
}

bool worn(const json& player, const std::string& equipId) {
    // A list of lines, each an array of equipment ids; anything that is not an array is passed
    // over.
    const json& lines = engine::readArray(player, "equipList");
    for (const auto& line : lines)
        if (line.is_array())
            for (const auto& id : line)
                if (idText(id) == equipId) return true;
    return false;
}

int vipOf(const json& player) { return engine::readInt(engine::readObject(player, "user"), "rank"); }

// Shared by cards and equipment, which differ in the record's key, the template field, the in-use
// test, the VIP share and the level cap.
Reply strengthen(RequestContext& ctx, const char* copies, const char* templateField) {
    json* player = sessionPlayer(ctx);
    const Rules rules = rulesFor(ctx);
    const std::string target = idText(ctx.body.value("upCardId", json(0)));
    const std::vector<std::string> materials = idList(engine::readString(ctx.body, "upResourceId"));
    if (!player || target.empty() || materials.empty()) return Reply::error(error_id::kRefused);
    json& owned = (*player)[copies];
    if (!owned.is_object() || !owned.contains(target)) return Reply::error(error_id::kRefused);
    const bool cards = std::string(copies) == "guardCard";
    json& hero = owned[target];
    const std::string heroTemplate = idText(hero.value(templateField, json(0)));
    long long base = 0;
    double gained = 0;
    int sameTemplate = 0;
    for (const auto& m : materials) {
        // The target cannot feed itself, and a material named twice is refused because it would
        // count twice but be erased once.
        if (m == target || !owned.contains(m) || std::count(materials.begin(), materials.end(), m) > 1)
            return Reply::error(error_id::kRefused);
        if (cards ? inLineUp(*player, m) : worn(*player, m)) return Reply::error(error_id::kRefused);
        const json& copy = owned[m];
        const std::string kind = idText(copy.value(templateField, json(0)));
        // A material is worth its total experience, but at least the base of its rank: with a base
        // of 100, a copy with 40 counts 100 and one with 250 counts 250.
        const long long own = std::max<long long>(rules.baseExp(rules.rankOf(cards, kind)), engine::readInt(copy, "cardMaxExp"));
        base += own;
        // The experience counts each material's multiple; the silver does not.
        gained += static_cast<double>(own) * rules.expMultiple(cards, kind);
        if (kind == heroTemplate) ++sameTemplate;
    }
    // Two materials worth 100 and 250 with multiples 2 and 1 give gained 450 and base 350. At
    // upgradeExpRate 50 and coinExpRate 2 that is 225 experience and 350 silver, of which a VIP
    // share of 90 leaves 315 for a card.
    const long long exp = static_cast<long long>(std::floor(gained * rules.rate("upgradeExpRate")));
    const long long money = static_cast<long long>(
        std::floor(static_cast<double>(base) * rules.rate("upgradeExpRate") * rules.rate("coinExpRate")));
    // Heroes pay the VIP share of the cost; equipment pays it whole.
    const long long cost = cards ? money * rules.vipSale(vipOf(*player)) / 100 : money;
    json& user = (*player)["user"];
    // The last refusal; from here on the record is changed.
    if (engine::readDouble(user, "money2") < static_cast<double>(cost)) return Reply::error(error_id::kRefused);

    const int rank = rules.rankOf(cards, heroTemplate);
    int level = std::max(1, engine::readInt(hero, "cardLevel"));
    // Equipment is bound by this limit alone. A card with levelBaseMax 20, upgradeCaps 1 and two
    // materials of its own template stops at 20 + (1 + 2) * 5 = 35.
    int cap = Rules::levelLimit();
    if (cards)
        cap = std::min(cap, rules.row(true, heroTemplate).attribute("levelBaseMax").as_int() +
                                (engine::readInt(hero, "upgradeCaps") + sameTemplate) * 5);
    long long left = engine::readInt(hero, "cardCurrExp") + exp;
    // Each level uses up its own need and the rest carries over: if levels 2 and 3 need 100 and
    // 200, 325 experience at level 1 ends at level 3 with 25 left. At the cap the surplus stays in
    // cardCurrExp.
    while (level < cap && left >= rules.need(rank, level + 1)) {
        left -= rules.need(rank, level + 1);
        ++level;
    }
    hero["cardLevel"] = level;
    hero["cardCurrExp"] = left;
    // The running total, not reduced by level-ups; it is what the copy counts for as material or
    // when sold.
    hero["cardMaxExp"] = engine::readInt(hero, "cardMaxExp") + exp;
    hero["upgradeCount"] = engine::readInt(hero, "upgradeCount") + 1;
    for (const auto& m : materials) owned.erase(m);
    user["money2"] = engine::readDouble(user, "money2") - static_cast<double>(cost);
    return Reply::ok({{copies, {{target, hero}}}, {"user", user}});
}

Reply upBiaoshi(RequestContext& ctx) { return strengthen(ctx, "guardCard", "cardId"); }
Reply upEquip(RequestContext& ctx) { return strengthen(ctx, "equipCard", "equipId"); }

// Consumes one spare card to raise the target's cap, not its level. Each raise adds 1 to
// upgradeCaps, which strengthen turns into five more levels.
Reply upBiaoshiLevel(RequestContext& ctx) {
    json* player = sessionPlayer(ctx);
    const Rules rules = rulesFor(ctx);
    const std::string target = idText(ctx.body.value("upCardId", json(0)));
    const std::string spare = idText(ctx.body.value("upResourceId", json(0)));
    if (!player || target.empty() || spare.empty() || target == spare) return Reply::error(error_id::kRefused);
    json& owned = (*player)["guardCard"];
    if (!owned.is_object() || !owned.contains(target) || !owned.contains(spare) || inLineUp(*player, spare))
        return Reply::error(error_id::kRefused);
    json& hero = owned[target];
    const std::string heroTemplate = idText(hero.value("cardId", json(0)));
    const pugi::xml_node heroRow = rules.row(true, heroTemplate);
    const std::string heroName = heroRow.attribute("cardName").value();
    const std::string spareTemplate = idText(owned[spare].value("cardId", json(0)));
    // Names are compared, not template ids, so different templates of one name can serve. An empty
    // name is refused first, or two unknown templates would match each other.
    if (heroName.empty() || heroName != rules.row(true, spareTemplate).attribute("cardName").value())
        return Reply::error(error_id::kRefused);
    const int caps = engine::readInt(hero, "upgradeCaps");
    const int limit = heroRow.attribute("levelUpgradeMax").as_int();
    const int base = heroRow.attribute("levelBaseMax").as_int();
    json& user = (*player)["user"];
    // The player's own level must have reached the present cap: with base 20 and one raise made,
    // level 25 is needed.
    if (caps >= limit || engine::readInt(user, "level") < base + caps * 5) return Reply::error(error_id::kRefused);
    const long long heroBase = std::max<long long>(rules.baseExp(rules.rankOf(true, heroTemplate)),
                                                   engine::readInt(hero, "cardMaxExp"));
    const long long money = static_cast<long long>(
        std::floor(static_cast<double>(heroBase) * rules.rate("coinExpRate") * rules.rate("upgradeExpRate")));
    const long long cost = money * rules.vipSale(vipOf(*player)) / 100;
    if (engine::readDouble(user, "money2") < static_cast<double>(cost)) return Reply::error(error_id::kRefused);
    hero["upgradeCaps"] = caps + 1;
    owned.erase(spare);
    user["money2"] = engine::readDouble(user, "money2") - static_cast<double>(cost);
    return Reply::ok({{"guardCard", {{target, hero}}}, {"user", user}});
}

Reply sellCard(RequestContext& ctx) {
    json* player = sessionPlayer(ctx);
    const Rules rules = rulesFor(ctx);
    const std::vector<std::string> ids = idList(engine::readString(ctx.body, "cards"));
    if (!player || ids.empty()) return Reply::error(error_id::kRefused);
    json& cards = (*player)["guardCard"];
    json& pieces = (*player)["equipCard"];
    long long base = 0;
    // The whole list is checked and priced before the first erase, so one bad id refuses the sale
    // with all copies still in place.
    for (const auto& id : ids) {
        const bool card = cards.is_object() && cards.contains(id);
        const bool piece = !card && pieces.is_object() && pieces.contains(id);
        if ((!card && !piece) || (card && inLineUp(*player, id)) || (piece && worn(*player, id)))
            return Reply::error(error_id::kRefused);
        const json& copy = card ? cards[id] : pieces[id];
        const std::string kind = idText(copy.value(card ? "cardId" : "equipId", json(0)));
        base += std::max<long long>(rules.baseExp(rules.rankOf(card, kind)),
                                    engine::readInt(copy, "cardMaxExp"));
    }
    for (const auto& id : ids) {
        // Cards are looked up first, as in the pricing pass, so the copy that was priced is the
        // one removed.
        if (cards.is_object() && cards.contains(id)) cards.erase(id);
        else pieces.erase(id);
    }
    json& user = (*player)["user"];
    // The sell list's price: the sum's base experience × coinExpRate × sellCoinRate, cut.
    const double pay = std::floor(static_cast<double>(base) * rules.rate("coinExpRate") * rules.rate("sellCoinRate"));
    user["money2"] = engine::readDouble(user, "money2") + pay;
    return Reply::ok({{"user", user}});
}

}  // namespace

// Both strengthen requests name their target "upCardId", for equipment too. "upResourceId" is a
// comma list for them but a single id for upBiaoshiLevel.
void StrengthenInterfaces::addTo(InterfaceTable& table) {
    table.add({"upBiaoshi", {"uid", "tid", "upCardId", "upResourceId"}, "tid", upBiaoshi});
    table.add({"upEquip", {"uid", "tid", "upCardId", "upResourceId"}, "tid", upEquip});
    table.add({"upBiaoshiLevel", {"uid", "tid", "upCardId", "upResourceId"}, "tid", upBiaoshiLevel});
    table.add({"sellCard", {"uid", "tid", "cards"}, "tid", sellCard});
}

}  // namespace testserver
