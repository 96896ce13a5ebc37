/*
 * Builds its panel the first time it is put on the stage and turns a finished touch on one
 * sub-panel into a request for the login view. The request goes out as a signal, so this view
 * neither opens the login view nor closes itself. delPanel ends its life for good: once closed_ is
 * set, it is not built again.
 */
#include "application/view/ui/components/login/LoginInitPopuoView.h"

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "engine/display/Quad.h"
#include "engine/display/TouchEvent.h"
#include "engine/event/Event.h"

namespace dorvane {

LoginInitPopuoView::LoginInitPopuoView(std::function<void()> closeFun)
    : BaseMediator("LoginInitPopuoView"), closeFun_(std::move(closeFun)) {
  setName("LoginInitPopuoView");
  added_ = addEventListener(engine::Event::ADDED_TO_STAGE, [this](engine::Event& e) {
    // Only the view's own arrival on the stage counts, and only once.
    if (e.target() != this || built_ || closed_) return;
    build();
  });
}

void LoginInitPopuoView::build() {
  built_ = true;
  added_.disconnect();
  panel_ = ui_.needPart<TPanel>("loginInit_panel");
  if (!panel_) return;
  addChild(panel_);
  // Centred on the design screen, unscaled.
  const GameConfig& c = GameConfig::getInstance();
  panel_->setPosition((c.stageWidth - panel_->wwidth) / 2, (c.stageHeight - panel_->hheight) / 2);
  // These three results are dropped on purpose of the lookup alone: a missing control is still
  // reported and listed in missingControls.
  ui_.need<engine::DisplayObject>(panel_, "gotoGame_btn");
  ui_.need<engine::DisplayObject>(panel_, "select_panel");
  ui_.need<engine::DisplayObject>(panel_, "content_txt");
  if (auto relogin = ui_.need<TPanel>(panel_, "rechangeAndLogin_panel")) {
    // Its picture takes no touches: a clear quad over the panel does.
    auto hitArea = engine::Quad::create(relogin->wwidth, relogin->hheight);
    hitArea->setAlpha(0);
    relogin->addChildAt(hitArea, 0);
    // A bare pointer, because the listener is stored on this same panel and a shared one would
    // keep the panel alive through itself.
    TPanel* target = relogin.get();
    conns_.push_back(relogin->addEventListener(engine::Event::TOUCH, [this, target](engine::Event& e) {
      auto* touch = dynamic_cast<engine::TouchEvent*>(&e);
      if (touch && touch->getTouch(target, engine::TouchPhase::Ended)) backToLogin();
    }));
  }
}

void LoginInitPopuoView::delPanel() {
  if (closed_) return;
  closed_ = true;
  // The listeners hold a bare this, so they go before the children are removed.
  conns_.clear();
  added_.disconnect();
  removeChildren(0, -1, true);
  panel_.reset();
}

void LoginInitPopuoView::backToLogin() {
  GameSignals::loginViewSignal.dispatch(Payload::named("login_scenes_login_view"));
}

}  // namespace dorvane
