/*
 * Draws one activity icon in a list row and, when the activity's record is flagged, a dot that
 * swells and shrinks. commitData() clears the old icon and dot and builds both anew from the row's
 * data, so it can run any number of times on one row. The dot's life is tied to a frame listener
 * that calls pulse(), and removeDot() ends the two together.
 */
#include "application/view/ui/components/activity/GameActivityListItemClass.h"

#include "application/model/OpenServiceProxy.h"
#include "engine/display/Image.h"
#include "engine/event/Event.h"
#include "engine/ui/List.h"
#include "system/utils/tcontrol/UIMediator.h"

namespace dorvane {

GameActivityListItemClass::GameActivityListItemClass(pugi::xml_node xml) : BasicItemRenderer(xml) {}

void GameActivityListItemClass::showPanel() {
  if (auto* list = owner()) {
    // The list owns its rows, so a row can hand the proxy a weak hold on it.
    if (auto shared = std::dynamic_pointer_cast<engine::List>(list->shared_from_this()))
      OpenServiceProxy::getInstance().setListView(shared);
  }
}

// Gives 0 for data that is no object, lacks the key or holds something other than an integer;
// commitData() takes 0 as an empty row.
int GameActivityListItemClass::activityImg() const {
  const auto& d = data();
  return d.is_object() && d.contains("activityImg") && d["activityImg"].is_number_integer() ? d["activityImg"].get<int>()
                                                                                            : 0;
}

void GameActivityListItemClass::commitData() {
  if (icon_) {
    icon_->removeFromParent(true);
    icon_.reset();
  }
  removeDot();
  const int img = activityImg();
  if (img == 0) return;
  icon_ = UIMediator::getInstance().instanceUI("activityIcon" + std::to_string(img));
  // The icon's touches reach the row, which tells a tap from a drag along the bar.
  if (icon_) addChild(icon_);
  auto record = OpenServiceProxy::getInstance().getOpenId(img);
  if (!record || !record->isTrue) return;
  auto texture = UIMediator::getInstance().getTexture("n_Image", "GameActivity");
  if (!texture) return;
  auto dot = engine::Image::create(texture);
  dot->setName("n_Image");
  // A centred pivot makes the dot swell around its middle. It also shifts the placing below: in a
  // row 100 wide, a dot 20 wide has its centre at 80 and covers 70 to 90 at scale 1.
  dot->setPivotX(dot->width() / 2);
  dot->setPivotY(dot->height() / 2);
  const float rowWidth = itemPanel ? itemPanel->wwidth : (icon_ ? icon_->width() : 0);
  dot->setPosition(rowWidth - dot->width(), dot->height() / 2);
  dot->setTouchable(false);
  addChild(dot);
  dot_ = dot;
  step_ = kPulseStep;
  frames_ = dot_->addEventListener(engine::Event::ENTER_FRAME, [this](engine::Event&) { pulse(); });
}

// Moves the scale by 0.01 a frame between 1 and 1.5, about 50 frames each way. Clamping at both
// ends keeps rounding from carrying it past the range.
void GameActivityListItemClass::pulse() {
  if (!dot_) return;
  float s = dot_->scaleX() + step_;
  if (s >= kPulseMax) {
    s = kPulseMax;
    step_ = -kPulseStep;
  } else if (s <= 1) {
    s = 1;
    step_ = kPulseStep;
  }
  dot_->setScale(s);
}

void GameActivityListItemClass::removeDot() {
  // The listener holds a bare pointer to this row, so it must be cut before the dot or the row
  // goes.
  frames_.disconnect();
  if (dot_) {
    dot_->removeFromParent(true);
    dot_.reset();
  }
}

void GameActivityListItemClass::dispose() {
  removeDot();
  icon_.reset();
  BasicItemRenderer::dispose();
}

}  // namespace dorvane
