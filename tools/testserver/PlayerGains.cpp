/*
 * Computes what a stage pays and books gains and costs on a player. The changing methods write to
 * two JSON objects: the player data, which is the running state, and the reply's block, which gets
 * copies of what changed. credit is the main path: it adds silver and experience, asks levelFor
 * for the level reached, pays the gifts of the new levels through payItems and then opens level
 * packs. payItems in turn uses grantCopy for cards and equipment.
 */
#include "tools/testserver/PlayerGains.h"
#include "tools/testserver/TextSplit.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace testserver {

namespace {

using engine::json;

// A difficulty outside 1 to 3 yields 0, which makes the whole stage reward 0.
int coefficient(int difficulty) {
    switch (difficulty) {
        case 1: return 50;
        case 2: return 75;
        case 3: return 100;
        default: return 0;
    }
}

// Left to right in double precision, then up: 60 × 50 × 1.1 / 100 is just above 33, so 34.
int stageReward(const ShippedTables& tables, int pointId, int difficulty, const char* column) {
    const int rank = tables.point(std::to_string(pointId)).attribute("pointRank").as_int();
    const double v = tables.levelRow(rank).attribute(column).as_double();
    return static_cast<int>(std::ceil(v * coefficient(difficulty) * 1.1 / 100));
}

// Returns null for an id that has no money field; payItems then skips the entry.
const char* moneyField(const std::string& propId) {
    if (propId == "990001") return "money2";
    if (propId == "990002") return "money1";
    if (propId == "990003") return "money3";
    if (propId == "990004") return "money4";
    return nullptr;
}

// Copies the whole user object, so it has to run after the last change to it; a change made later
// would not reach the reply.
void showUser(json& player, json& block) { block["user"] = player["user"]; }

// The level packs the player holds (activity key "4", the JSON text {level: state}) that the new
// level reaches are there to take; a pack taken stays taken.
void openLevelPacks(json& player, json& block, int level) {
    json& active = player["activeList"];
    if (!active.is_object() || !active.contains("4")) return;
    // Parsing without exceptions turns broken text into a discarded value, which is not an object,
    // so the next check leaves it alone.
    json states = active["4"].is_string() ? json::parse(active["4"].get<std::string>(), nullptr, false) : active["4"];
    if (!states.is_object()) return;
    bool opened = false;
    for (auto& [key, state] : states.items())
        if (std::atoi(key.c_str()) <= level && engine::asInt(state, -1) < 0) {
            state = 0;
            opened = true;
        }
    if (!opened) return;
    // Stored back as text even when the states were held as an object.
    active["4"] = states.dump();
    block["activeList"]["4"] = active["4"];
}

}  // namespace

int PlayerGains::stageExp(const ShippedTables& tables, int pointId, int difficulty) {
    return stageReward(tables, pointId, difficulty, "pointExp");
}

int PlayerGains::stageSilver(const ShippedTables& tables, int pointId, int difficulty) {
    return stageReward(tables, pointId, difficulty, "pointMoney");
}

int PlayerGains::fightStamina(const ShippedTables& tables, int serverId) {
    return tables.systemRow(serverId).attribute("expendVitPoint").as_int(0);
}

int PlayerGains::levelFor(const ShippedTables& tables, int serverId, long long exp) {
    // Without a cap in the area row the limit is 1048576, so in practice the end of the level
    // table stops the loop.
    const int cap = tables.systemRow(serverId).attribute("userLevelMax").as_int(1 << 20);
    long long start = 0;
    int level = 1;
    // Level L + 1 is reached once the needs of levels 2 to L + 1 are all covered.
    while (level < cap) {
        pugi::xml_node next = tables.levelRow(level + 1);
        if (!next) break;
        // The needs add up: with 100 for level 2 and 200 for level 3, level 3 starts at 300, so a
        // total of 250 stays at level 2.
        start += next.attribute("userExp").as_llong();
        if (exp < start) break;
        ++level;
    }
    return level;
}

void PlayerGains::credit(const ShippedTables& tables, int serverId, int uId, json& player, json& block,
                         long long silver, long long exp) {
    json& user = player["user"];
    user["money2"] = engine::readInt64(user, "money2") + silver;
    user["exp"] = engine::readInt64(user, "exp") + exp;
    const int before = std::max(1, engine::readInt(user, "level", 1));
    const int reached = levelFor(tables, serverId, engine::readInt64(user, "exp"));
    // The level is only ever raised here; a stored level above the computed one stays.
    if (reached > before) {
        user["level"] = reached;
        // Pays each level passed, so a jump from 3 to 5 pays the gifts of 4 and 5. Gifts add money
        // or copies but no experience, so the level found above stays right.
        for (int level = before + 1; level <= reached; ++level)
            payItems(tables, uId, player, block, tables.levelConfig(level).attribute("param").value());
        openLevelPacks(player, block, reached);
    }
    showUser(player, block);
}

void PlayerGains::spendStamina(json& player, json& block, int amount) {
    json& user = player["user"];
    user["currVit"] = std::max(0, engine::readInt(user, "currVit") - amount);
    showUser(player, block);
}

void PlayerGains::payItems(const ShippedTables& tables, int uId, json& player, json& block, const std::string& items) {
    for (const std::string& entry : split(items, ';')) {
        const auto f = split(entry, ',');
        // An entry with fewer than three fields, such as the empty one after a closing semicolon,
        // is skipped.
        if (f.size() < 3) continue;
        const long long count = std::atoll(f[2].c_str());
        if (f[0] == "0") {
            if (const char* field = moneyField(f[1])) {
                json& user = player["user"];
                user[field] = engine::readInt64(user, field) + count;
            }
        } else if (f[0] == "1" || f[0] == "2") {
            // Each copy gets its own owned id, and a count of 0 or less grants nothing.
            for (long long n = 0; n < count; ++n) grantCopy(tables, uId, player, block, std::atoll(f[1].c_str()));
        }
    }
    showUser(player, block);
}

int PlayerGains::grantCopy(const ShippedTables& tables, int uId, json& player, json& block, long long templateId) {
    const std::string id = std::to_string(templateId);
    const bool card = static_cast<bool>(tables.card(id));
    // An id found in both tables counts as a card.
    if (!card && !tables.equip(id)) return 0;
    // Cards and equipment share one run of owned ids: with cards up to 7 and equipment up to 9,
    // the next copy of either kind is 10.
    int top = 0;
    for (const char* key : {"guardCard", "equipCard"}) {
        const json& owned = engine::readObject(player, key);
        for (auto it = owned.begin(); it != owned.end(); ++it) top = std::max(top, std::atoi(it.key().c_str()));
    }
    const int owned = top + 1;
    const char* key = card ? "guardCard" : "equipCard";
    json copy = {{card ? "cardId" : "equipId", templateId}, {"userCardId", owned}, {"cardLevel", 1},
                 {"cardCurrExp", 0}, {"cardMaxExp", 0}, {"upgradeCount", 0}, {"upgradeCaps", 0}, {"uId", uId}};
    if (card) copy["skill"] = "";
    player[key][std::to_string(owned)] = copy;
    block[key][std::to_string(owned)] = copy;
    return owned;
}

}  // namespace testserver
