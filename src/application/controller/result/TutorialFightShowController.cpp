/*
 * Sends the player's and the server's ids, then opens a fixed battle in place of the one in the
 * reply. The builders in the unnamed namespace assemble the rounds as JSON, and demoRounds keeps
 * the single built copy. When a reply comes, start copies it, completeReply overwrites the copy's
 * view type, replay flag and rounds, and the result goes to the fight view through
 * scenesViewSignal. If the request cannot be sent, no view is opened and the loading cloud is
 * hidden instead.
 */
#include "application/controller/result/TutorialFightShowController.h"

#include <cstdio>

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "application/view/fight/LoadingCloud.h"
#include "engine/data/Json.h"

namespace dorvane {

namespace {

using json = nlohmann::json;

// Owned id → {cardId, cardLevel 55}, for the listed cards in order.
json lineUp(long long firstOwnedId, std::initializer_list<int> cardIds) {
  json out = json::object();
  long long owned = firstOwnedId;
  // Ids run on by one per card: 8001172 with eight cards gives the keys "8001172" to "8001179".
  for (int cardId : cardIds) out[std::to_string(owned++)] = {{"cardId", cardId}, {"cardLevel", 55}};
  return out;
}

// Short id → owned id, the short ids counted up from `first`.
json shortIds(int first, long long firstOwnedId, int count) {
  json out = json::object();
  // With first 9 and 8001172, "9" maps to 8001172 and "16" to 8001179. The JSON object sorts its
  // keys as text, so iteration meets "10" to "16" before "9"; look entries up by key rather than
  // by position.
  for (int i = 0; i < count; ++i) out[std::to_string(first + i)] = firstOwnedId + i;
  return out;
}

// A null target or c4 leaves its key out altogether instead of storing a JSON null.
json skill(const char* c1, const char* actor, const char* target = nullptr, const char* c4 = nullptr) {
  json a = {{"c1", c1}, {"c2", actor}};
  if (target) a["c3"] = target;
  if (c4) a["c4"] = c4;
  return a;
}

json playerAttack(const char* damage) { return {{"c1", "0,0"}, {"c2", "0"}, {"c3", "-1"}, {"d2", damage}}; }

// Mirrors playerAttack with c2 and c3 swapped. To set group without chase, pass nullptr for chase,
// as the fourth round does.
json rivalAttack(const char* damage, const char* chase = nullptr, bool group = false) {
  json a = {{"c1", "0,0"}, {"c2", "-1"}, {"c3", "0"}, {"d2", damage}};
  if (chase) a["d3"] = chase;
  if (group) a["d1"] = "1";
  return a;
}

// Across the demo e5 falls by one at each reveal, 7, 6, 5, 4, counting down from the 8 of the
// ready round; keep that run when adding or removing a reveal.
json reveal(const char* cards, const char* left) { return {{"c1", "-1,0"}, {"c5", cards}, {"e5", left}}; }

json buildDemo() {
  const json mine = lineUp(8001172, {110503, 102502, 100510, 102518, 110511, 111509, 101506, 102516});
  // The later rounds name cards by short id, so these tables must agree with them. Short id 14
  // leads through p0 to 8001177, which p5 lists as card 111509; short id 7 leads through e2 to
  // 8001286, which e8 lists as card 110507.
  json ready = {
      {"a1", 0}, {"b1", 4}, {"b2", 0}, {"b3", 12},
      {"e1", 2}, {"e2", shortIds(1, 8001280, 8)},
      {"e4", {{"image", 15052005}, {"shadow", 52000002}, {"uId", 80012}, {"uName", "铁臂镖头"}}},
      {"e5", 8}, {"e6", 8}, {"e7", 64210},
      {"e8", lineUp(8001280, {101508, 111519, 111515, 112511, 112507, 112513, 110507, 111503})},
      {"e9", 8095002},
      {"p0", shortIds(9, 8001172, 8)}, {"p1", "11,13,14"}, {"p2", 55217}, {"p3", 8}, {"p4", 8},
      {"p5", mine}, {"p6", mine}, {"p7", 50}};
  // In the battle rounds p5 is one short id, not the line-up object of the ready round. It comes
  // from the previous round's p1 and is absent from the new one: 14 is in "11,13,14" but not in
  // "12,15,11". Meanwhile p3 drops by one a round, from 8 to 5.
  json round2 = {{"a1", 1}, {"b1", 2}, {"b2", 3}, {"p1", "12,15,11"}, {"p3", 7}, {"p5", "14"},
                 {"a2", json::array({skill("700010,0", "14", "14", "0,10000"), playerAttack("-1,26488"),
                                     reveal("7", "7"), skill("700010,0", "7", "7", "0,10000"),
                                     skill("708010,0", "7"), rivalAttack("24517", "25116")})}};
  json round3 = {{"a1", 1}, {"b1", 0}, {"b2", 3}, {"p1", "13,12,9"}, {"p3", 6}, {"p5", "15"},
                 {"a2", json::array({playerAttack("-1,2895"), reveal("5", "6"), rivalAttack("3443")})}};
  json round4 = {{"a1", 1}, {"b1", 2}, {"b2", 3}, {"p1", "11,13,10"}, {"p3", 5}, {"p5", "12"},
                 {"a2", json::array({playerAttack("-1,2815"), reveal("8", "5"), skill("707010,0", "8", "8"),
                                     skill("713007,0", "8"), rivalAttack("2107", nullptr, true),
                                     skill("713007,1", "8"), reveal("3", "4"), rivalAttack("2216")})}};
  json end = {{"a1", 2}, {"f0", 0}, {"f1", 0}, {"f2", 938}, {"f3", 792}};
  return json::array({ready, round2, round3, round4, end});
}

}  // namespace

const json& TutorialFightShowController::demoRounds() {
  // Built on the first call and shared afterwards, hence the const reference.
  static const json rounds = buildDemo();
  return rounds;
}

void TutorialFightShowController::completeReply(json& reply) {
  // A reply that is not an object cannot take keys and is left as it came.
  if (!reply.is_object()) return;
  reply["type"] = 2;
  reply["isAuto"] = 1;
  reply["round"] = demoRounds();
  // A reference into the reply's own copy of the rounds, so adding b4 does not touch the shared
  // demo.
  json& first = reply["round"][0];
  const long long arena = engine::readInt64(first, "e9");
  if (arena != 0 && GameConfig::getInstance().getPVPArenafBgObj(arena)) first["b4"] = kArenaBackdrop;
}

void TutorialFightShowController::start(const Payload&) {
  const auto& user = AppModelList::getInstance().cdataModel().userObject;
  beginSend();
  sendObject["uId"] = user ? user->uId : 0;
  sendObject["tId"] = GameConfig::getInstance().tid;
  addKey({"uId", "tId"});
  const bool sent = requestFight(kInterface, [](const json& reply) {
    if (reply.is_null()) return;
    // The reply is const, so the changes are made on a copy.
    json fight = reply;
    completeReply(fight);
    GameSignals::scenesViewSignal.dispatch(Payload::named("scenes_fight_view").with("data", fight));
  });
  if (sent) return;
  std::fprintf(stderr, "[fight] no path for \"%s\"; the demonstration is not shown\n", kInterface);
  // No reply will come to open the battle: uncover the screen.
  if (auto cloud = LoadingCloud::current()) cloud->hide(nullptr);
}

}  // namespace dorvane
