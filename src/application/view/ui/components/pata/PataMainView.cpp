/*
 * Runs the tower screen: it shows the next level to fight and the daily reward of the last cleared
 * one, and starts fights and claims. Building waits until the view is on the stage; after that
 * updataFun() redraws from level_, the player record and PataProxy, both at the end of build() and
 * on the update signal. Money amounts are redrawn separately, through a callback stored in the
 * player record. Pictures and claim replies can arrive late, so their callbacks hold a weak
 * pointer or plain copies. delPanel() sets closed_, which turns later calls into no-ops, and then
 * releases everything.
 */
#include "application/view/ui/components/pata/PataMainView.h"

#include <algorithm>
#include <cstdlib>

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "application/event/tutorial/TutorialEventManager.h"
#include "application/model/AppModelList.h"
#include "application/model/AwardProxy.h"
#include "application/model/CDataModel.h"
#include "application/model/FightProxy.h"
#include "application/model/PataProxy.h"
#include "application/utils/StaticFunctionClass.h"
#include "application/utils/asset/AssetTextureManager.h"
#include "application/utils/effect/GrayScaleFilter.h"
#include "application/utils/effect/UtilsY.h"
#include "application/view/BottomManager.h"
#include "application/view/ui/common/WidgetSupport.h"
#include "application/vo/object/FightTypeObject.h"
#include "engine/display/Quad.h"
#include "engine/display/TouchEvent.h"
#include "engine/data/Json.h"
#include "engine/event/Event.h"

namespace dorvane {

namespace {

// Ids compared as text with the second field of a reward entry.
constexpr long long kSilver = 990001, kIngots = 990002;

std::shared_ptr<UserObject> player() { return AppModelList::getInstance().cdataModel().userObject; }

// The record's change callback while the screen is open; it is told apart from another screen's.
struct AmountRedraw {
  // Weak, so that the player record does not keep a closed screen alive.
  std::weak_ptr<PataMainView> view;
  void operator()() const {
    if (auto v = view.lock()) v->drawAmounts();
  }
};

}  // namespace

PataMainView::PataMainView(const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args)
    : FeatureSubView(name, std::move(host), args), level_(engine::asInt(args.value("level"), 0)) {
  setName("PataMainView");
  // build() calls shared_from_this(), which cannot work inside a constructor, so it waits for this
  // event. Events aimed at another object are ignored.
  added_ = addEventListener(engine::Event::ADDED_TO_STAGE, [this](engine::Event& e) {
    if (e.target() != this || built_ || closed_) return;
    build();
  });
}

// Reads entries of the form "0,id,count" separated by semicolons: "0,990001,500;0,990002,20" gives
// {500, 20}. Entries with fewer than three fields, another first field or another id are skipped.
// If an id comes twice, the later count replaces the earlier one.
std::pair<int, int> PataMainView::dailyAmounts(const std::string& reward) {
  int silver = 0, ingots = 0;
  if (reward.empty()) return {0, 0};
  for (const std::string& entry : WidgetSupport::split(reward, ';')) {
    const auto f = WidgetSupport::split(entry, ',');
    if (f.size() < 3 || f[0] != "0") continue;
    const int count = static_cast<int>(WidgetSupport::toNumber(f[2]));
    if (f[1] == std::to_string(kSilver)) silver = count;
    else if (f[1] == std::to_string(kIngots)) ingots = count;
  }
  return {silver, ingots};
}

void PataMainView::build() {
  // Set before the lookup, so a missing panel is not tried again when the view is next added to
  // the stage.
  built_ = true;
  added_.disconnect();
  panel_ = ui_.needPart<TPanel>("pataMain_panel");
  if (!panel_) return;
  addChild(panel_);
  top_ = ui_.need<TPanel>(panel_, "pataMainTop_panel");
  centre_ = ui_.need<TPanel>(panel_, "pataMainCentre_panel");
  bottom_ = ui_.need<TPanel>(panel_, "pataMainBottom_panel");
  bg_ = ui_.need<TPanel>(panel_, "pataBg_panel");
  if (top_) {
    money_ = ui_.need<TText>(top_, "money_txt");
    money2_ = ui_.need<TText>(top_, "money2_txt");
    passName_ = ui_.need<TText>(top_, "ptPassName_txt");
    condition_ = ui_.need<TText>(top_, "ptTiaojian_txt");
    rewards_ = ui_.need<TButton>(top_, "pataJiangLi_btn");
    ranking_ = ui_.need<TButton>(top_, "pataPaihangBan_btn");
  }
  if (centre_) {
    boss_ = ui_.need<TPanel>(centre_, "pataBossImg_panel");
    if (auto name = ui_.need<TPanel>(centre_, "pataBossName_panel")) bossName_ = ui_.need<TText>(name, "bossName_txt");
    arrow_ = centre_->sonDisplay("zhiyin.png");
    if (!arrow_) ui_.reportMissing("zhiyin.png");
  }
  if (bottom_) {
    silverText_ = ui_.need<TText>(bottom_, "ptYinbiNum_txt");
    ingotText_ = ui_.need<TText>(bottom_, "ptYuanbaoNum_txt");
    silverIcon_ = bottom_->sonDisplay("tongbi.png");
    ingotIcon_ = bottom_->sonDisplay("yuanbao.png");
    claim_ = ui_.need<TButton>(bottom_, "pataChongzhi_btn");
    if (auto tips = ui_.need<TPanel>(bottom_, "pataReceiveTips_panel")) receiveNum_ = ui_.need<TText>(tips, "receiveNum_txt");
  }
  placePanels();
  if (arrow_) UtilsY::getInstance().add(arrow_, kArrowRise);
  if (rewards_) conns_.push_back(rewards_->triggeredSignal.add([this] { openRewards(); }));
  if (ranking_) conns_.push_back(ranking_->triggeredSignal.add([this] { openRanking(); }));
  if (claim_) conns_.push_back(claim_->triggeredSignal.add([this] { claimDailyReward(); }));
  if (boss_) {
    // The boss picture comes later, or never: the panel takes touches over its whole place.
    auto area = engine::Quad::create(boss_->wwidth, boss_->hheight, 0x000000);
    area->setAlpha(0);
    // Index 0 keeps the area behind the panel's other children.
    boss_->addChildAt(area, 0);
    bossTouch_ = boss_->addEventListener(engine::Event::TOUCH, [this](engine::Event& e) {
      auto* touches = dynamic_cast<engine::TouchEvent*>(&e);
      if (!touches || !boss_) return;
      // A fight needs a touch that began on the panel and ended within its bounds. The flag is
      // cleared at the end of the touch wherever that is, so sliding off cancels the tap.
      if (touches->getTouch(boss_.get(), engine::TouchPhase::Began)) {
        bossDown_ = true;
        return;
      }
      const auto* ended = touches->getTouch(boss_.get(), engine::TouchPhase::Ended);
      if (!ended || !std::exchange(bossDown_, false)) return;
      const auto local = ended->getLocation(*boss_);
      if (boss_->getBounds(boss_.get()).contains(local.x, local.y)) startBossFight();
    });
  }
  conns_.push_back(GameSignals::pataSignal.add([this](const Payload& p) {
    if (p.name() == "updata_pata_main_view") updataFun();
  }));
  // The record holds one such callback, so this replaces whatever was set before; delPanel() takes
  // it back.
  if (auto user = player()) user->reBound = AmountRedraw{std::static_pointer_cast<PataMainView>(shared_from_this())};
  drawAmounts();
  updataFun();
  TutorialEventManager::getInstance().WaitEventActionCallback("tutorial8", 1);
}

// Top panel at the upper edge, bottom panel just above the bottom bar, centre panel in the middle
// of what is left. With scale 2, a screen 2000 high, a bar of 150 and panels 100, 500 and 200
// high, the top ends at 200, the bottom starts at 2000 - 150 - 400 = 1450, and the centre sits at
// 200 + (1450 - 200 - 1000) / 2 = 325. A bar not built yet counts as 0.
void PataMainView::placePanels() {
  const auto& c = GameConfig::getInstance();
  const float s = static_cast<float>(c.stageFullWidth) / static_cast<float>(c.stageWidth);
  const float fullH = static_cast<float>(c.stageFullHeight);
  auto& bar = BottomManager::getInstance();
  const float barH = bar.built() ? bar.height() : 0;
  float topBottom = 0, bottomTop = fullH - barH;
  if (top_) {
    top_->setScale(s);
    top_->setPosition(0, 0);
    topBottom = top_->hheight * s;
  }
  if (bottom_) {
    bottom_->setScale(s);
    bottomTop = fullH - barH - bottom_->hheight * s;
    bottom_->setPosition(0, bottomTop);
  }
  if (centre_) {
    centre_->setScale(s);
    centre_->setPosition((static_cast<float>(c.stageFullWidth) - centre_->wwidth * s) / 2,
                         topBottom + (bottomTop - topBottom - centre_->hheight * s) / 2);
  }
  if (bg_) {
    bg_->setScale(s);
    bg_->setPosition(0, 0);
  }
}

void PataMainView::drawAmounts() {
  if (closed_) return;
  const auto user = player();
  // The numbers cross over: money_ shows the record's money2, and money2_ shows its money1.
  if (money_) money_->setText(std::to_string(user ? user->money2 : 0));
  if (money2_) money2_->setText(std::to_string(user ? user->money1 : 0));
}

// level_ is the last cleared level: of 100 levels, 99 still leaves one to fight and 100 does not.
// A table of length 0 also counts as cleared.
bool PataMainView::allCleared() const { return level_ >= PataProxy::getInstance().pataLevellength(); }

// Draws one of two states. With all levels cleared the boss is grey and takes no touches;
// otherwise the next level's name, number and pictures are shown.
void PataMainView::updataFun() {
  if (closed_ || !panel_) return;
  auto& pata = PataProxy::getInstance();
  const auto user = player();
  const int left = user ? user->pataAwardNum : 0;
  if (allCleared()) {
    if (boss_) {
      GrayScaleFilter::getInstance().setfiltersFun(*boss_);
      boss_->setTouchable(false);
    }
    if (bossName_) bossName_->setText(kAllCleared);
    // The daily reward and the claims stay those of the last level.
    showCounter(left);
    // The smaller value keeps the lookup inside the table when level_ is beyond the last level.
    showDaily(pata.getPataLevel(std::min(level_, pata.pataLevellength())));
    return;
  }
  // With level_ 7 the screen offers level 8, while the daily reward below still comes from level
  // 7. If the next level has no entry, the screen stays as it was.
  const auto next = pata.getPataLevel(level_ + 1);
  if (!next) return;
  if (passName_) passName_->setText(std::to_string(next->tollgateLevel));
  if (bossName_) bossName_->setText(next->tollgateName);
  if (condition_) condition_->setText("战斗胜利");
  showCounter(left);
  showDaily(pata.getPataLevel(level_));
  showPicture(next->tollgateBg, false);
  showPicture(next->tollgateImg, true);
}

// With nothing left to claim the button stays visible but is grey and dead. The filter is removed
// again once the count is above 0.
void PataMainView::showCounter(int left) {
  if (claim_) {
    if (left > 0) GrayScaleFilter::getInstance().delfiltersFun(*claim_);
    else GrayScaleFilter::getInstance().setfiltersFun(*claim_);
    claim_->setTouchable(left > 0);
  }
  if (receiveNum_) receiveNum_->setText(std::to_string(left));
}

// Keeps the amounts in silver_ and ingots_ as well as drawing them, because claimDailyReward()
// floats those same numbers. No cleared level gives 0 and 0, and an amount of 0 hides both its
// text and its icon.
void PataMainView::showDaily(const std::optional<PataLevelObject>& cleared) {
  std::tie(silver_, ingots_) = cleared ? dailyAmounts(cleared->totalReward) : std::pair<int, int>{0, 0};
  if (silverText_) {
    silverText_->setText(std::to_string(silver_));
    silverText_->setVisible(silver_ > 0);
  }
  if (silverIcon_) silverIcon_->setVisible(silver_ > 0);
  if (ingotText_) {
    ingotText_->setText(std::to_string(ingots_));
    ingotText_->setVisible(ingots_ > 0);
  }
  if (ingotIcon_) ingotIcon_->setVisible(ingots_ > 0);
}

// Takes the old picture away at once, so an id of 0 or one without an image row leaves the place
// empty. The new picture is added when its texture arrives, if the screen is still open by then.
void PataMainView::showPicture(long long imageId, bool isBoss) {
  engine::ImagePtr& shown = isBoss ? bossPicture_ : bgPicture_;
  if (shown) {
    shown->removeFromParent(true);
    shown.reset();
  }
  if (imageId <= 0) return;
  auto row = GameConfig::getInstance().getImgObj(imageId);
  if (!row) return;
  std::weak_ptr<PataMainView> weak = std::static_pointer_cast<PataMainView>(shared_from_this());
  AssetTextureManager::getInstance().loadTexture(*row, [weak, isBoss](const AssetTextureManager::LoadedAsset& loaded) {
    auto self = weak.lock();
    if (!self || self->closed_ || !loaded.texture) return;
    const TPanelPtr& place = isBoss ? self->boss_ : self->bg_;
    if (!place) return;
    engine::ImagePtr& slot = isBoss ? self->bossPicture_ : self->bgPicture_;
    // Two loads may be under way for the same place, so the slot can be filled again by now; the
    // texture that arrives last stays.
    if (slot) slot->removeFromParent(true);
    slot = engine::Image::create(loaded.texture);
    slot->setTouchable(false);
    if (isBoss) {
      // The boss picture is stretched to its panel, while the background keeps the size of its
      // texture.
      slot->setName("boss_Image");
      slot->setWidth(place->wwidth);
      slot->setHeight(place->hheight);
      place->addChild(slot);
    } else {
      slot->setName("bg_Image");
      place->addChild(slot);
    }
  }, 1);
}

// Fights the level after the last cleared one, so level_ 7 sends 8.
void PataMainView::startBossFight() {
  if (closed_ || allCleared()) return;
  FightTypeObject fight;
  fight.name = "爬塔过关";
  fight.type = 10;
  fight.startType = 1;
  fight.data = Payload(nlohmann::json{{"level", level_ + 1}});
  FightProxy::getInstance().startOneFight(fight);
  TutorialEventManager::getInstance().WaitEventActionCallback("tutorial8", 2);
}

void PataMainView::claimDailyReward() {
  const auto user = player();
  if (closed_ || !user || user->pataAwardNum <= 0) return;
  // Copies the amounts and does not capture this, so the prompt or the reply may call it after the
  // screen has closed.
  auto claim = [silver = silver_, ingots = ingots_] {
    Payload data;
    // The amounts the screen showed; it may be gone when the reply comes.
    data.withAny("comFun", std::function<void()>([silver, ingots] { AwardProxy::getInstance().fontAward(silver, ingots); }));
    PataProxy::getInstance().getTotalReward(data);
  };
  // With the tips setting on, the claim is handed to the prompt as its callback; otherwise it is
  // sent straight away.
  if (GameConfig::getInstance().isPataShowTips) StaticFunctionClass::promptMsg(kTipText, 4, "okno", claim, nullptr);
  else claim();
}

void PataMainView::openRewards() { GameSignals::popupViewSignal.dispatch(Payload::named("pata_award_view")); }

// Uses the table's own number for the next level, then that of the last level once all are
// cleared, and falls back to level_ + 1 when the table has no entry.
int PataMainView::rankingLevel() const {
  auto& pata = PataProxy::getInstance();
  if (const auto next = pata.getPataLevel(level_ + 1)) return next->tollgateLevel;
  // Every level cleared: the last level's number.
  if (allCleared())
    if (const auto last = pata.getPataLevel(std::min(level_, pata.pataLevellength()))) return last->tollgateLevel;
  return level_ + 1;
}

void PataMainView::openRanking() {
  GameSignals::popupViewSignal.dispatch(Payload::named("pata_rand_view").with("data", rankingLevel()));
}

// Finds a text by its control name. The "<no name>" result tells a missing control from one whose
// text is empty.
std::string PataMainView::text(const std::string& name) const {
  for (const TTextPtr& t : {money_, money2_, passName_, condition_, bossName_, silverText_, ingotText_, receiveNum_})
    if (t && t->name() == name) return t->text();
  std::string none("<no ");
  none.append(name).append(">");
  return none;
}

// Runs once; later calls return at the first line. The flag goes up first, so callbacks still on
// their way find the screen closed. The arrow's motion and the grey filters are removed while
// their objects are still held, before the children go. The record's callback is cleared only if
// both its type and its view match, since another PataMainView would store the same type.
void PataMainView::delPanel() {
  if (closed_) return;
  closed_ = true;
  added_.disconnect();
  bossTouch_.disconnect();
  conns_.clear();
  if (arrow_) UtilsY::getInstance().remove(arrow_);
  // Only its own callback: a screen opened since may have set the record's.
  if (auto user = player())
    if (const auto* mine = user->reBound.target<AmountRedraw>(); mine && mine->view.lock().get() == this) user->reBound = nullptr;
  if (boss_) GrayScaleFilter::getInstance().delfiltersFun(*boss_);
  if (claim_) GrayScaleFilter::getInstance().delfiltersFun(*claim_);
  removeChildren(0, -1, true);
  bgPicture_.reset();
  bossPicture_.reset();
  panel_.reset();
  top_.reset();
  centre_.reset();
  bottom_.reset();
  bg_.reset();
  boss_.reset();
}

}  // namespace dorvane
