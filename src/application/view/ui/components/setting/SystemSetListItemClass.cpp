/*
 * Draws one settings row and carries out its tap. commitData fills the row from its record: icon,
 * fresh button, then either the player's head or the state of the switch that sid selects. A tap
 * arrives in tapRow, where a type 0 row stores its switch and calls the list's selectFun, while
 * other rows open the notice or send their name to settingViewSignal. Head images arrive through a
 * callback and are checked against headId_.
 */
#include "application/view/ui/components/setting/SystemSetListItemClass.h"

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "application/utils/sound/WispSound.h"
#include "application/view/ui/common/WidgetSupport.h"
#include "application/view/ui/components/login/EntryViewSupport.h"
#include "application/view/ui/components/notice/NoticeManager.h"
#include "engine/data/Json.h"
#include "system/utils/tcontrol/UIMediator.h"

namespace dorvane {

namespace {

constexpr int kAvatarRow = 1, kMusicRow = 2, kEffectsRow = 3, kShakeRow = 4;
constexpr const char* kNoticeRow = "notuce_scenes_view";

}  // namespace

SystemSetListItemClass::SystemSetListItemClass(pugi::xml_node panelXml) : BasicItemRenderer(panelXml) {}

void SystemSetListItemClass::showPanel() {
  EntryViewSupport ui{"setList"};
  if (auto bg = ui.needPart<engine::DisplayObject>("item_Scale9Image")) {
    bg->setName("item_Scale9Image");
    bg->setTouchable(false);
    itemPanel->addChildAt(bg, 0);
  }
}

int SystemSetListItemClass::sid() const { return engine::readInt(data(), "sid"); }

void SystemSetListItemClass::commitData() {
  if (!itemPanel) return;
  // Icon and button come first: the head is sized from icon_, and the switch rows set the state of
  // the new button_.
  showIcon();
  buildButton();
  if (head_) head_->removeFromParent(true);
  head_.reset();
  // Makes a head still loading for the former record fail the id check when it arrives.
  headId_ = 0;
  switch (sid()) {
    case kAvatarRow: {
      auto& user = AppModelList::getInstance().cdataModel().installUserObject();
      std::weak_ptr<SystemSetListItemClass> weak = std::static_pointer_cast<SystemSetListItemClass>(shared_from_this());
      // Each refresh of the player record (the avatar change's reply) shows the new head here.
      user.reBound = [weak] {
        if (auto self = weak.lock()) self->reloadHead();
      };
      reloadHead();
      break;
    }
    case kMusicRow:
      // isTrue stands for off: while background music is enabled the button gets false.
      if (button_) button_->setIsTrue(!WispSound::isPlayBgSound());
      break;
    case kEffectsRow:
      if (button_) button_->setIsTrue(!WispSound::isPlaySound());
      break;
    case kShakeRow:
      if (button_) button_->setIsTrue(!GameConfig::getInstance().isShakeScreen);
      break;
    default:
      break;
  }
}

void SystemSetListItemClass::showIcon() {
  auto texture = UIMediator::getInstance().getTexture(engine::readString(data(), "icon"), "setListUi");
  if (!texture) {
    // The icon is hidden, not dropped, so a later record can reuse it.
    if (icon_) icon_->setVisible(false);
    return;
  }
  if (!icon_) {
    icon_ = engine::Image::create(texture);
    icon_->setTouchable(false);
    itemPanel->addChild(icon_);
  } else {
    icon_->setTexture(texture);
    // Fits the image to the new texture, because the centring below reads its width and height.
    icon_->readjustSize();
  }
  icon_->setVisible(true);
  // A 100 by 100 icon goes to x 184 - 50 = 134 and y (145 - 100) / 2 = 22.5.
  icon_->setPosition(kIconX - icon_->width() / 2, (kRowHeight - icon_->height()) / 2);
}

void SystemSetListItemClass::buildButton() {
  // Cuts the old button's connection before that button is replaced. The handler holds a bare
  // this, which is also why dispose disconnects it.
  trigger_.disconnect();
  if (button_) button_->removeFromParent(true);
  EntryViewSupport ui{"setList"};
  button_ = ui.needPart<TButton>(engine::readString(data(), "btn"));
  if (!button_) return;
  itemPanel->addChild(button_);
  button_->setPosition(kButtonX - button_->width() / 2, (kRowHeight - button_->height()) / 2);
  trigger_ = button_->triggeredSignal.add([this] { tapRow(); });
}

void SystemSetListItemClass::reloadHead() {
  const auto& user = AppModelList::getInstance().cdataModel().userObject;
  if (!user || !icon_) return;
  const long long id = user->icon;
  headId_ = id;
  std::weak_ptr<SystemSetListItemClass> weak = std::static_pointer_cast<SystemSetListItemClass>(shared_from_this());
  // A missing image row shows no head.
  WidgetSupport::loadIcon(id, [weak, id](const auto& texture) {
    auto self = weak.lock();
    // If the avatar changed from 90000003 to 90000004 during loading, the first image finds
    // headId_ at 90000004 and is dropped.
    if (!self || self->headId_ != id || !texture || !self->icon_) return;
    // On a refresh the old head stays up until here, so the row shows no gap while the new one
    // loads.
    if (self->head_) self->head_->removeFromParent(true);
    auto head = engine::Image::create(texture);
    head->setName("head_Image");
    head->setTouchable(false);
    head->setWidth(self->icon_->width() - 6);
    head->setHeight(self->icon_->height() - 6);
    head->setPosition(self->icon_->x() + 3, self->icon_->y() + 3);
    // Inserted at the icon's index, so the head lies just under the icon, 3 points in on each
    // side.
    self->itemPanel->addChildAt(head, self->itemPanel->getChildIndex(self->icon_.get()));
    self->head_ = head;
  });
}

void SystemSetListItemClass::tapRow() {
  if (engine::readInt(data(), "type") == 0) {
    if (button_) button_->selectFun();
    // Read after the flip: with music on, isTrue goes from false to true, on becomes false and the
    // music is switched off.
    const bool on = button_ && !button_->isTrue();
    switch (sid()) {
      case kMusicRow: WispSound::setPlayBgSound(on); break;
      case kEffectsRow: WispSound::setPlaySound(on); break;
      case kShakeRow: GameConfig::getInstance().isShakeScreen = on; break;
      default: break;
    }
    // Called after the switch is stored, because the list saves by reading the switches back.
    if (selectFun) selectFun(sid());
    return;
  }
  const std::string name = engine::readString(data(), "name");
  if (name == kNoticeRow) {
    NoticeManager::getInstance().openShow();
    return;
  }
  GameSignals::settingViewSignal.dispatch(Payload::named(name));
}

void SystemSetListItemClass::dispose() {
  trigger_.disconnect();
  BasicItemRenderer::dispose();
}

}  // namespace dorvane
