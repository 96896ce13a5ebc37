/*
 * Puts a mask over the screen for a tutorial step and, on request, an arrow at its hole. onExecute
 * picks the pieces by the action's type, hangs them on the overlay's mask layer and completes at
 * once, so they stay up after the action has finished. buildPicture leaves the target rectangle in
 * maskRect_, which showArrow needs. delAction takes everything down again.
 */
#include "application/event/tutorial/ShowMaskAction.h"

#include "application/GameConfig.h"
#include "application/event/tutorial/MaskGraphics.h"
#include "application/utils/TextList.h"
#include "application/utils/asset/BasisAssetsManager.h"
#include "application/view/ui/components/tutorial/TutorialView.h"
#include "engine/anim/Juggler.h"
#include "engine/anim/TweenEngine.h"
#include "engine/display/DisplayTweens.h"
#include "system/utils/tcontrol/TPanel.h"
#include "system/utils/tcontrol/UIMediator.h"

namespace dorvane {

namespace {

// The hole entries; empty pieces ("a;;b", a trailing ";") are none.
std::vector<std::string> entriesOf(const std::string& text) {
  std::vector<std::string> out;
  for (auto& piece : TextList::split(text, ";"))
    if (!piece.empty()) out.push_back(std::move(piece));
  return out;
}

std::shared_ptr<engine::Quad> invisibleQuad(float x, float y, float w, float h) {
  auto q = engine::Quad::create(w, h, ShowMaskAction::kShieldColor);
  q->setAlpha(0.0f);
  q->setPosition(x, y);
  return q;
}

}  // namespace

void ShowMaskAction::onExecute() {
  auto view = overlay();
  if (view && isNamed("ShowMaskAction")) {
    const GameConfig& c = GameConfig::getInstance();
    const float fullW = static_cast<float>(c.stageFullWidth), fullH = static_cast<float>(c.stageFullHeight);
    maskMC_ = view->maskMC();
    // Both containers are made for every type, but reach the mask layer only where a branch below
    // or buildPicture adds them.
    maskedmc_ = engine::Sprite::create();
    maskedmc_->setName("maskedmc");
    maskbtmc_ = engine::Sprite::create();
    maskbtmc_->setName("maskbtmc");
    const auto entries = entriesOf(actionXML_.attribute("centerOnPt").as_string());
    switch (actionXML_.attribute("type").as_int(0)) {
      case 1:
      case 2:
        quad_ = engine::Quad::create(fullW, fullH, kDimColor);
        quad_->setAlpha(kDimAlpha);
        quad_->setName("maskQuad");
        maskMC_->addChild(quad_);
        break;
      case 3:
        if (!entries.empty()) {
          maskMC_->addChild(maskedmc_);
          // Only the first entry is left open to touches, while the arrow goes to the last
          // well-formed one.
          buildShield(entries.front());
          // Not touchable, because the picture covers the whole screen, the hole included, and
          // would otherwise take the touch meant for what lies beneath.
          buildPicture(entries, false);
        }
        break;
      case 4:
        quad_ = engine::Quad::create(static_cast<float>(c.stageWidth), static_cast<float>(c.stageHeight), 0x000000);
        quad_->setAlpha(0.0f);
        quad_->setName("maskQuad");
        maskMC_->addChild(quad_);
        if (!entries.empty()) buildPicture(entries, true);
        break;
      default: break;
    }
    maskMC_->setVisible(true);
    // maskRect_ is filled by buildPicture, so without a well-formed entry there is no place for an
    // arrow and none is shown.
    if (actionXML_.attribute("isArrow").as_int(0) == 1 && maskRect_) showArrow();
  }
  finish();
}

void ShowMaskAction::buildShield(const std::string& entry) {
  const GameConfig& c = GameConfig::getInstance();
  const float fullW = static_cast<float>(c.stageFullWidth), fullH = static_cast<float>(c.stageFullHeight);
  const auto hole = MaskGraphics::holeOf(entry);
  // A malformed entry counts as an empty rectangle at 0,0: the bottom and right bands then cover
  // the whole screen and no opening is left.
  const engine::Rectangle r = hole ? hole->rect : engine::Rectangle{};
  // Four bands around the hole; they overlap at the corners and leave the hole empty.
  if (r.y > 0) maskedmc_->addChild(invisibleQuad(0, 0, fullW, r.y));
  // Each band is added only if it has some extent. On a 1000 by 800 screen, a hole at 100,200
  // sized 300 by 100 gives a left band 100 wide, a top band 200 high, a bottom band from y 300 and
  // a right band from x 400.
  if (r.x > 0) maskedmc_->addChild(invisibleQuad(0, 0, r.x, fullH));
  if (r.bottom() < fullH) maskedmc_->addChild(invisibleQuad(0, r.bottom(), fullW, fullH - r.bottom()));
  if (r.right() < fullW) maskedmc_->addChild(invisibleQuad(r.right(), 0, fullW - r.right(), fullH));
}

void ShowMaskAction::buildPicture(const std::vector<std::string>& entries, bool touchable) {
  auto data = MaskGraphics().getBitmapData(entries);
  if (!data) return;
  maskBmp_ = data->bmp;
  maskRect_ = data->rect;
  maskbtmc_->addChild(maskBmp_);
  maskbtmc_->setTouchable(touchable);
  maskMC_->addChild(maskbtmc_);
}

// Requires maskRect_ to be set, as it is read unchecked below; onExecute tests it before calling.
void ShowMaskAction::showArrow() {
  auto view = overlay();
  auto panel = view ? view->tutorialArrow_panel() : nullptr;
  if (!panel) return;
  tutorialArrow_Image_ = panel->sonDisplay("tutorialArrow_Image");
  // The glow is optional: without the asset manager or the clip, the arrow still pulses and is
  // placed.
  if (BasisAssetsManager* assets = UIMediator::getInstance().assets())
    guang_mc_ = assets->getFrameClip("nowActivity", "guang_panel", kGlowFps);
  if (guang_mc_) {
    guang_mc_->setName("guang_mc");
    guang_mc_->setTouchable(false);
    panel->addChild(guang_mc_);
    guang_mc_->setPivotX(-1);
    guang_mc_->setPivotY(1);
    // Shifted back by half its size, so the glow surrounds the panel's origin, the point placed on
    // the hole.
    guang_mc_->setPosition(-guang_mc_->width() / 2, -guang_mc_->height() / 2);
    engine::Juggler::getInstance().add(guang_mc_);
    guang_mc_->play();
    // The glow lies below the arrow.
    if (tutorialArrow_Image_ && tutorialArrow_Image_->parent() == panel.get())
      panel->swapChildren(guang_mc_.get(), tutorialArrow_Image_.get());
  }
  if (tutorialArrow_Image_) {
    engine::TweenOptions pulse;
    pulse.repeatCount = 0;
    pulse.reverse = true;
    engine::TweenEngine::getInstance().to(tutorialArrow_Image_.get(), kPulseSeconds,
                                          engine::tweens::scale(tutorialArrow_Image_, kPulseScale), pulse);
    // Remembered so that delAction ends the tween only if this action started it.
    pulsing_ = true;
  }
  // The panel's origin goes to the centre of the hole: x 100 and width 60 give 130.
  panel->setPosition(maskRect_->x + maskRect_->width / 2, maskRect_->y + maskRect_->height / 2);
  panel->setVisible(true);
}

// Handles an action that built only some of the pieces, or none, since each pointer is tested;
// clearing them makes a repeated call harmless.
void ShowMaskAction::delAction() {
  const engine::DisplayObjectPtr parts[] = {quad_, maskBmp_, maskedmc_, maskbtmc_};
  for (const auto& part : parts)
    if (part) part->removeFromParent(true);
  quad_.reset();
  maskBmp_.reset();
  maskedmc_.reset();
  maskbtmc_.reset();
  if (guang_mc_) {
    guang_mc_->stop();
    // Taken off the juggler as well as the panel, since add registered the clip there separately.
    engine::Juggler::getInstance().remove(guang_mc_);
    guang_mc_->removeFromParent(true);
    guang_mc_.reset();
  }
  if (tutorialArrow_Image_) {
    if (pulsing_) engine::TweenEngine::getInstance().killTweensOf(tutorialArrow_Image_.get());
    // The image belongs to the panel and stays in it, so its size is restored for the next use.
    // The tween has to be stopped first, or it could change the scale again.
    tutorialArrow_Image_->setScale(1.0f);
    tutorialArrow_Image_.reset();
  }
  pulsing_ = false;
}

}  // namespace dorvane
