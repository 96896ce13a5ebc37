/*
 * Carries an award popup from its entry to its end. Being added triggers show, which lays down the
 * mask, lets the subclass fill the panel and slides it in from the right. Taps count only after
 * that slide; one sends the panel out to the left, and delPanel then clears the view and runs the
 * award's completion. The flags listening_, slidingOut_ and ended_ keep each step from running
 * twice.
 */
#include "application/view/ui/components/award/AwardPopuoView.h"

#include <cstdio>

#include "application/GameConfig.h"
#include "application/utils/StaticFunctionClass.h"
#include "application/utils/effect/AwardMoveTo.h"
#include "engine/display/TouchEvent.h"
#include "engine/event/Event.h"
#include "system/utils/tcontrol/UIMediator.h"

namespace dorvane {

AwardPopuoView::AwardPopuoView(std::shared_ptr<AwardObject> award, DelFun delFun, std::string panelName,
                               float maskAlpha)
    : award_(std::move(award)), delFun_(std::move(delFun)), panelName_(std::move(panelName)), maskAlpha_(maskAlpha) {
  added_ = addEventListener(engine::Event::ADDED, [this](engine::Event& e) {
    // Only this view's own arrival counts. The listener is dropped before show(), which adds
    // children itself.
    if (e.target() != this) return;
    added_.disconnect();
    show();
  });
}

AwardPopuoView::~AwardPopuoView() = default;

void AwardPopuoView::show() {
  const GameConfig& c = GameConfig::getInstance();
  const float W = static_cast<float>(c.stageFullWidth), H = static_cast<float>(c.stageFullHeight);
  mask_ = engine::Quad::create(W, H, 0x000000);
  mask_->setName("award_mask");
  mask_->setAlpha(maskAlpha_);
  addChild(mask_);

  panel_ = UIMediator::getInstance().instanceUIAs<TPanel>(panelName_);
  if (!panel_) {
    std::fprintf(stderr, "award popup: no layout part %s\n", panelName_.c_str());
    panel_ = TPanel::create();
    panel_->setName(panelName_);
  }
  // Added first: a layout panel takes its layout place when it reaches the stage.
  addChild(panel_);
  const float s = static_cast<float>(StaticFunctionClass::adaptive(*panel_, 2));
  panelWidth_ = panel_->wwidth * s;
  // Starts just beyond the right edge, centred in height: a panel 300 high at scale 1 on a stage
  // 1000 high gets y 350.
  panel_->setPosition(W, H / 2 - panel_->hheight * s / 2);
  if (!fillPanel()) {
    // A subclass that refuses to fill ends the popup at once, though the completion still runs if
    // it is enabled.
    delPanel();
    return;
  }
  // Weak, so the slide doesn't keep a dropped popup alive.
  std::weak_ptr<AwardPopuoView> weak = std::static_pointer_cast<AwardPopuoView>(shared_from_this());
  AwardMoveTo::startLeft(panel_, targetX(), 0, [weak] {
    if (auto self = weak.lock()) self->listenForTaps();
  });
}

float AwardPopuoView::targetX() const {
  // A panel 600 wide on a stage 800 wide comes to rest at x 100.
  return static_cast<float>(GameConfig::getInstance().stageFullWidth) / 2 - panelWidth_ / 2;
}

void AwardPopuoView::listenForTaps() {
  if (ended_ || listening_) return;
  listening_ = true;
  tap_ = addEventListener(engine::Event::TOUCH, [this](engine::Event& e) {
    auto& touch = static_cast<engine::TouchEvent&>(e);
    if (touch.getTouch(this, engine::TouchPhase::Ended)) slideOut();
  });
}

void AwardPopuoView::slideOut() {
  if (slidingOut_ || ended_ || !panel_) return;
  slidingOut_ = true;
  tap_.disconnect();
  listening_ = false;
  std::weak_ptr<AwardPopuoView> weak = std::static_pointer_cast<AwardPopuoView>(shared_from_this());
  // At minus its own width the panel is just past the left edge.
  AwardMoveTo::startLeft(panel_, -panelWidth_, 1, [weak] {
    if (auto self = weak.lock()) self->delPanel();
  });
}

void AwardPopuoView::delPanel() {
  // Before show() there is no panel, so a call then does nothing and runs no completion.
  if (ended_ || !panel_) return;
  // Set before the completion runs, so a nested call returns at once.
  ended_ = true;
  // The completion may show the next award, which replaces and drops this view.
  auto keep = shared_from_this();
  tap_.disconnect();
  added_.disconnect();
  listening_ = false;
  removeChildren(0, -1, true);
  panel_.reset();
  mask_.reset();
  // Comes last, when this view has already let go of its listeners and children.
  if (runsCompletion() && award_) award_->callComplete();
}

}  // namespace dorvane
