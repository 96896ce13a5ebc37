/*
 * Draws one help topic as its picture panel and turns a nearly still touch on it into a request
 * for the topic's text. commitData swaps the picture when the row gets another topic. onTouch
 * keeps the start height from press to release, and touchEnded decides by the vertical distance
 * whether to send the record on through settingViewSignal.
 */
#include "application/view/ui/components/setting/HelpListItemClass.h"

#include <cmath>

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "application/view/ui/components/login/EntryViewSupport.h"
#include "engine/data/Json.h"
#include "engine/display/Quad.h"
#include "engine/display/TouchEvent.h"
#include "engine/event/Event.h"

namespace dorvane {

HelpListItemClass::HelpListItemClass(pugi::xml_node panelXml) : BasicItemRenderer(panelXml) {
  touch_ = addEventListener(engine::Event::TOUCH, [this](engine::Event& e) { onTouch(e); });
}

void HelpListItemClass::showPanel() {
  // An unseen quad of the row's full size at the bottom, so that gaps around the picture take
  // touches too.
  auto hitArea = engine::Quad::create(itemPanel->wwidth, itemPanel->hheight);
  hitArea->setAlpha(0);
  itemPanel->addChildAt(hitArea, 0);
}

void HelpListItemClass::commitData() {
  if (!itemPanel) return;
  const std::string uiName = engine::readString(data(), "uiName");
  // The same topic keeps its panel, but a lookup that found no panel last time is tried again.
  if (uiName == shown_ && topic_) return;
  if (topic_) topic_->removeFromParent(true);
  topic_.reset();
  shown_ = uiName;
  EntryViewSupport ui{"helpList"};
  topic_ = ui.needPart<TPanel>(uiName);
  if (!topic_) return;
  topic_->setTouchable(false);
  itemPanel->addChild(topic_);
}

void HelpListItemClass::onTouch(engine::Event& e) {
  auto* touches = dynamic_cast<engine::TouchEvent*>(&e);
  if (!touches) return;
  if (const auto* began = touches->getTouch(this, engine::TouchPhase::Began)) {
    down_ = true;
    hasScrolled = false;
    moveStart_ = began->globalY;
    return;
  }
  const auto* ended = touches->getTouch(this, engine::TouchPhase::Ended);
  // A release counts once, and only after a press that this row saw.
  if (!ended || !down_) return;
  down_ = false;
  touchEnded(ended->globalY - moveStart_);
}

void HelpListItemClass::touchEnded(float dy) {
  // Selection has no look of its own; a finger that moved less than the threshold still opens the
  // topic after the list scrolled under it.
  if (std::fabs(dy) >= static_cast<float>(GameConfig::getInstance().movieNum)) return;
  // With a threshold of 10, moves of 9.5 or -9.5 get here, while 10 or -12 do not.
  GameSignals::settingViewSignal.dispatch(Payload::named("help_context_scenes_view").with("help", data()));
}

void HelpListItemClass::dispose() {
  touch_.disconnect();
  if (topic_) topic_->removeFromParent(true);
  topic_.reset();
  BasicItemRenderer::dispose();
}

}  // namespace dorvane
