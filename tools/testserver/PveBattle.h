#pragma once

#include <optional>
#include <vector>

#include "engine/data/Json.h"

namespace testserver {

// The turn-by-turn fight against monsters that the stage and tower fights play. Its state is one
// JSON object the caller keeps (in a player's scratch state):
// the line-up cards (short ids 1…, each with its attack), up to three monsters (short ids after
// the cards), the player's HP, the deck left and the hand.
//
// A set-up: {"monsters": [{"monsterId", "hp", "att", "chase"}], "hp", "cardAttack", "deck",
// "time", "groupTurns", "chase", "strikeHpChange"}; each monster's HP is multiplied by `hpTimes`.
class PveBattle {
public:
    // The fight's opening: the state in `fight` and the ready round, or none when the line-up
    // or the set-up has nobody to fight.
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
