/*
 * Carries a message box from creation to its single close. The constructor only stores the request
 * and waits for the box to be added; buildPanel then makes, centres and fills the panel and starts
 * the pop-in. fillPanel of the concrete box binds its buttons through bindButton, whose taps close
 * the box through delPanel before running their function.
 */
#include "application/view/ui/components/prompt/PromptPopuoView.h"

#include "application/GameConfig.h"
#include "application/utils/StaticFunctionClass.h"
#include "application/utils/effect/MaxOrMin.h"
#include "engine/anim/TweenEngine.h"
#include "engine/event/Event.h"
#include "system/utils/tcontrol/UIMediator.h"

namespace dorvane {

PromptPopuoView::PromptPopuoView(std::shared_ptr<PromptObject> request, DelFun delFun, std::string panelName)
    : request_(std::move(request)), delFun_(std::move(delFun)), panelName_(std::move(panelName)) {
  // Paired with the AlertVisible(true) in delPanel, which runs only once the panel has been built.
  StaticFunctionClass::AlertVisible(false);
  // The build waits for this event because fillPanel is virtual and cannot reach the concrete box
  // from the base constructor. Disconnecting at the first hit keeps a second adding from building
  // another panel.
  added_ = addEventListener(engine::Event::ADDED, [this](engine::Event& e) {
    if (e.target() != this) return;
    added_.disconnect();
    buildPanel();
  });
}

PromptPopuoView::~PromptPopuoView() = default;

void PromptPopuoView::buildPanel() {
  panel_ = UIMediator::getInstance().instanceUIAs<TPanel>(panelName_);
  if (!panel_) {
    // Without its layout part the box still closes through the host; say what is missing.
    panel_ = TPanel::create();
    panel_->setName(panelName_);
  }
  addChild(panel_);
  const GameConfig& c = GameConfig::getInstance();
  const float s = static_cast<float>(StaticFunctionClass::adaptive(*panel_, 2));
  // Centred by the scaled size: on a stage 1000 wide, a panel 400 wide at scale 1.5 takes 600 and
  // stands at x 200.
  panel_->setPosition((c.stageFullWidth - panel_->wwidth * s) / 2, (c.stageFullHeight - panel_->hheight * s) / 2);
  fillPanel();
  // Each axis is decided separately. A request with x -1 and y 120 stays centred across and moves
  // only to height 120.
  if (placedByRequest() && request_) {
    if (request_->x >= 0) panel_->setX(static_cast<float>(request_->x));
    if (request_->y >= 0) panel_->setY(static_cast<float>(request_->y));
  }
  MaxOrMin::startMax(panel_, nullptr, s);
}

// Returns null and connects nothing when the template lacks the button. Closing comes before fun,
// so fun already finds this box closed and can open another one.
TButtonPtr PromptPopuoView::bindButton(const std::string& name, std::function<void()> fun) {
  auto btn = panel_->sonDisplayAs<TButton>(name);
  if (!btn) return nullptr;
  // The request is kept, not the function: the record may be refilled by the function itself.
  taps_.push_back(btn->triggeredSignal.add([this, fun = std::move(fun)] {
    // The button is still finishing its tap: the box and its panel go on a later frame.
    auto keep = std::static_pointer_cast<PromptPopuoView>(shared_from_this());
    engine::TweenEngine::getInstance().delayedCall(0, [keep, panel = panel_] {});
    delPanel();
    if (fun) fun();
  }));
  return btn;
}

TButtonPtr PromptPopuoView::shownButton(const std::string& name) const {
  if (!panel_) return nullptr;
  auto btn = panel_->sonDisplayAs<TButton>(name);
  return btn && btn->visible() && btn->parent() ? btn : nullptr;
}

void PromptPopuoView::applyButtonSet(bool withRecharge) {
  // The set is found by substring, so one type string can name several buttons. Without a request
  // only ok is shown.
  const std::string type = request_ ? request_->type : "ok";
  const bool ok = type.find("ok") != std::string::npos;
  const bool no = type.find("no") != std::string::npos;
  const bool re = withRecharge && type.find("re") != std::string::npos;
  auto okBtn = panel_->sonDisplayAs<TButton>("ok_btn");
  auto noBtn = panel_->sonDisplayAs<TButton>("no_btn");
  auto reBtn = withRecharge ? panel_->sonDisplayAs<TButton>("recharge_btn") : nullptr;
  if (okBtn) okBtn->setVisible(ok);
  if (noBtn) noBtn->setVisible(no);
  if (reBtn) reBtn->setVisible(re);
  const float w = panel_->wwidth;
  // The pair stands 75 apart about the middle. On a panel 400 wide with buttons 100 wide, the left
  // one gets x 62.5 and the right one 237.5.
  auto left = [w](const TButtonPtr& b) { b->setX(w / 2 - 37.5f - b->width()); };
  auto right = [w](const TButtonPtr& b) { b->setX(w / 2 + 37.5f); };
  // Without recharge only a lone ok button is moved, to the middle; other sets keep the positions
  // of the layout.
  if (!withRecharge) {
    if (ok && !no && okBtn) okBtn->setX((w - okBtn->width()) / 2);
    return;
  }
  const int count = int(ok) + int(no) + int(re);
  if (count == 1) {
    for (const auto& b : {okBtn, noBtn, reBtn})
      if (b && b->visible()) b->setX((w - b->width()) / 2);
  } else if (count == 2) {
    std::vector<TButtonPtr> shown;
    for (const auto& b : {okBtn, noBtn, reBtn})
      if (b && b->visible()) shown.push_back(b);
    // The set may name a button the template lacks, so the buttons really found are counted before
    // two are placed. Their order is ok, no, recharge, and the first found goes left.
    if (shown.size() == 2) {
      left(shown[0]);
      right(shown[1]);
    }
  }
}

// Does nothing before the panel exists or after the first close. closed_ is set at the start, so a
// call coming back from delFun_ returns at once; the host's function runs last, when the panel is
// already off the box.
void PromptPopuoView::delPanel() {
  if (closed_ || !panel_) return;
  closed_ = true;
  StaticFunctionClass::AlertVisible(true);
  taps_.clear();
  panel_->removeFromParent(true);
  if (delFun_) delFun_();
}

}  // namespace dorvane
