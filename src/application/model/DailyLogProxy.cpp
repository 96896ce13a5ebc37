/*
 * Builds the login-day packs from the activity table and then lays the server's claim states over
 * them. The table must come first, because states are matched to packs by position and a list
 * longer than packs_ is dropped. Readers receive shared pointers to the same records, so a later
 * state update or dispose shows through lists handed out earlier. The claim requests are separate
 * and leave the packs untouched.
 */
#include "application/model/DailyLogProxy.h"

#include <cstdlib>

#include "application/controller/UpdateController.h"
#include "application/controller/result/activity/UserActivityReceiveController.h"
#include "application/controller/result/activity/UserHandActiveReceiveController.h"
#include "application/model/OpenServiceProxy.h"
#include "application/utils/TextList.h"
#include "engine/data/Json.h"

namespace dorvane {

namespace {

// A state compared by value: the text "0" and the number 0 are one state.
int stateOf(const std::string& text, int fallback) {
  // When strtol consumes nothing, end stays at the start and the fallback is used: "abc" keeps the
  // old state, while "1" gives 1.
  char* end = nullptr;
  const long n = std::strtol(text.c_str(), &end, 10);
  return end == text.c_str() ? fallback : static_cast<int>(n);
}

}  // namespace

DailyLogProxy& DailyLogProxy::getInstance() {
  static DailyLogProxy instance;
  return instance;
}

// The old packs go first, so a table without the activity's row leaves none. With "a##b", a
// becomes day 1 and b day 2.
void DailyLogProxy::setOpenServiceXml(const json& table) {
  packs_.clear();
  const json* row = engine::findKey(table, std::to_string(kActivity));
  if (!row || !row->is_object()) return;
  const auto groups = TextList::split(engine::readString(*row, "papram"), "##");
  for (std::size_t i = 0; i < groups.size(); ++i) {
    auto p = std::make_shared<DailyLog>();
    p->papram = groups[i];
    p->loginDay = static_cast<int>(i) + 1;
    packs_.push_back(p);
  }
}

// A single state may arrive as a bare number, hence the dump. With three packs, "1,0" marks day 1
// taken and day 2 claimable, sets isDaily and leaves day 3 as it was.
void DailyLogProxy::setDailyLogList(const json& text) {
  OpenServiceProxy::getInstance().takeKept();
  isDaily = false;
  std::string states;
  if (text.is_string()) states = text.get<std::string>();
  else if (text.is_number()) states = text.dump();
  else return;
  const auto entries = TextList::split(states, ",");
  if (entries.size() > packs_.size()) return;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    packs_[i]->state = stateOf(entries[i], packs_[i]->state);
    if (packs_[i]->state == 0) isDaily = true;
  }
}

std::vector<DailyLogProxy::DailyLogPtr> DailyLogProxy::getDailyLogList() {
  OpenServiceProxy::getInstance().takeKept();
  std::vector<DailyLogPtr> out;
  for (const auto& p : packs_)
    if (p->state != 1) out.push_back(p);
  return out;
}

DailyLogProxy::DailyLogPtr DailyLogProxy::pack(int loginDay) {
  OpenServiceProxy::getInstance().takeKept();
  for (const auto& p : packs_)
    if (p->loginDay == loginDay) return p;
  return nullptr;
}

void DailyLogProxy::sendFinishActive(int activeId, int num, std::function<void()> complete) {
  std::make_shared<UserActivityReceiveController>()->start(
      Payload().with("activeId", activeId).with("num", num).withAny("complete", std::move(complete)));
}

void DailyLogProxy::sendHandActive(int activeId, int num, std::function<void()> complete) {
  std::make_shared<UserHandActiveReceiveController>()->start(
      Payload().with("activeId", activeId).with("num", num).withAny("complete", std::move(complete)));
}

// The packs themselves stay, since their awards come from the table and not from the player.
void DailyLogProxy::dispose() {
  for (auto& p : packs_) p->state = -1;
  isDaily = false;
}

void DailyLogProxy::connectUpdateHooks() {
  UpdateController::getInstance().owners().setDailyLogList = [this](const json& v) { setDailyLogList(v); };
}

}  // namespace dorvane
