#include "application/event/tutorial/ShowDialogAction.h"

#include <cstdio>
#include <cstdlib>

#include "application/GameConfig.h"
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
  keepClearOfArrow();
}

void ShowDialogAction::keepClearOfArrow() {
  // The speaker must not stand over what the player is to tap next: when the arrow points into
  // the portrait's place, the portrait moves to the other side of the screen, facing inwards.
  auto view = overlay();
  const auto arrow = view ? view->tutorialArrow_panel() : nullptr;
  if (!narratorImg_ || !arrow || !arrow->visible() || !arrow->parent()) return;
  auto overlaps = [](const engine::Rectangle& a, const engine::Rectangle& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
  };
  const engine::Rectangle target = arrow->getBounds(nullptr);
  if (target.width <= 0 || !overlaps(narratorImg_->getBounds(nullptr), target)) return;
  narratorImg_->setScaleX(kPortraitScale);
  narratorImg_->setX(static_cast<float>(config().stageFullWidth) - kPortraitX);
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
