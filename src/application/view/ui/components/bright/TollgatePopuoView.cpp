/*
 * Shows one stage over a shade and turns taps into a fight, a sweep request or a close. The
 * constructor only reads the data; build() runs once the view is on the stage, finds the controls
 * and fills them through showTexts, showDrops and showCondition. level_ decides both which buttons
 * are visible and which row startFight accepts. leaving_ blocks further taps once the closing
 * motion has begun, while closed_ marks that delPanel has torn the view down. build() locks the
 * bottom bar and delPanel releases it, so the two belong together.
 */
#include "application/view/ui/components/bright/TollgatePopuoView.h"

#include <cstdio>
#include <cstdlib>

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "application/event/tutorial/TutorialEventManager.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "application/model/FightProxy.h"
#include "application/model/TollgateProxy.h"
#include "application/utils/StaticFunctionClass.h"
#include "application/utils/TextList.h"
#include "application/utils/effect/GrayScaleFilter.h"
#include "application/utils/effect/MaxOrMin.h"
#include "application/view/BottomManager.h"
#include "application/view/ui/components/armedEquip/ArmedEquipView.h"
#include "application/vo/object/FightTypeObject.h"
#include "engine/anim/TweenEngine.h"
#include "engine/data/Json.h"
#include "engine/event/Event.h"
#include "system/utils/tcontrol/TScrollContainer.h"

namespace dorvane {

namespace {

// Makes the name of a layout control: condition, 2 and _panel give condition2_panel.
std::string numbered(const char* prefix, int d, const char* suffix) {
  std::string name = prefix;
  name.append(std::to_string(d));
  name.append(suffix);
  return name;
}

}  // namespace

// toll_ is the popup's own copy, so a record refilled in the proxy later does not change an open
// popup. It stays null when the proxy has no row for the stage, and build() and startFight test
// for that.
TollgatePopuoView::TollgatePopuoView(const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args)
    : FeatureSubView(name, std::move(host), args),
      pointId_(engine::readInt(args.plain(), "point_id")),
      delFun_(args.fn<void()>("close")) {
  setName("TollgatePopuoView");
  auto& tolls = TollgateProxy::getInstance();
  level_ = tolls.getTollgate(pointId_);
  if (auto record = tolls.geTtollgateItem(pointId_)) toll_ = std::make_shared<TollgateObject>(*record);
  added_ = addEventListener(engine::Event::ADDED_TO_STAGE, [this](engine::Event& e) {
    // Events aimed at other objects are passed over, and built_ keeps the controls from being made
    // and connected twice.
    if (e.target() != this || built_ || closed_) return;
    build();
  });
}

void TollgatePopuoView::build() {
  built_ = true;
  added_.disconnect();
  const auto& config = GameConfig::getInstance();
  const float fullW = static_cast<float>(config.stageFullWidth), fullH = static_cast<float>(config.stageFullHeight);
  shade_ = engine::Quad::create(fullW, fullH, 0x000000);
  shade_->setName("shade");
  shade_->setAlpha(kShade);
  addChild(shade_);
  panel_ = ui_.needPart<TPanel>("duplicate_panel");
  if (!panel_ || !toll_) {
    if (!toll_) std::fprintf(stderr, "[bright] stage %d has no row\n", pointId_);
    return;
  }
  addChild(panel_);
  scale_ = static_cast<float>(StaticFunctionClass::adaptive(*panel_, 2));
  // wwidth and hheight are unscaled, so they are multiplied by scale_ before centring: a panel 600
  // wide at scale 1.5 on a stage 1000 wide gets x = 50.
  panel_->setPosition((fullW - panel_->wwidth * scale_) / 2, (fullH - panel_->hheight * scale_) / 2);

  name_ = ui_.need<TText>(panel_, "name_txt");
  force_ = ui_.need<TText>(panel_, "force_txt");
  close_ = ui_.need<TButton>(panel_, "close_btn");
  strip_ = ui_.need<TPanel>(panel_, "tollgate_panel");
  stripScroll_ = strip_ ? strip_->sonDisplay("tollgate_ScrollContainer") : nullptr;
  if (strip_ && !stripScroll_) ui_.reportMissing("tollgate_ScrollContainer");
  bg_ = panel_->sonDisplay("bg_Scale3Image");
  inner_ = panel_->sonDisplay("nei_Scale9Image");
  for (int d = 1; d <= kRows; ++d) {
    const int i = d - 1;
    rows_[i] = ui_.need<TPanel>(panel_, numbered("condition", d, "_panel"));
    finish_[i] = ui_.need<TText>(rows_[i], numbered("finish", d, "_txt"));
    exp_[i] = ui_.need<TText>(rows_[i], numbered("exp", d, "_txt"));
    glod_[i] = ui_.need<TText>(rows_[i], numbered("glod", d, "_txt"));
    fight_[i] = ui_.need<TButton>(rows_[i], numbered("fight", d, "_btn"));
    sweep_[i] = ui_.need<TButton>(rows_[i], numbered("saodang", d, "_btn"));
    if (fight_[i]) conns_.push_back(fight_[i]->triggeredSignal.add([this, d] { startFight(d); }));
    if (sweep_[i]) conns_.push_back(sweep_[i]->triggeredSignal.add([this, d] { showSweep(d); }));
  }
  if (close_) conns_.push_back(close_->triggeredSignal.add([this] { closePopup(); }));

  showTexts();
  showDrops();
  showCondition();
  BottomManager::getInstance().setTouchable(false);
  // The motion may outlast the view, so its callback holds a weak pointer and reports the tutorial
  // step only for a popup that still exists and is not closed.
  std::weak_ptr<engine::DisplayObject> weak = weak_from_this();
  MaxOrMin::startMax(
      panel_,
      [weak] {
        if (auto self = std::static_pointer_cast<TollgatePopuoView>(weak.lock()); self && !self->closed_)
          TutorialEventManager::getInstance().WaitEventActionCallback("tutorial2", 3);
      },
      scale_);
}

void TollgatePopuoView::showTexts() {
  // Row d takes part d - 1 of the text split at #; with only two parts the third row's condition
  // is blanked.
  const auto parts = TextList::split(toll_->finishObjective, "#");
  for (int d = 1; d <= kRows; ++d) {
    const int i = d - 1;
    if (finish_[i]) {
      const bool has = static_cast<std::size_t>(i) < parts.size();
      finish_[i]->setText(has ? StaticFunctionClass::getFightFininsh(parts[static_cast<std::size_t>(i)]) : "");
    }
    if (exp_[i]) exp_[i]->setText(std::to_string(StaticFunctionClass::getPointExp(toll_->pointRank, d)));
    if (glod_[i]) glod_[i]->setText(std::to_string(StaticFunctionClass::getPointMoney(toll_->pointRank, d)));
  }
  const auto* rules = GameConfig::getInstance().initSystemInfo.get();
  if (force_) force_->setText(std::to_string(rules ? rules->expendVitPoint : 0));
  if (name_) name_->setText(toll_->pointName);
}

// Works in two passes, because an icon's x depends on how many valid ids there are: the first
// collects them, the second places and loads the icons.
void TollgatePopuoView::showDrops() {
  auto scroll = std::dynamic_pointer_cast<engine::ScrollContainer>(stripScroll_);
  for (const auto& icon : icons_) icon->removeFromParent(true);
  icons_.clear();
  awardArr_ = TextList::split(toll_->awardCard, ";");
  std::vector<long long> ids;
  for (const std::string& entry : awardArr_) {
    // atoll reads the leading number and gives 0 for text without one, so empty or non-numeric
    // entries are skipped.
    const long long id = std::atoll(entry.c_str());
    if (id <= 0) continue;
    auto icon = std::make_shared<ArmedEquipView>();
    icons_.push_back(icon);
    ids.push_back(id);
  }
  const float width = strip_ ? strip_->wwidth : 0;
  const auto count = icons_.size();
  for (std::size_t i = 0; i < count; ++i) {
    // On a strip 400 wide one icon lands at 146, two at 88 and 204, three at 30, 146 and 262.
    float x = 0;
    // A fourth icon and later ones have no place of their own.
    if (count == 1) x = (width - kIconWidth) / 2;
    else if (count == 2) x = width / 2 - kIconGap / 2 - kIconWidth + (kIconWidth + kIconGap) * static_cast<float>(i);
    else if (i < 3) x = width / 2 - kIconWidth / 2 + (kIconWidth + kIconGap) * (static_cast<float>(i) - 1);
    icons_[i]->setX(x);
    if (scroll) scroll->addContent(icons_[i]);
    else if (strip_) strip_->addChild(icons_[i]);
    // The icon builds itself on the display list, then shows its card or equipment.
    icons_[i]->setItemId(ids[i]);
  }
  if (icons_.empty() && strip_) {
    strip_->setVisible(false);
    shortenPanel(strip_->hheight);
  }
}

// Closes the gap of a hidden strip: both backgrounds lose the height, the rows move up by the same
// amount, and the panel is centred again. On a stage 960 high at scale 1, a panel cut from 600 to
// 500 moves from y 180 to 230.
void TollgatePopuoView::shortenPanel(float by) {
  if (bg_) bg_->setHeight(bg_->height() - by);
  if (inner_) inner_->setHeight(inner_->height() - by);
  for (const auto& row : rows_)
    if (row) row->setY(row->y() - by);
  panel_->hheight -= by;
  const auto& config = GameConfig::getInstance();
  panel_->setY((static_cast<float>(config.stageFullHeight) - panel_->hheight * scale_) / 2);
}

// With level_ 1, row 1 shows its sweep button, row 2 its fight button, and row 3 is greyed. Row 3
// still shows a fight button, but startFight accepts only row level_ + 1.
void TollgatePopuoView::showCondition() {
  const int s = level_;
  for (int d = 1; d <= kRows; ++d) {
    const int i = d - 1;
    // Difficulties are won in order: row d opens once d − 1 is won.
    if (rows_[i] && s < d - 1) GrayScaleFilter::getInstance().setfiltersFun(*rows_[i]);
    if (sweep_[i]) sweep_[i]->setVisible(s >= d);
    if (fight_[i]) fight_[i]->setVisible(s < d);
  }
}

// d counts from 1; a number outside 1 to kRows gives null instead of reading past the array, here
// and in the two button getters.
TPanelPtr TollgatePopuoView::row(int d) const { return d >= 1 && d <= kRows ? rows_[d - 1] : nullptr; }
TButtonPtr TollgatePopuoView::fightButton(int d) const { return d >= 1 && d <= kRows ? fight_[d - 1] : nullptr; }
TButtonPtr TollgatePopuoView::sweepButton(int d) const { return d >= 1 && d <= kRows ? sweep_[d - 1] : nullptr; }

std::string TollgatePopuoView::text(const std::string& control) const {
  if (!panel_) return {};
  if (auto t = panel_->sonDisplayAs<TText>(control)) return t->text();
  for (const auto& r : rows_)
    if (auto t = r ? r->sonDisplayAs<TText>(control) : nullptr) return t->text();
  return {};
}

void TollgatePopuoView::startFight(int row) {
  if (closed_ || leaving_ || !toll_) return;
  if (row != level_ + 1) return;
  auto user = AppModelList::getInstance().cdataModel().userObject;
  const auto* rules = GameConfig::getInstance().initSystemInfo.get();
  const int cost = rules ? rules->expendVitPoint : 0;
  // A missing user is treated like too little stamina; having exactly the cost is enough.
  if (!user || user->currVit < cost) {
    StaticFunctionClass::showVit();
    return;
  }
  FightTypeObject fight;
  fight.name = "正常PVE";
  fight.tollgateName = toll_->pointName;
  fight.type = 1;
  fight.startType = 1;
  fight.data = Payload().with("pid", pointId_).with("plevel", level_ + 1);
  // The fight may replace the scene while the button still reports its tap.
  auto keep = shared_from_this();
  // The empty call matters only for its capture, which holds the view until the tween engine has
  // run it.
  engine::TweenEngine::getInstance().delayedCall(0, [keep] {});
  FightProxy::getInstance().startOneFight(fight);
  TutorialEventManager::getInstance().HideTutorialUi();
}

void TollgatePopuoView::showSweep(int row) {
  if (closed_ || leaving_) return;
  type_ = row;
  leaving_ = true;
  // The stage number and the row are copied into the callback, so the request does not need this
  // view to be alive when the motion ends.
  const int point = pointId_;
  MaxOrMin::startMin(panel_, [point, row] {
    GameSignals::brightViewSignal.dispatch(
        Payload::named("toll_show_scenes_view").with("point_id", point).with("level", row));
  });
}

void TollgatePopuoView::closePopup() {
  if (closed_ || leaving_) return;
  // Set before the motion starts, so a second tap cannot start it again; delPanel follows when it
  // ends.
  leaving_ = true;
  std::weak_ptr<engine::DisplayObject> weak = weak_from_this();
  MaxOrMin::startMin(panel_, [weak] {
    if (auto self = std::static_pointer_cast<TollgatePopuoView>(weak.lock())) self->delPanel();
  });
}

void TollgatePopuoView::delPanel() {
  if (closed_) return;
  // Set first, so a disposal set off by the close function finds delPanel already done and returns
  // at once.
  closed_ = true;
  // The host's close function drops this view; it lives to the end of this call.
  auto keep = weak_from_this().lock();
  BottomManager::getInstance().setTouchable(true);
  conns_.clear();
  added_.disconnect();
  icons_.clear();
  removeChildren(0, -1, true);
  if (auto done = std::exchange(delFun_, nullptr)) done();
}

void TollgatePopuoView::dispose() {
  // Cleared before delPanel, which would otherwise call it.
  delFun_ = nullptr;
  delPanel();
  FeatureSubView::dispose();
}

}  // namespace dorvane
