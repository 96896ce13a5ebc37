/*
 * Stateless helpers that bring payloads and replies of varying form into one shape for the fight
 * requests.
 */
#include "application/controller/result/wanted/WantedRequest.h"

#include <sstream>
#include <string>

#include "application/model/TollgateProxy.h"
#include "engine/data/Json.h"

namespace dorvane::wanted_request {

Payload screenOf(const Payload& data) {
  // A Payload record is tried first, plain keys second.
  if (const Payload* inner = data.get<Payload>("data")) return *inner;
  if (data.value("data").is_object()) return Payload(data.value("data"));
  return {};
}

using json = nlohmann::json;

int errorId(const json& error) {
  // The error may also be the bare id or list: {"eid": [12, 5]} and [12, 5] both give 12, and an
  // empty list gives 0.
  const json& eid = error.is_object() && error.contains("eid") ? error["eid"] : error;
  if (eid.is_array()) return eid.empty() ? 0 : engine::asInt(eid[0], 0);
  return engine::asInt(eid, 0);
}

json replayOf(const json& reply, int backdropPoint) {
  json rounds = engine::readArray(reply, "round");
  if (!rounds.empty()) {
    // rounds is not empty here, so the first and last entries exist; with a single round both
    // changes land on it.
    if (auto stage = TollgateProxy::getInstance().geTtollgateItem(backdropPoint); stage && rounds[0].is_object())
      rounds[0]["b4"] = stage->backdrop();
    json& last = rounds.back();
    if (last.is_object()) {
      last["f2"] = engine::readInt(reply, "money", 0);
      last["f3"] = engine::readInt(reply, "exp", 0);
    }
  }
  return {{"round", std::move(rounds)}, {"type", 1}, {"isAuto", 1}};
}

// In a list or text, entries that read as 0 are skipped, so "12,0,7" gives 12 and 7; a lone number
// is kept even when it is 0.
std::vector<double> cardIds(const json& cards) {
  std::vector<double> ids;
  if (cards.is_number()) {
    ids.push_back(cards.get<double>());
  } else if (cards.is_array()) {
    for (const json& c : cards)
      if (const double id = engine::asDouble(c, 0); id != 0) ids.push_back(id);
  } else if (cards.is_string()) {
    std::stringstream in(cards.get<std::string>());
    for (std::string part; std::getline(in, part, ',');)
      if (const double id = engine::asDouble(json(part), 0); id != 0) ids.push_back(id);
  }
  return ids;
}

}  // namespace dorvane::wanted_request
