/*
 * Sends one practice and shows its result: won items float up through AwardProxy, a refusal shows
 * its error text. The completion is copied into both handlers, since only one of the two outcomes
 * will need it.
 */
#include "application/controller/result/activity/UserHandActiveReceiveController.h"

#include <cstdio>
#include <vector>

#include "application/controller/ErrorController.h"
#include "application/model/AwardProxy.h"
#include "engine/data/Json.h"

namespace dorvane {

void UserHandActiveReceiveController::start(const Payload& data) {
  beginPlayerSend();
  sendObject["activeId"] = engine::readInt(data.plain(), "activeId");
  sendObject["num"] = engine::readInt(data.plain(), "num");
  addKey({"uid", "tid", "activeId", "num"});

  auto complete = data.fn<void()>("complete");
  const bool sent = request(
      kInterface,
      [complete](const json& reply) {
        if (reply.is_null()) return;
        const json* items = engine::findKey(reply, "awardItem");
        if (items && items->is_array()) {
          std::vector<double> ids;
          // Ids come as numbers or as text and other entries are skipped, so [101, "102", null]
          // floats 101 and 102.
          for (const json& id : *items)
            if (id.is_number()) ids.push_back(id.get<double>());
            else if (id.is_string()) ids.push_back(static_cast<double>(engine::asInt64(id, 0)));
          AwardProxy::getInstance().fontAward(0, 0, 0, ids);
        }
        if (complete) complete();
      },
      [complete](const json& error) {
        // A null error has no id to show, but the completion below still runs.
        if (!error.is_null()) ErrorController::show(engine::readInt(error, "eid"));
        if (complete) complete();
      });
  if (!sent) std::fprintf(stderr, "[activity] no path for \"%s\"\n", kInterface);
}

}  // namespace dorvane
