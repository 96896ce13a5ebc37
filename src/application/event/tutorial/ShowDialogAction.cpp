#include "application/event/tutorial/ShowDialogAction.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "application/GameConfig.h"
#include "application/event/tutorial/MaskGraphics.h"
#include "application/event/tutorial/TutorialEventManager.h"
#include "application/utils/TextList.h"
#include "application/utils/asset/AssetTextureManager.h"
#include "application/view/ui/components/tutorial/TutorialView.h"
#include "engine/display/TouchEvent.h"
#include "system/utils/tcontrol/TPanel.h"
#include "system/utils/tcontrol/TText.h"

namespace dorvane {

void ShowDialogAction::onExecute() {
  auto view = overlay();
  if (!view || !isNamed("ShowDialogAction")) return finish();
  const std::string speakerText = actionXML_.attribute("speaker").as_string();
  const std::string box = actionXML_.attribute("DialogBox").as_string();
  word = actionXML_.text().as_string();
  if (!speakerText.empty() && !box.empty()) {
    loadPortrait(speakerText);
    view->setDialogText(word);
    if (view->NPCName_txt()) view->NPCName_txt()->setText(TutorialView::kSpeakerName);
    if (view->tutorialWord_panel()) view->tutorialWord_panel()->setVisible(true);
    view->narratorMC()->setVisible(true);
    dialogShown_ = true;
  }
  if (auto panel = view->tutorialWord_panel())
    panel->setY(static_cast<float>(GameConfig::getInstance().stageFullHeight) - panel->height());
  isSkip = actionXML_.attribute("isSkip").as_int(0);
  if (isSkip != 1) return finish();
  // Without a dialog or a mask there would be nothing to tap: the line is skipped, not waited on.
  const auto& mask = view->maskMC();
  if (!dialogShown_ && !(mask->visible() && mask->numChildren() > 0)) {
    std::fprintf(stderr, "[tutorial] a dialog of tutorial %d has nothing to tap; it goes on\n", view->tutorialID);
    return finish();
  }
  listenForTap();
}

void ShowDialogAction::loadPortrait(const std::string& speakerText) {
  const auto fields = TextList::split(speakerText, ",");
  if (fields.size() < 4) return;
  auto row = config().getImgObj(std::strtoll(fields[0].c_str(), nullptr, 10));
  if (!row) return;
  std::weak_ptr<bool> alive = alive_;
  AssetTextureManager::getInstance().loadTexture(
      *row,
      [this, alive](const AssetTextureManager::LoadedAsset& loaded) {
        if (alive.expired() || !loaded.texture) return;
        showPortrait(loaded.texture);
      },
      1);
}

void ShowDialogAction::showPortrait(const std::shared_ptr<engine::Texture>& texture) {
  auto view = overlay();
  if (!view) return;
  const auto& narrator = view->narratorMC();
  narratorImg_ = engine::Image::create(texture);
  narratorImg_->setName("narratorImg");
  narratorImg_->setPivotX(narratorImg_->width() / 2);
  narratorImg_->setPivotY(narratorImg_->height() / 2);
  narrator->addChild(narratorImg_);
  // Mirrored, so the speaker faces the screen.
  narratorImg_->setScaleX(-kPortraitScale);
  narratorImg_->setScaleY(kPortraitScale);
  narratorImg_->setPosition(kPortraitX, kPortraitY);
  narrator->setY(static_cast<float>(config().stageFullHeight) - narrator->height());
  keepClearOfNextTap();
}

std::optional<engine::Rectangle> ShowDialogAction::nextTapTarget() const {
  auto view = overlay();
  if (!view) return std::nullopt;
  if (const auto& arrow = view->tutorialArrow_panel(); arrow && arrow->visible() && arrow->parent()) {
    const engine::Rectangle r = arrow->getBounds(view.get());
    if (r.width > 0) return r;
  }
  // The next step is the one with the next higher id, as the overlay steps on.
  pugi::xml_node next;
  for (pugi::xml_node step : view->tutorialInfo.children("step")) {
    const int id = step.attribute("id").as_int(0);
    if (id > view->stepID && (!next || id < next.attribute("id").as_int(0))) next = step;
  }
  for (pugi::xml_node action : next.children("action")) {
    if (std::string(action.attribute("name").as_string()) != "ShowMaskAction") continue;
    const int type = action.attribute("type").as_int(0);
    if (type != 3 && type != 4) continue;
    // The first entry is the hole the player's touch goes through.
    for (const auto& entry : TextList::split(action.attribute("centerOnPt").as_string(), ";"))
      if (auto hole = entry.empty() ? std::nullopt : MaskGraphics::holeOf(entry))
        return view->maskMC()->getTransformationMatrix(view.get()).transformRect(hole->rect);
  }
  return std::nullopt;
}

void ShowDialogAction::keepClearOfNextTap() {
  // The speaker must not stand over what the player is to tap next: the portrait moves to the
  // other side of the screen, facing inwards; where neither side has room for it whole, it stands
  // smaller, on the same foot line, on the side with more room.
  auto view = overlay();
  if (!narratorImg_ || !view) return;
  const auto target = nextTapTarget();
  if (!target || target->width <= 0) return;
  auto overlaps = [](const engine::Rectangle& a, const engine::Rectangle& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
  };
  const auto& narrator = view->narratorMC();
  // The overlay's points in the narrator layer, which the overlay scales to the device.
  auto inNarrator = [&](float x, float y) { return narrator->globalToLocal(view->localToGlobal({x, y})); };
  const auto placed = [&] { return narratorImg_->getBounds(view.get()); };
  const engine::Rectangle before = placed();
  if (!overlaps(before, *target)) return;
  const float screenW = static_cast<float>(config().stageFullWidth);
  narratorImg_->setScaleX(kPortraitScale);
  narratorImg_->setX(inNarrator(screenW, 0).x - kPortraitX);
  if (!overlaps(placed(), *target)) return;

  const float leftRoom = target->x, rightRoom = screenW - (target->x + target->width);
  const bool left = leftRoom >= rightRoom;
  const float room = std::max(leftRoom, rightRoom) - 2 * kPortraitMargin;
  if (room < before.width * kSmallestShare) {
    // No room beside the target for a portrait one can still make out: it stays where it stood.
    narratorImg_->setScaleX(-kPortraitScale);
    narratorImg_->setX(kPortraitX);
    return;
  }
  const float scale = kPortraitScale * std::min(1.0f, room / before.width);
  narratorImg_->setScaleX(left ? -scale : scale);
  narratorImg_->setScaleY(scale);
  const float centre = left ? leftRoom / 2 : target->x + target->width + rightRoom / 2;
  const float foot = before.y + before.height;
  const engine::Point at = inNarrator(centre, foot - placed().height / 2);
  narratorImg_->setPosition(at.x, at.y);
}

void ShowDialogAction::listenForTap() {
  auto view = overlay();
  const engine::DisplayObjectPtr parts[] = {view->maskMC(), view->narratorMC(), view->tutorialWord_panel()};
  for (const auto& part : parts) {
    if (!part) continue;
    engine::DisplayObject* target = part.get();
    taps_.push_back(part->addEventListener(engine::Event::TOUCH, [target](engine::Event& e) {
      auto* touches = dynamic_cast<engine::TouchEvent*>(&e);
      if (touches && touches->getTouch(target, engine::TouchPhase::Ended))
        TutorialEventManager::getInstance().ShowDialogActionCallback();
    }));
  }
}

void ShowDialogAction::onCommandComplete() {
  if (isSkip == 1) finish();
}

void ShowDialogAction::delAction() {
  alive_.reset();
  taps_.clear();
  if (narratorImg_) {
    narratorImg_->removeFromParent(true);
    narratorImg_.reset();
  }
}

}  // namespace dorvane
