#include "application/view/ui/components/bandits/RandomBanditsPopuoView.h"

#include "application/utils/StaticFunctionClass.h"
#include "application/view/ui/common/CommonButtonView.h"
#include "application/view/ui/components/card/MonsterImgView.h"
#include "engine/data/Json.h"

namespace dorvane {

namespace {

constexpr float kSideRight = 758;
constexpr float kReturnTop = 92, kFightTop = 300, kInviteTop = 400;

void put(const TTextPtr& text, const std::string& value) {
  if (text) text->engine::Label::setText(value);
}

std::string hpText(const nlohmann::json& b) {
  std::string text = std::to_string(engine::readInt(b, "currHp", 0));
  text.append("/").append(std::to_string(engine::readInt(b, "totalHp", 0)));
  return text;
}

}  // namespace

RandomBanditsPopuoView::RandomBanditsPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host,
                                               const Payload& args)
    : PopupPanelView(name, std::move(host), args, "banditMet", nullptr),
      args_(args),
      bandit_(BanditsProxy::banditOf(args)),
      delFun_(args.fn<void()>("close")),
      coolDown_(BanditsCountdown::Kind::CoolDown, [this](const std::string& t) { put(time_, t); }),
      escape_(BanditsCountdown::Kind::Escape, [this](const std::string& t) { put(fleeTime_, t); }, [this] { fled(); }) {
  setName("RandomBanditsPopuoView");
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
  time_ = ui_.need<TText>(panel_, "time_txt");
  fleeTime_ = ui_.need<TText>(panel_, "fleeTime_txt");
  state_ = ui_.need<TText>(panel_, "state_txt");
  timeBtn_ = ui_.need<TButton>(panel_, "time_btn");
  if (timeBtn_) conns_.push_back(timeBtn_->triggeredSignal.add([this] { clearCoolDown(); }));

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
      if (engine::readInt(b, "leftTime", 0) > 0) escape_.start(engine::readInt(b, "leftTime", 0));
      break;
  }
}

int RandomBanditsPopuoView::state() const { return engine::readInt(*bandit_, "state", 0); }

void RandomBanditsPopuoView::fled() {
  (*bandit_)["state"] = 2;
  put(fleeTime_, kFledState);
  if (state_) state_->setVisible(false);
}

void RandomBanditsPopuoView::initCommon() {
  auto host = parent();
  const auto& side = CommonButtonView::getInstance();
  if (host) host->addChild(side);
  side->delSprite();
  side_.clear();
  auto back = side->showCommon({"return2_btn", kSideRight, kReturnTop});
  auto fightBtn = side->showCommon({"fighting_btn", kSideRight, kFightTop});
  auto inviteBtn = side->showCommon({"invitefriendcombat_btn", kSideRight, kInviteTop});
  if (back) side_.push_back(back->triggeredSignal.add([this] { goBack(); }));
  if (fightBtn) side_.push_back(fightBtn->triggeredSignal.add([this] { fight(); }));
  if (inviteBtn) side_.push_back(inviteBtn->triggeredSignal.add([this] { invite(); }));
}

void RandomBanditsPopuoView::fight() {
  if (closed_) return;
  if (coolDown_.count() > 0) return StaticFunctionClass::promptMsg(kCoolingText);
  if (state() == 1) return StaticFunctionClass::promptMsg(kCaughtText);
  if (state() == 2) return StaticFunctionClass::promptMsg(kFledText);
  Payload data = args_;
  data.with("time", coolDown_.count());
  BanditsProxy::getInstance().sendFight(Payload()
                                            .with("banditId", engine::readInt(*bandit_, "banditId", 0))
                                            .with("type", 0)
                                            .withAny("data", std::move(data)));
}

void RandomBanditsPopuoView::invite() {
  if (closed_) return;
  if (state() == 1) return StaticFunctionClass::promptMsg(kCaughtText);
  if (state() == 2) return StaticFunctionClass::promptMsg(kFledText);
  BanditsProxy::getInstance().sendFrendsFight(Payload().with("banditId", engine::readInt(*bandit_, "banditId", 0)));
}

void RandomBanditsPopuoView::clearCoolDown() {
  if (!closed_) coolDown_.askToClear();
}

void RandomBanditsPopuoView::goBack() {
  if (closed_) return;
  if (auto f = args_.fn<void()>("returnFun")) f();
}

void RandomBanditsPopuoView::close() {
  if (delFun_) delFun_();
}

void RandomBanditsPopuoView::clearPanel() {
  side_.clear();
  // Only this screen's countdowns end; the clock's other callbacks keep running.
  coolDown_.stop();
  escape_.stop();
  if (face_) face_->deletePanel();
  face_.reset();
}

}  // namespace dorvane
