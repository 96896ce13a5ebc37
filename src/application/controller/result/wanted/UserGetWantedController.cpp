/*
 * Fetches the wanted instance of one pid and opens the poster screen with it. The toll is read
 * from the payload up front and waits in the callback, which joins it with the record from
 * WantedProxy and the reply's time.
 */
#include "application/controller/result/wanted/UserGetWantedController.h"

#include "application/event/GameSignals.h"
#include "application/model/CounterpartProxy.h"
#include "application/model/WantedProxy.h"
#include "engine/data/Json.h"

namespace dorvane {

namespace {

// The server's interface of that name, unrelated to the getInstance() accessors.
constexpr const char* kGetInstanceInterface = "getInstance";

}  // namespace

void UserGetWantedController::start(const Payload& data) {
  json toll = CounterpartProxy::tollOf(data);
  beginPlayerSend();
  sendObject["pid"] = engine::asInt(data.value("pid"), 0);
  addKey({"uid", "tid", "pid"});
  request(kGetInstanceInterface, [toll = std::move(toll)](const json& reply) {
    if (reply.is_null()) return;
    auto record = WantedProxy::getInstance().recordOf(engine::readObject(reply, "wanted"));
    // currStep comes from the record, not from the top of the reply; currTime is 0 when the reply
    // has none.
    json screen = {{"wanted", record->toJson()},
                   {"toll", toll},
                   {"data", {{"currTime", engine::readInt(reply, "currTime", 0)}, {"currStep", record->currStep}}}};
    GameSignals::scenesViewSignal.dispatch(Payload::named("scenes_wanted_view")
                                               .with("data", {{"name", "all_wanted_view"}, {"data", std::move(screen)}}));
  });
}

}  // namespace dorvane
