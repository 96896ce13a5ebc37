/*
 * Spreads one server reply over the player model, the game configuration and the feature hooks.
 * updateUser passes each known key through step, which skips absent values and contains
 * exceptions, to a model call, a hook or one of the apply methods. Those methods share the hook
 * set in owners_ and the model singletons, so a later key can rely on what an earlier one stored.
 * New five-star items take a side path: they become a chat line, provided the chat link is up.
 */
#include "system/utils/tools/StringTools.h"
#include "application/controller/UpdateController.h"

#include <cstdio>
#include <exception>
#include <functional>
#include <utility>

#include "application/GameConfig.h"
#include "application/model/AppModelList.h"
#include "application/model/ServerProxy.h"
#include "application/model/VitProxy.h"
#include "application/utils/connection/FontAward.h"
#include "engine/data/Json.h"

namespace dorvane {

namespace {

using json = nlohmann::json;

constexpr int kWorldChat = 2;

std::string escapeHtml(const std::string& text) { return StringTools::escapeHtml(text); }

// The value of a key of the block, or null when absent.
const json& member(const json& data, const char* key) {
  // Static, because the function returns a reference: it must outlive the call when the key is
  // missing.
  static const json none;
  const json* v = engine::findKey(data, key);
  return v ? *v : none;
}

// Runs one key's step; a step that trips over its value is reported and the next key goes on.
void step(const char* key, const json& data, const std::function<void(const json&)>& apply) {
  const json& value = member(data, key);
  if (value.is_null()) return;
  // Changes made before a throw stay. If the third equipment entry throws, the first two remain
  // stored, the rest of that block is skipped, and guardCard still runs.
  try {
    apply(value);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "[update] %s could not be applied: %s\n", key, e.what());
  }
}

// A hook that a feature cleared runs nothing.
template <typename Fn, typename... Args>
void run(const Fn& hook, Args&&... args) {
  // Calling an empty std::function throws bad_function_call, hence the test.
  if (hook) hook(std::forward<Args>(args)...);
}

}  // namespace

UpdateController& UpdateController::getInstance() {
  static UpdateController instance;
  return instance;
}

UpdateController::UpdateController() : owners_(std::make_unique<UpdateOwners>()) {}

UpdateOwners& UpdateController::resetOwners() {
  // The old hook set is destroyed here, so a reference taken earlier from owners() dangles and
  // must be fetched again.
  owners_ = std::make_unique<UpdateOwners>();
  return *owners_;
}

std::string UpdateController::fiveStarLine(const std::string& userName, const std::string& itemName, bool equipment) {
  const char* middle = equipment ? "</font>获得了五星装备-<font color='#ffe60f'>"
                                 : "</font>获得了五星镖师-<font color='#ffe60f'>";
  // Only the two names are escaped; the surrounding font tags have to stay markup.
  return "/comm:8001:1:0:恭喜<font color='#00ff00'>" + escapeHtml(userName) + middle + escapeHtml(itemName) +
         "</font>，令人羡慕不已，一统江湖指日可待！";
}

void UpdateController::updateUser(const json& data) {
  if (!data.is_object()) return;
  auto& model = AppModelList::getInstance().cdataModel();
  auto& owners = *owners_;
  step("tId", data, [&](const json& v) { applyTid(v); });
  // Must precede equipCard and guardCard: their announcements read the player's name from the
  // record stored here.
  step("user", data, [&](const json& v) { applyUser(v); });
  step("equipCard", data, [&](const json& v) { applyEquipCard(v); });
  step("guardCard", data, [&](const json& v) { applyGuardCard(v); });
  step("propCard", data, [&](const json& v) { model.putPropText(engine::asString(v)); });
  step("cardList", data, [&](const json& v) { model.setLineUp(engine::asString(v)); });
  step("equipList", data, [&](const json& v) { model.setEquipPlacement(v); });
  step("showServ", data, [&](const json& v) { ServerProxy::getInstance().setServerList(v); });
  step("maps", data, [&](const json& v) {
    // A list of ids reads as the same ids joined by ",".
    std::string maps;
    if (v.is_array()) {
      // The comma goes in only once the text is non-empty: [3, 5] gives "3", then "3,5".
      for (const json& id : v) maps += (maps.empty() ? "" : ",") + engine::asString(id);
    } else {
      maps = engine::asString(v);
    }
    run(owners.setOpenBright, maps);
  });
  step("points", data, [&](const json& v) { run(owners.setTollArr, engine::asString(v)); });
  step("mails", data, [&](const json& v) { run(owners.setMailList, v); });
  step("smails", data, [&](const json& v) { run(owners.setMailsList, v, true); });
  step("systemMails", data, [&](const json& v) { run(owners.setSystemMail, engine::asString(v)); });
  step("awardLogin", data, [&](const json& v) { run(owners.setSigninState, v); });
  step("fund", data, [&](const json& v) { applyFund(v); });
  step("activeList", data, [&](const json& v) { applyActiveList(v); });
}

// A cleared hook counts as not logged in.
bool UpdateController::chatIsOk() const { return owners_->chatIsOk && owners_->chatIsOk(); }

void UpdateController::applyTid(const json& value) {
  // Stored before openChat runs, so the hook can already read the new token.
  GameConfig::getInstance().tid = engine::asString(value);
  run(owners_->openChat);
}

void UpdateController::applyUser(const json& block) {
  if (!block.is_object()) return;
  auto& config = GameConfig::getInstance();
  UserObject& user = AppModelList::getInstance().cdataModel().installUserObject();
  user.setObject(block);
  // An icon of 0 means none was chosen; gender 0 gets the first default and any other gender the
  // second.
  if (user.icon == 0) user.icon = user.gender == 0 ? 90000003 : 90000004;
  // The level comes from the block just read, so this follows setObject. A level without a row
  // leaves totalCost as it was.
  if (auto row = config.getUserConfigObj(user.level())) user.totalCost = row->userCost;
  user.setBound();
  run(owners_->updataTutorialId);
  VitProxy::getInstance().initVit(user.currRemain);
  // The key's presence is enough; its value is not read. The gift list is fetched even when the
  // notice has no row.
  if (engine::hasKey(block, "packFull")) {
    // The rewards that did not fit wait in the gift list.
    if (auto row = config.getErrorObj(kPackFullId)) FontAward::getInstance().msg(row->msg, 1);
    run(owners_->sendGetGift);
  }
}

void UpdateController::applyEquipCard(const json& entries) {
  if (!entries.is_object()) return;
  auto& model = AppModelList::getInstance().cdataModel();
  model.reserveEquips(entries.size());
  for (auto it = entries.begin(); it != entries.end(); ++it) {
    if (!it.value().is_object()) continue;
    auto put = model.putEquip(std::string_view(it.key()), it.value());
    // Only a newly added rank 5 record is announced, so resending an owned item stays silent. With
    // chat down the line is dropped, not saved for later.
    if (!put.added || !put.record || put.record->equipRank != 5 || !chatIsOk()) continue;
    // Without a player record the line goes out with an empty name.
    const std::string name = model.userObject ? model.userObject->uName : std::string();
    run(owners_->sendChatMsg, fiveStarLine(name, put.record->equipName, true), kWorldChat);
  }
}

void UpdateController::applyGuardCard(const json& entries) {
  if (!entries.is_object()) return;
  auto& model = AppModelList::getInstance().cdataModel();
  model.reserveCards(entries.size());
  for (auto it = entries.begin(); it != entries.end(); ++it) {
    if (!it.value().is_object()) continue;
    auto put = model.putCard(std::string_view(it.key()), it.value());
    // Same conditions as for equipment, with the card's own rank field.
    if (!put.added || !put.record || put.record->cardRank != 5 || !chatIsOk()) continue;
    const std::string name = model.userObject ? model.userObject->uName : std::string();
    run(owners_->sendChatMsg, fiveStarLine(name, put.record->cardName, false), kWorldChat);
  }
}

void UpdateController::applyFund(const json& fund) {
  if (!fund.is_object()) return;
  // Runs even without "udate", and then receives null; the claim string below is passed on only
  // when present. The refresh comes last so that it sees both.
  run(owners_->setFundDate, member(fund, "udate"));
  if (fund.contains("fundstr")) run(owners_->setFundData, engine::readString(fund, "fundstr"));
  run(owners_->runFundRechangeFun);
}

void UpdateController::applyActiveList(const json& entries) {
  if (!entries.is_object()) return;
  auto& activities = GameConfig::getInstance().initActivity;
  // Inserting by text key throws on a json array or number, so anything but an object is replaced
  // by an empty one.
  if (!activities.is_object()) activities = json::object();
  for (auto it = entries.begin(); it != entries.end(); ++it) {
    const json& value = it.value();
    // Merges: activities missing from this block keep their earlier value. Storing comes before
    // the hook, which can therefore read the new value from the configuration too.
    activities[it.key()] = value;
    // Keys arrive as text, so "4" is read as 4 and reaches setLevelArr. A key that is no number
    // falls back to 0, which matches no case and is only stored.
    switch (engine::asInt(json(it.key()), 0)) {
      case 1: run(owners_->setDailyLogList, value); break;
      case 2: run(owners_->setNowArr, value); break;
      case 4: run(owners_->setLevelArr, value); break;
      // This hook and that of 7 take a plain number; a value that cannot be read as one becomes 0.
      case 5: run(owners_->setDrinkingIndex, engine::asInt(value, 0)); break;
      case 7: run(owners_->setWealthIndex, engine::asInt(value, 0)); break;
      default: break;  // 3 (first recharge) and 6 are only stored
    }
  }
}

}  // namespace dorvane
