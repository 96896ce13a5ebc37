/*
 * Builds a small card box when it is first added to a parent, fills in its picture when that has
 * loaded, and takes it apart once. The ADDED listener runs build, which makes the panel, connects
 * the tap and calls addHead. delPanel sets closed_ for good, and after that neither build nor a
 * late picture changes the box.
 */
#include "application/view/fight/PVE/components/FightEnemyCardContainer.h"

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "application/utils/asset/AssetTextureManager.h"
#include "engine/display/TouchEvent.h"
#include "engine/event/Event.h"
#include "system/utils/tcontrol/UIMediator.h"

namespace dorvane {

FightEnemyCardContainer::FightEnemyCardContainer(std::weak_ptr<FightSceneView> scene, CardPtr card)
    : cardInfo(std::move(card)), scene_(std::move(scene)) {
  setName("FightEnemyCardContainer");
  added_ = addEventListener(engine::Event::ADDED, [this](engine::Event& e) {
    // An ADDED event aimed at another object is passed over. The listener goes before build runs,
    // so adding the box again does not build it twice.
    if (e.target() != this) return;
    added_.disconnect();
    build();
  });
}

FightEnemyCardContainer::~FightEnemyCardContainer() { delPanel(); }

void FightEnemyCardContainer::build() {
  if (closed_) return;
  boxPanel = UIMediator::getInstance().instanceUIAs<TPanel>("fEnemyHeadBox_panel");
  if (!boxPanel) return;
  boxPanel->setPosition(0, 0);
  addChild(boxPanel);
  fEnemyHead_panel = boxPanel->sonDisplayAs<TPanel>("fEnemyHead_panel");
  // A raw pointer, because a shared one inside the panel's own listener would keep the panel
  // alive.
  engine::DisplayObject* box = boxPanel.get();
  tap_ = boxPanel->addEventListener(engine::Event::TOUCH, [this, box](engine::Event& e) {
    const auto* touch = static_cast<engine::TouchEvent&>(e).getTouch(box, engine::TouchPhase::Ended);
    if (touch && box->hitTest(touch->getLocation(*box))) showDetail();
  });
  addHead();
}

void FightEnemyCardContainer::addHead() {
  if (!cardInfo || !fEnemyHead_panel) return;
  auto row = GameConfig::getInstance().getImgObj(cardInfo->cardIconidS);
  if (!row) return;
  // The load may finish after the box is gone, so the callback holds it weakly.
  std::weak_ptr<FightEnemyCardContainer> weak = std::static_pointer_cast<FightEnemyCardContainer>(shared_from_this());
  AssetTextureManager::getInstance().loadTexture(*row, [weak](const AssetTextureManager::LoadedAsset& asset) {
    auto self = weak.lock();
    if (!self || self->closed_ || !asset.texture || !self->fEnemyHead_panel) return;
    // A second addHead replaces the picture instead of stacking another on it.
    if (self->picture) self->picture->removeFromParent(true);
    self->picture = engine::Image::create(asset.texture);
    self->picture->setWidth(static_cast<float>(self->fEnemyHead_panel->wwidth));
    self->picture->setHeight(static_cast<float>(self->fEnemyHead_panel->hheight));
    self->fEnemyHead_panel->addChild(self->picture);
  });
}

void FightEnemyCardContainer::showDetail() {
  if (!cardInfo) return;
  GameSignals::popupViewSignal.dispatch(
      Payload::named("popup_card_info_view").withAny("data", Payload().withAny("data", cardInfo).with("scenes", 0)));
}

// The destructor comes here too, so closed_ makes the second run do nothing.
void FightEnemyCardContainer::delPanel() {
  if (closed_) return;
  closed_ = true;
  added_.disconnect();
  tap_.disconnect();
  if (!fEnemyHead_panel) return;
  if (picture) picture->removeFromParent(true);
  picture.reset();
  fEnemyHead_panel->removeChildren(0, -1, true);
}

}  // namespace dorvane
