/*
 * Turns the activity table into an ordered list, an index by panel id, the level packs and the
 * drinking limit, and keeps the hint flags that player updates switch on and off. The list and the
 * index share their records, so a hint set through the index shows in the list. Many methods call
 * takeKept first, because a newly taken table rebuilds everything and would drop a hint set before
 * it. Updates arrive through the hooks set in connectUpdateHooks.
 */
#include "application/model/OpenServiceProxy.h"

#include <algorithm>
#include <cstdlib>

#include "application/GameConfig.h"
#include "application/controller/UpdateController.h"
#include "application/controller/resources/TableKeeper.h"
#include "application/controller/result/activity/UserCDKActiveReceiveController.h"
#include "application/controller/result/activity/UserGetWealthController.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "application/model/DailyLogProxy.h"
#include "application/utils/TextList.h"
#include "application/vo/object/UserObject.h"
#include "application/vo/object/VipObject.h"
#include "engine/data/Json.h"

namespace dorvane {

namespace {

using json = nlohmann::json;

// A number or a numeric text; anything else counts as `fallback`.
int numberOf(const json& v, int fallback) {
  // A fraction is cut toward zero: 3.9 gives 3.
  if (v.is_number()) return static_cast<int>(v.get<double>());
  if (v.is_string()) {
    const std::string& s = v.get_ref<const std::string&>();
    char* end = nullptr;
    const long n = std::strtol(s.c_str(), &end, 10);
    // The end pointer moves only when digits were read, so "12;3" gives 12 while "abc" falls
    // through to the fallback.
    if (end != s.c_str()) return static_cast<int>(n);
  }
  return fallback;
}

// An activity-map value that should hold JSON: a JSON text, or the object itself.
json parsedObject(const json& value) {
  if (value.is_object()) return value;
  if (!value.is_string()) return json();
  // Parsing runs without exceptions; broken text gives a discarded value, which is no object and
  // so ends as null.
  json parsed = json::parse(value.get<std::string>(), nullptr, false);
  return parsed.is_object() ? parsed : json();
}

// Without a user, or with a negative rank, the level counts as 0.
int playerVip() {
  const auto& user = AppModelList::getInstance().cdataModel().userObject;
  return user ? std::max(0, user->rank()) : 0;
}

}  // namespace

OpenServiceProxy& OpenServiceProxy::getInstance() {
  static OpenServiceProxy instance;
  return instance;
}

// Passes a waiting table to this object and to DailyLogProxy, so both work from the same rows;
// with none waiting, nothing is rebuilt.
void OpenServiceProxy::takeKept() {
  auto kept = TableKeeper::getInstance().take("awardActivexml");
  if (!kept || !kept->value) return;
  setOpenServiceXml(*kept->value);
  DailyLogProxy::getInstance().setOpenServiceXml(*kept->value);
}

void OpenServiceProxy::setOpenServiceXml(const json& table) {
  // Anything but an object counts as an empty table, which empties the lists too.
  table_ = table.is_object() ? table : json::object();
  build();
}

// Derives all table data anew, with new records and packs. Pointers handed out earlier no longer
// belong to the list, so getIndex gives -1 for them.
void OpenServiceProxy::build() {
  list_.clear();
  byImg_.clear();
  levels_.clear();
  drinkingMax_ = 0;
  // JSON keys come in text order. If rows "10" and "5" share a panel id, "10" is the one indexed,
  // whatever their activityOrder.
  for (auto it = table_.begin(); it != table_.end(); ++it) {
    if (!it.value().is_object()) continue;
    auto record = std::make_shared<OpenServiceObject>(it.value());
    if (record->activityPos != 1) continue;
    list_.push_back(record);
    // The first listed row of a panel id is the one the panel shows.
    byImg_.emplace(record->activityImg, record);
  }
  // Equal orders keep the table's key order.
  std::stable_sort(list_.begin(), list_.end(),
                   [](const OpenServicePtr& a, const OpenServicePtr& b) { return a->activityOrder < b->activityOrder; });

  // Read from the table itself, not from the list, so the packs exist even when this row is not at
  // position 1.
  if (const json* row = engine::findKey(table_, std::to_string(kLevelActivity)); row && row->is_object()) {
    const json packs = parsedObject(engine::readString(*row, "papram"));
    if (packs.is_object()) {
      for (auto it = packs.begin(); it != packs.end(); ++it) {
        auto pack = std::make_shared<LevelPack>();
        // The member name is the level and its array the content: {"10":[...],"5":[...]} ends as
        // packs 5 and 10 after the sort.
        pack->level = numberOf(json(it.key()), 0);
        pack->papram = it.value().is_array() ? it.value() : json::array();
        levels_.push_back(pack);
      }
    }
    // JSON members come in text order ("10" before "5").
    std::stable_sort(levels_.begin(), levels_.end(),
                     [](const LevelPackPtr& a, const LevelPackPtr& b) { return a->level < b->level; });
  }

  if (auto it = byImg_.find(kDrinkingPanel); it != byImg_.end()) {
    // The limit is the last field: "1;2;30" gives 30. This needs the index filled above.
    const auto fields = TextList::split(it->second->papram, ";");
    drinkingMax_ = numberOf(json(fields.back()), 0);
  }
}

const std::vector<OpenServicePtr>& OpenServiceProxy::getOpenServiceList() {
  takeKept();
  return list_;
}

OpenServicePtr OpenServiceProxy::getOpenId(int activityImg) {
  takeKept();
  // Panel id 0 stands for the first activity in display order.
  if (activityImg == 0) return list_.empty() ? nullptr : list_.front();
  auto it = byImg_.find(activityImg);
  return it == byImg_.end() ? nullptr : it->second;
}

int OpenServiceProxy::getIndex(const OpenServicePtr& record) {
  takeKept();
  // Compares pointers, not ids: an equal record from before a rebuild is not found.
  for (std::size_t i = 0; i < list_.size(); ++i)
    if (list_[i] == record) return static_cast<int>(i);
  return -1;
}

bool OpenServiceProxy::isTrue() {
  takeKept();
  return std::any_of(list_.begin(), list_.end(), [](const OpenServicePtr& r) { return r->isTrue; });
}

// An unlisted panel id is ignored. This does not take a waiting table itself, so callers do that
// first.
void OpenServiceProxy::setHint(int activityImg, bool on) {
  if (auto it = byImg_.find(activityImg); it != byImg_.end()) it->second->isTrue = on;
}

void OpenServiceProxy::setNowArr(const json& text) {
  if (!text.is_string()) return;
  const std::string& s = text.get_ref<const std::string&>();
  const auto parts = TextList::split(s, ";");
  // A text without ";" leaves the flags as they were.
  if (parts.size() < 2) return;
  // Only the second field is kept: "3;1,1,0" gives the flags 1, 1, 0. An empty second field clears
  // them.
  nowArr_ = parts[1].empty() ? std::vector<std::string>{} : TextList::split(parts[1], ",");
}

// Looks at the last flag alone, and isNows overrides it.
bool OpenServiceProxy::isNow() const { return !nowArr_.empty() && nowArr_.back() == "0" && !isNows; }

// Gives the 1-based place of the first "0": flags 1, 0, 0 give 2. With no "0" it is the number of
// flags, so 0 for an empty list.
int OpenServiceProxy::nextNowPoint() const {
  for (std::size_t i = 0; i < nowArr_.size(); ++i)
    if (nowArr_[i] == "0") return static_cast<int>(i) + 1;
  return static_cast<int>(nowArr_.size());
}

void OpenServiceProxy::setLevelArr(const json& text) {
  takeKept();
  // Switched off before the text is read, so unreadable text leaves the hint off.
  setHint(kLevelPanel, false);
  const json states = parsedObject(text);
  if (!states.is_object()) return;
  bool claimable = false;
  for (auto it = states.begin(); it != states.end(); ++it) {
    // The fallback is -1, not 0, because build() gives level 0 to packs with unreadable names, and
    // a bad key here must not match one.
    auto pack = levelPack(numberOf(json(it.key()), -1));
    if (!pack) continue;
    // An unreadable state keeps the old one. With {"5":1,"10":0}, pack 5 is taken, pack 10 can be
    // claimed and the hint goes on; packs not named keep their state and do not affect the hint.
    pack->state = numberOf(it.value(), pack->state);
    if (pack->state == 0) claimable = true;
  }
  if (claimable) setHint(kLevelPanel, true);
}

void OpenServiceProxy::isOpenLevel(int level) {
  takeKept();
  bool claimable = false;
  for (auto& pack : levels_) {
    // At level 12 with pack 5 taken, pack 10 becomes claimable and pack 15 is left as it was.
    if (pack->state == 1 || pack->level > level) continue;
    pack->state = 0;
    claimable = true;
  }
  // A level with every reached pack already taken has nothing to show.
  if (claimable) setHint(kLevelPanel, true);
}

std::vector<OpenServiceProxy::LevelPackPtr> OpenServiceProxy::levelArr() {
  takeKept();
  // Leaves out the taken packs (state 1); the rest are the shared packs themselves, so later state
  // changes show in them.
  std::vector<LevelPackPtr> out;
  for (const auto& pack : levels_)
    if (pack->state != 1) out.push_back(pack);
  return out;
}

OpenServiceProxy::LevelPackPtr OpenServiceProxy::levelPack(int level) {
  takeKept();
  for (const auto& pack : levels_)
    if (pack->level == level) return pack;
  return nullptr;
}

int OpenServiceProxy::drinkingLimit(int vipLevel) const {
  // A VIP level with its own entry uses that entry's vitAdd; the table's limit serves the others.
  if (auto vip = GameConfig::getInstance().getPayVipObj(vipLevel)) return vip->vitAdd;
  return drinkingMax_;
}

void OpenServiceProxy::setDrinkingIndex(int index) {
  takeKept();
  // Stored first, because changeDrinking compares this value with the limit.
  drinkingIndex_ = index;
  changeDrinking(playerVip());
}

void OpenServiceProxy::changeDrinking(int vipLevel) {
  takeKept();
  // With a limit of 3, index 2 turns the hint on and index 3 turns it off.
  setHint(kDrinkingPanel, drinkingIndex_ < drinkingLimit(vipLevel));
}

void OpenServiceProxy::setWealthIndex(int index) {
  takeKept();
  wealthIndex_ = index;
  // The hint stays on until the index rises above 0.
  setHint(kWealthPanel, wealthIndex_ <= 0);
}

// Grows by kWealthStep per count up to kWealthCap; a negative count costs the same as 0.
int OpenServiceProxy::wealthPrice(int count) { return std::min(kWealthStep * std::max(0, count), kWealthCap); }

void OpenServiceProxy::commitData() {
  // The view is held weakly, so once it is gone this does nothing.
  if (auto list = listView_.lock()) list->refreshRenderers();
}

void OpenServiceProxy::sendCDK(const std::string& code, std::function<void()> complete) {
  std::make_shared<UserCDKActiveReceiveController>()->start(
      Payload().with("code", code).withAny("complete", std::move(complete)));
}

void OpenServiceProxy::sendWealth(WealthFun returnFun) {
  std::make_shared<UserGetWealthController>()->start(Payload().withAny("returnFun", std::move(returnFun)));
}

void OpenServiceProxy::dispose() {
  takeKept();
  GameConfig::getInstance().initActivity = json::object();
  // Building again from the kept table replaces the records and packs, so one player's hints and
  // pack states do not reach the next.
  build();
  isNows = false;
}

// Routes the updates for this object to its setters. Capturing this is sound because getInstance
// keeps the instance for the life of the process.
void OpenServiceProxy::connectUpdateHooks() {
  auto& owners = UpdateController::getInstance().owners();
  owners.setNowArr = [this](const json& v) { setNowArr(v); };
  owners.setLevelArr = [this](const json& v) { setLevelArr(v); };
  owners.setDrinkingIndex = [this](int v) { setDrinkingIndex(v); };
  owners.setWealthIndex = [this](int v) { setWealthIndex(v); };
}

}  // namespace dorvane
