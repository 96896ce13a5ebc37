/*
 * Binds a list row to one record of the proxy's list and keeps its marks and escape countdown in
 * step with it. showPanel looks up the controls; commitData later turns the row's index into a
 * record, fills the controls and starts the countdown if the bandit is still at large. The record
 * is held by shared pointer, so the state written when the countdown ends is seen by other holders
 * of it. A tap goes out through the chosen callback, and the frame follows the proxy's current
 * choice.
 */
#include "application/view/ui/components/bandits/BanditsListItemClass.h"

#include <cstdio>

#include "application/GameConfig.h"
#include "application/view/ui/common/CommonView.h"
#include "engine/data/Json.h"
#include "engine/display/TouchEvent.h"
#include "engine/event/Event.h"

namespace dorvane {

namespace {

// Names the base label's setText, so an override in TText is bypassed. A control that was not
// found is skipped.
void put(const TTextPtr& text, const std::string& value) {
  if (text) text->engine::Label::setText(value);
}

void showIf(const engine::DisplayObjectPtr& o, bool on) {
  if (o) o->setVisible(on);
}

}  // namespace

// The countdown's callbacks read time_ and bandit_ when they run, not now, so they can be made
// before showPanel has found the controls.
BanditsListItemClass::BanditsListItemClass(pugi::xml_node panelXml,
                                           std::function<void(const BanditsProxy::BanditPtr&)> chosen)
    : BasicItemRenderer(panelXml),
      chosen_(std::move(chosen)),
      escape_(BanditsCountdown::Kind::Escape, [this](const std::string& t) { put(time_, t); }, [this] { fled(); }) {
  touch_ = addEventListener(engine::Event::TOUCH, [this](engine::Event& e) { onTouch(e); });
}

BanditsListItemClass::~BanditsListItemClass() { stopCountdown(); }

// Compares in thirds by multiplying, which needs no division. With a total of 300, HP below 100 is
// red, 100 to 199 yellow, and 200 or more white. A total of zero or less gives white.
std::uint32_t BanditsListItemClass::hpColor(double currHp, double totalHp) {
  if (totalHp <= 0) return kHighHp;
  if (currHp * 3 < totalHp) return kLowHp;
  if (currHp * 3 < totalHp * 2) return kMidHp;
  return kHighHp;
}

void BanditsListItemClass::showPanel() {
  name_ = text("name_txt");
  level_ = text("level_txt");
  hp_ = text("hp_txt");
  finder_ = text("finder_txt");
  last_ = text("last_txt");
  state_ = text("state_txt");
  time_ = text("time_txt");
  already_ = image("already_Image");
  escaped_ = image("escaped_Image");
  select_ = image("selectBox_Image");
  // A missing control is only logged; the helpers skip null pointers, so the rest of the row still
  // fills.
  if (!name_ || !level_ || !hp_ || !finder_ || !last_ || !state_ || !time_ || !already_ || !escaped_ || !select_)
    std::fprintf(stderr, "[bandits] a bandit row template lacks a control\n");
  if (auto headPanel = itemPanel->sonDisplayAs<TPanel>("head_panel")) {
    head_ = std::make_shared<CommonView>();
    headPanel->addChild(head_);
  }
  showIf(select_, false);
}

void BanditsListItemClass::commitData() {
  const nlohmann::json& d = data();
  if (!itemPanel || !d.is_object() || !d.contains("bandit")) return;
  const auto& list = BanditsProxy::getInstance().getBanditsArr();
  const int i = engine::readInt(d, "bandit", -1);
  // An index out of range or an empty slot returns before anything changes, so the row keeps its
  // earlier record and countdown.
  if (i < 0 || static_cast<std::size_t>(i) >= list.size() || !list[static_cast<std::size_t>(i)]) return;
  // A row bound to a new record runs at most one countdown: the last one stops first.
  stopCountdown();
  bandit_ = list[static_cast<std::size_t>(i)];
  const nlohmann::json& b = *bandit_;
  auto monster = BanditsProxy::monsterOf(b);
  put(name_, monster ? monster->monsterName : "");
  if (head_) head_->addHead(monster ? monster->monsterIconidS : 0);
  put(level_, std::to_string(engine::readInt(b, "banditLevel", 0)));
  std::string hp = std::to_string(engine::readInt(b, "currHp", 0));
  hp.append("/").append(std::to_string(engine::readInt(b, "totalHp", 0)));
  put(hp_, hp);
  if (hp_) hp_->setColor(hpColor(engine::readDouble(b, "currHp", 0), engine::readDouble(b, "totalHp", 0)));
  put(finder_, engine::readString(b, "finder", ""));
  put(last_, engine::readString(b, "killer", ""));
  put(state_, "后逃走");
  showMarks();
  // Only state 0 with time left runs a countdown; a caught or fled bandit has none to show.
  if (engine::readInt(b, "state", 0) == 0 && engine::readInt(b, "leftTime", 0) > 0)
    escape_.start(engine::readInt(b, "leftTime", 0));
  // A renderer can be bound to another record, so the frame is worked out again for the new one.
  selectBoxVisible();
}

// State 0 shows the time and its label, 1 the caught mark, 2 the escaped mark; another value hides
// all four. A row without a record counts as state 0.
void BanditsListItemClass::showMarks() {
  const int state = bandit_ ? engine::readInt(*bandit_, "state", 0) : 0;
  showIf(already_, state == 1);
  showIf(escaped_, state == 2);
  showIf(time_, state == 0);
  showIf(state_, state == 0);
}

// The state goes into the shared record, not just the row: a later fill then shows the escaped
// mark without a new countdown, and the list screen refuses a fight with this bandit.
void BanditsListItemClass::fled() {
  if (bandit_) (*bandit_)["state"] = 2;
  showMarks();
}

void BanditsListItemClass::stopCountdown() { escape_.stop(); }

// Compares pointers, not contents, so a different record with equal fields is not framed.
void BanditsListItemClass::selectBoxVisible() {
  const auto& chosen = BanditsProxy::getInstance().bandits;
  showIf(select_, bandit_ && chosen && chosen == bandit_);
}

void BanditsListItemClass::onTouch(engine::Event& e) {
  // A longer move was a scroll of the list, not a choice.
  if (!tap_.tapped(e, this, static_cast<float>(GameConfig::getInstance().movieNum))) return;
  if (bandit_ && chosen_) chosen_(bandit_);
}

TTextPtr BanditsListItemClass::text(const std::string& name) const {
  return itemPanel ? itemPanel->sonDisplayAs<TText>(name) : nullptr;
}

TImagePtr BanditsListItemClass::image(const std::string& name) const {
  return itemPanel ? itemPanel->sonDisplayAs<TImage>(name) : nullptr;
}

}  // namespace dorvane
