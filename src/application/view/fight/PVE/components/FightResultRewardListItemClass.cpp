/*
 * Turns one reward entry into a small picture and answers taps on it. New data first blanks the
 * picture, then looks the record up by type and id and asks for its icon. The icon comes back
 * through a callback, which compares generation_ with the number it was started under before it
 * touches the image. Touches run through tap_, which tells the press from the release, and the
 * record found for the data decides which detail opens.
 */
#include "application/view/fight/PVE/components/FightResultRewardListItemClass.h"

#include "application/GameConfig.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "application/view/ui/common/WidgetSupport.h"
#include "engine/data/Json.h"
#include "engine/display/TouchEvent.h"
#include "engine/event/Event.h"
#include "engine/ui/List.h"

namespace dorvane {

FightResultRewardListItemClass::FightResultRewardListItemClass(pugi::xml_node panelXml) : BasicItemRenderer(panelXml) {
  touch_ = addEventListener(engine::Event::TOUCH, [this](engine::Event& e) { onTouch(e); });
}

FightResultRewardListItemClass::~FightResultRewardListItemClass() = default;

void FightResultRewardListItemClass::showPanel() {
  auto slot = itemPanel->sonDisplayAs<TPanel>("rewardImg_panel");
  if (!slot) return;
  slot->setTouchable(false);
  image_ = engine::Image::create(WidgetSupport::emptyTexture());
  image_->setWidth(slot->wwidth);
  image_->setHeight(slot->hheight);
  slot->addChildAt(image_, 0);
}

void FightResultRewardListItemClass::commitData() {
  // Raised before the early return below, so an icon still on its way for the former data is
  // dropped even when the new data matches no record.
  ++generation_;
  record_.reset();
  if (image_) image_->setTexture(WidgetSupport::emptyTexture());
  const int type = engine::readInt(data(), "type");
  const double id = engine::readDouble(data(), "id");
  const CDataModel& model = AppModelList::getInstance().cdataModel();
  long long icon = 0;
  if (type == 1) {
    if (auto card = model.getCard(id)) {
      icon = card->cardIconidS;
      record_ = card;
    }
  } else if (type == 2) {
    if (auto equip = model.getEquip(id)) {
      icon = equip->equipIconidS;
      record_ = equip;
    }
  }
  if (!record_ || !image_) return;
  std::weak_ptr<engine::Image> weak = image_;
  const int generation = generation_;
  auto self = std::static_pointer_cast<FightResultRewardListItemClass>(shared_from_this());
  std::weak_ptr<FightResultRewardListItemClass> row = self;
  // The callback holds weak pointers, so a pending load does not keep the row or its picture
  // alive.
  WidgetSupport::loadIcon(icon, [weak, row, generation](const WidgetSupport::TexturePtr& texture) {
    auto image = weak.lock();
    auto owner = row.lock();
    if (!image || !owner || owner->generation_ != generation) return;
    // The size is read before the texture changes and put back after it, so the picture keeps the
    // slot's size whatever the icon measures.
    const float w = image->width(), h = image->height();
    image->setTexture(texture);
    image->setWidth(w);
    image->setHeight(h);
  });
}

void FightResultRewardListItemClass::onTouch(engine::Event& e) {
  const engine::RowTap::Step step = tap_.step(e, this);
  if (step == engine::RowTap::Step::Down) {
    hasScrolled = false;
    return;
  }
  if (step != engine::RowTap::Step::Up) return;
  // Selecting and opening have separate tests: hasScrolled blocks the selection, the finger's
  // travel blocks the detail.
  if (auto list = owner(); list && !hasScrolled && list->selectedIndex() != index()) list->setSelectedIndex(index());
  if (tap_.travel() > static_cast<float>(GameConfig::getInstance().movieNum)) return;
  openDetail();
}

void FightResultRewardListItemClass::openDetail() {
  // With no record both casts give null and nothing opens.
  if (auto card = std::dynamic_pointer_cast<CardObject>(record_)) WidgetSupport::openCardDetail(card);
  else if (auto equip = std::dynamic_pointer_cast<EquipObject>(record_)) WidgetSupport::openEquipDetail(equip);
}

void FightResultRewardListItemClass::dispose() {
  touch_.disconnect();
  // An icon that arrives after this point finds another number and leaves the disposed row alone.
  ++generation_;
  BasicItemRenderer::dispose();
}

}  // namespace dorvane
