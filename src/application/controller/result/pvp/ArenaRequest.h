#pragma once
// What the arena requests share: the player's key fields and the signals their replies end with.

#include <string>

#include <nlohmann/json.hpp>

#include "application/controller/BaseController.h"
#include "application/event/Payload.h"

namespace dorvane::arena_request {

// "uId" and "tId" of the player, the first key fields of every arena request.
void putPlayer(nlohmann::json& body);
// The "rankList" block of a reply, or null.
const nlohmann::json& rankList(const nlohmann::json& reply);
void signalAthletics(const char* name);
// Type 2 (player against player), the fixed arena backdrop, and the battle.
void openFight(nlohmann::json reply, bool serverResolved);
// The battle takes the turn's rounds, then its continuation.
void handTurn(const nlohmann::json& reply, const Payload& data, bool isAuto);
// A duel turn that fails on any route, or whose reply has no round to play (taken as a failed
// connection), ends the fight as the flee button does.
void endFightOnFailure(BaseController& request);

}  // namespace dorvane::arena_request
