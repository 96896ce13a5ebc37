#pragma once

#include <optional>
#include <vector>

#include "engine/data/Json.h"
#include "tools/testserver/ShippedTables.h"

namespace testserver {

// The turn-by-turn fight against monsters that the stage and tower fights play. Its state is one
// JSON object the caller keeps (in a player's scratch state):
// the line-up cards (short ids 1…, each with its attack), up to three monsters (short ids after
// the cards), the player's HP, the deck left and the hand.
//
// A set-up: {"monsters": [{"monsterId", "hp", "att", "chase"}], "deck", "time", "groupTurns",
// "chase", "strikeHpChange"}, and for a fight of fixed figures "hp" and "cardAttack"; each
// monster's HP is multiplied by `hpTimes`.
class PveBattle {
public:
    // A line-up card as it fights: its owned id, and its HP and attack with what it wears.
    struct Fighter {
        std::string owned;
        int hp = 0;
        int atk = 0;
    };

    // The player's line-up in slot order, each card by the client's formulas at its level
    // (base + (level - 1) x growth, of the card table) plus the pieces worn on its line (the
    // same formulas, of the equipment table): the figures the line-up screen shows.
    static std::vector<Fighter> lineUp(const ShippedTables& tables, const engine::json& player);

    // The fight's opening: the state in `fight` and the ready round, or none when the line-up
    // or the set-up has nobody to fight. The player's HP is the line-up's, unless the set-up
    // fixes it.
    static std::optional<engine::json> open(const engine::json& setup, const std::vector<Fighter>& lineUp,
                                            int hpTimes, engine::json& fight);
    // The same with the set-up's fixed figures: every line-up card strikes for its "cardAttack".
    static std::optional<engine::json> open(const engine::json& setup, const engine::json& player, int hpTimes,
                                            engine::json& fight);
    // One battle round: the played cards strike the picked monster (or the first standing one),
    // the standing monsters strike back; a round of an undecided fight carries the next hand.
    static engine::json battleRound(engine::json& fight, const std::vector<int>& played, int target);
    static bool won(const engine::json& fight);
    // Every monster down, the player down, or no card left to deal.
    static bool decided(const engine::json& fight, const engine::json& round);
    // The played ids of a request body ("biaoshiId") that are in the hand, in order, at most three.
    static std::vector<int> playedCards(const engine::json& body, const engine::json& fight);
    // The hand as it stands, at most three cards (automatic play).
    static std::vector<int> hand(const engine::json& fight);
};

}  // namespace testserver
