#include "application/controller/result/wanted/UserFightMonsterController.h"

#include "application/controller/result/wanted/WantedRequest.h"
#include "application/event/GameSignals.h"
#include "application/model/AwardProxy.h"
#include "engine/data/Json.h"

namespace dorvane {

namespace {

using json = nlohmann::json;

void openWanted(json data) {
  GameSignals::scenesViewSignal.dispatch(Payload::named("scenes_wanted_view").with("data", std::move(data)));
}

// Where the player comes back to after the result: the reply's flag.
void endWantedFight(const Payload& screen, const json& reply) {
  GameSignals::fightWantedSignal.removeAll();
  json view = screen.plain();
  view.erase("name");
  switch (engine::readInt(reply, "flag", 0)) {
    case 1: {
      // Caught: the poster with its stamp, the step count full. The poster gets no step record:
      // its own record's count is the one the chase resumes from.
      json wanted = engine::readObject(view, "wanted");
      wanted["wantedState"] = 1;
      wanted["currStep"] = engine::readInt(wanted, "stepNum", 0);
      openWanted({{"name", "all_wanted_view"}, {"data", {{"wanted", wanted}, {"toll", view.value("toll", json::object())}}}});
      break;
    }
    case 0: {
      // The encounter is over: no fight is offered for this step any more.
      json step = engine::readObject(view, "data");
      step["event"] = 0;
      view["data"] = std::move(step);
      openWanted({{"name", "setp_wanted_view"}, {"data", std::move(view)}});
      break;
    }
    default:
      openWanted({{"name", "setp_wanted_view"}, {"data", std::move(view)}});
      break;
  }
  if (reply.contains("cards"))
    AwardProxy::getInstance().setAward(engine::readDouble(reply, "exp", 0), engine::readDouble(reply, "money", 0),
                                       wanted_request::cardIds(reply["cards"]));
}

}  // namespace

void UserFightMonsterController::start(const Payload& data) {
  const Payload screen = wanted_request::screenOf(data);
  const int pointId = engine::asInt(data.value("pointId"), 0);
  beginPlayerSend();
  sendObject["instanceId"] = engine::asInt(data.value("instanceId"), 0);
  sendObject["groupId"] = engine::asInt(data.value("groupId"), 0);
  addKey({"uid", "tid", "instanceId", "groupId"});
  // A success without a fight to read is a failed connection, so the start is called off rather
  // than left under the clouds.
  setReplyCheck([](const json& whole) {
    const json* data = engine::findKey(whole, "data");
    return data && data->is_object();
  });
  request(
      "fightMonster",
      [screen, pointId](const json& reply) {
        json battle = wanted_request::replayOf(reply, pointId);
        GameSignals::fightWantedSignal.removeAll();
        GameSignals::fightWantedSignal.add([screen, reply] { endWantedFight(screen, reply); }).release();
        GameSignals::scenesViewSignal.dispatch(Payload::named("scenes_fight_view").with("data", std::move(battle)));
      },
      nullptr, false);
}

}  // namespace dorvane
