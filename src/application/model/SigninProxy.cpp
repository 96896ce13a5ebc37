/*
 * Joins the sign-in table with the state codes of the server and keeps the count of claimable days
 * in step. The ordered list and the map by login day share the same records, so a state changed
 * through one shows in the other. State 1 is claimable and 2 is claimed.
 */
#include "application/model/SigninProxy.h"

#include "application/controller/UpdateController.h"
#include "application/controller/resources/TableKeeper.h"
#include "application/controller/result/signin/UserGetSigninController.h"
#include "engine/data/Json.h"
#include "engine/data/Xml.h"

namespace dorvane {

SigninProxy& SigninProxy::getInstance() {
  static SigninProxy instance;
  return instance;
}

void SigninProxy::takeKept() {
  if (auto kept = TableKeeper::getInstance().take("loginAwardxml")) setSigninList(kept->xml);
}

void SigninProxy::setSigninList(const XmlPtr& xml) {
  if (!xml || !xml->ok()) return;
  const auto rows = engine::descendants(xml->document(), "awardLogin");
  if (rows.empty()) return;
  days_.clear();
  byDay_.clear();
  for (pugi::xml_node row : rows) {
    auto day = SigninObject::fromRow(row);
    days_.push_back(day);
    // emplace keeps the first row of a repeated login day; later ones stay in the list but
    // changeState cannot reach them.
    byDay_.emplace(day->loginDay, day);
  }
  recount();
}

void SigninProxy::setSigninState(const json& codes) {
  // The table must be taken over first, because taking it later would replace the days these codes
  // are written to.
  takeKept();
  const std::string text = engine::asString(codes);
  std::size_t start = 0, i = 0;
  for (; i < days_.size(); ++i) {
    if (start > text.size()) {
      days_[i]->state = 0;
      continue;
    }
    const std::size_t at = text.find(',', start);
    days_[i]->state = engine::asInt(json(text.substr(start, at == std::string::npos ? std::string::npos : at - start)), 0);
    // One past the end marks the codes as used up. For "1,2" and three days, start goes 0, 2, 4; 4
    // exceeds the length 3, so the third day gets 0.
    start = at == std::string::npos ? text.size() + 1 : at + 1;
  }
  recount();
}

void SigninProxy::recount() {
  signinLeng = 0;
  for (const auto& d : days_)
    if (d->state == 1) ++signinLeng;
}

const std::vector<SigninPtr>& SigninProxy::days() {
  takeKept();
  return days_;
}

const std::vector<SigninPtr>& SigninProxy::getSigninList() {
  takeKept();
  // The returned list is one shared buffer refilled by each call, so a day claimed meanwhile stays
  // in it until the next call.
  open_.clear();
  for (const auto& d : days_)
    if (d->state != 2) open_.push_back(d);
  return open_;
}

void SigninProxy::changeState(int dayNum) {
  takeKept();
  auto it = byDay_.find(dayNum);
  if (it == byDay_.end()) return;
  // Only a claimable day lowers the count, so claiming the same day twice takes off one at most.
  if (it->second->state == 1) --signinLeng;
  it->second->state = 2;
}

void SigninProxy::sendSigninAward(int dayNum, std::function<void()> done) {
  std::make_shared<UserGetSigninController>()->start(
      Payload().with("dayNum", dayNum).withAny("returnFun", std::move(done)));
}

void SigninProxy::dispose() {
  for (const auto& d : days_) d->state = 0;
  signinLeng = 0;
  returnFun = nullptr;
  returnOwner = nullptr;
}

void SigninProxy::connectUpdateHooks() {
  UpdateController::getInstance().owners().setSigninState = [this](const json& v) { setSigninState(v); };
}

}  // namespace dorvane
