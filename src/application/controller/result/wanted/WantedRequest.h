#pragma once
// What the wanted and bandit requests share: the player's key fields, the screen handed with a
// fight, the replay of a fight the server resolved, and the reply's reward ids.

#include <vector>

#include <nlohmann/json.hpp>

#include "application/event/Payload.h"

namespace dorvane::wanted_request {

// The first error id of an error ({"eid": the reply's result, an id or a list of ids}); 0 none.
int errorId(const nlohmann::json& error);
// The screen a fight returns to, handed under "data" as a payload or as plain keys; empty when
// neither.
Payload screenOf(const Payload& data);
// The battle's data of a replay: the rounds, type 1 and isAuto 1; the first round takes the
// backdrops of the stage (when the tables know it), the last the silver (f2) and experience (f3).
nlohmann::json replayOf(const nlohmann::json& reply, int backdropPoint);
// Card ids of a reply's "cards": a number, a list, or a text of ids joined by ",".
std::vector<double> cardIds(const nlohmann::json& cards);

}  // namespace dorvane::wanted_request
