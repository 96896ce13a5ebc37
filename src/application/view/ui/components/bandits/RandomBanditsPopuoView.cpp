/*
 * Draws one met bandit and lets the player act on it. The constructor makes sure there is a record
 * with a monster and puts it into args_, build fills the panel and starts the two countdowns, and
 * the fight and invite buttons check the record before they send anything. The record is the
 * shared state: fled writes the new state into it and state() reads it back for those checks.
 */
#include "application/view/ui/components/bandits/RandomBanditsPopuoView.h"

#include "application/utils/StaticFunctionClass.h"
#include "application/view/ui/components/card/MonsterImgView.h"
#include "engine/data/Json.h"

namespace dorvane {

namespace {

void put(const TTextPtr& text, const std::string& value) {
  if (text) text->engine::Label::setText(value);
}

// currHp 30 and totalHp 100 give "30/100"; a missing number reads as 0.
std::string hpText(const nlohmann::json& b) {
  std::string text = std::to_string(engine::readInt(b, "currHp", 0));
  text.append("/").append(std::to_string(engine::readInt(b, "totalHp", 0)));
  return text;
}

}  // namespace

RandomBanditsPopuoView::RandomBanditsPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host,
                                               const Payload& args)
    : BanditsSideView(name, std::move(host), args, "banditMet", "invitefriendcombat_btn"),
      bandit_(BanditsProxy::banditOf(args)),
      escape_(BanditsCountdown::Kind::Escape, [this](const std::string& t) { put(fleeTime_, t); }, [this] { fled(); }) {
  setName("RandomBanditsPopuoView");
  // An empty object takes the place of a missing record, so the later dereferences of bandit_
  // hold.
  if (!bandit_) bandit_ = std::make_shared<nlohmann::json>(nlohmann::json::object());
  // A record typed at the debug console, or handed over without its monster, gets it here.
  if (!bandit_->contains("monster")) *bandit_ = BanditsProxy::getInstance().getMonster(*bandit_);
  // The fight hands this data on; the bandit travels as the shared record.
  args_.withAny("bandit", bandit_);
}

void RandomBanditsPopuoView::build() {
  panel_ = ui_.needPart<TPanel>("randomBandits_panel");
  if (!panel_) return;
  addChild(panel_);
  headPanel_ = ui_.need<TPanel>(panel_, "head_panel");
  level_ = ui_.need<TText>(panel_, "level_txt");
  hp_ = ui_.need<TText>(panel_, "hp_txt");
  bindCoolDown(panel_);
  fleeTime_ = ui_.need<TText>(panel_, "fleeTime_txt");
  state_ = ui_.need<TText>(panel_, "state_txt");

  const nlohmann::json& b = *bandit_;
  if (auto monster = BanditsProxy::monsterOf(b); monster && headPanel_) face_ = MonsterImgView::create(headPanel_, monster);
  put(level_, std::to_string(engine::readInt(b, "banditLevel", 0)));
  put(hp_, hpText(b));
  coolDown_.start(engine::asInt(args_.value("time"), 0));
  switch (state()) {
    case 1:
      put(fleeTime_, kCaughtState);
      if (state_) state_->setVisible(false);
      break;
    case 2:
      put(fleeTime_, kFledState);
      if (state_) state_->setVisible(false);
      break;
    default:
      put(state_, kAfterText);
      if (state_) state_->setVisible(true);
      // With no time left the countdown is not started and the layout's own text stays.
      if (engine::readInt(b, "leftTime", 0) > 0) escape_.start(engine::readInt(b, "leftTime", 0));
      break;
  }
}

int RandomBanditsPopuoView::state() const { return engine::readInt(*bandit_, "state", 0); }

// Runs when the escape countdown ends. The state goes into the shared record, so fight and invite
// read 2 from then on.
void RandomBanditsPopuoView::fled() {
  (*bandit_)["state"] = 2;
  put(fleeTime_, kFledState);
  if (state_) state_->setVisible(false);
}

void RandomBanditsPopuoView::fight() {
  if (closed_) return;
  // The cool-down is tested before the state, so its prompt wins when both would refuse.
  if (coolDown_.count() > 0) return StaticFunctionClass::promptMsg(kCoolingText);
  if (refused(state())) return;
  sendFight(*bandit_, 0, args_);
}

// Unlike fight, this does not look at the cool-down.
void RandomBanditsPopuoView::invite() {
  if (closed_) return;
  if (refused(state())) return;
  BanditsProxy::getInstance().sendFrendsFight(Payload().with("banditId", engine::readInt(*bandit_, "banditId", 0)));
}

void RandomBanditsPopuoView::goBack() {
  if (closed_) return;
  if (auto f = args_.fn<void()>("returnFun")) f();
}

void RandomBanditsPopuoView::clearPanel() {
  BanditsSideView::clearPanel();
  // The countdown's callbacks hold a bare this and write to the texts, so it must not run on after
  // the panel is cleared.
  escape_.stop();
  if (face_) face_->deletePanel();
  face_.reset();
}

}  // namespace dorvane
