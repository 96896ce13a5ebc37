#pragma once

#include <string>

#include "engine/data/Json.h"
#include "tools/testserver/ShippedTables.h"

namespace testserver {

// What a player earns, by the rules the client shows: the stage rewards of the per-level table,
// the stamina of a fight, and the experience that raises the player's level (with the level's
// gifts). Each change is written to the player data and to the reply's update block, so the
// status bar, the level and the level-up show follow.
class PlayerGains {
public:
    // Experience and silver of a stage at a difficulty (1 to 3): the per-level row of the
    // stage's rank, v × (50, 75, 100) × 1.1 / 100 in double precision, rounded up.
    static int stageExp(const ShippedTables& tables, int pointId, int difficulty);
    static int stageSilver(const ShippedTables& tables, int pointId, int difficulty);
    // The stamina one stage fight costs in the server area (`expendVitPoint`).
    static int fightStamina(const ShippedTables& tables, int serverId);

    // Adds silver and experience; a level reached by the experience (the per-level table's
    // needs, up to the area's `userLevelMax`) is set, pays each new level's gifts and opens the
    // level packs up to it.
    static void credit(const ShippedTables& tables, int serverId, int uId, engine::json& player,
                       engine::json& block, long long silver, long long exp);
    // Takes stamina (not below 0).
    static void spendStamina(engine::json& player, engine::json& block, int amount);
    // Pays an item string "kind,id,count;…": props 990001 to 990004 into the money fields, cards
    // (1) and equipment (2) as new owned copies.
    static void payItems(const ShippedTables& tables, int uId, engine::json& player, engine::json& block,
                         const std::string& items);
    // A new owned copy of a card or equipment template; its owned id, or 0 when the template is
    // in neither table.
    static int grantCopy(const ShippedTables& tables, int uId, engine::json& player, engine::json& block,
                         long long templateId);

    // The level that a total experience reaches.
    static int levelFor(const ShippedTables& tables, int serverId, long long exp);
};

}  // namespace testserver
