/*
 * Draws a prop from a row panel of its own, placed inside the list's item panel. showPanel finds
 * the controls and adds the head once; commitData then refills them from the prop record whenever
 * the row's data changes.
 */
#include "application/view/ui/components/backpack/ItemListItemClass.h"

#include <cstdio>

#include "application/event/GameSignals.h"
#include "application/model/AppModelList.h"
#include "application/view/BottomManager.h"
#include "application/view/ui/common/CommonView.h"
#include "engine/data/Json.h"
#include "system/utils/tcontrol/UIMediator.h"

namespace dorvane {

ItemListItemClass::ItemListItemClass(pugi::xml_node panelXml) : BasicItemRenderer(panelXml) {}

ItemListItemClass::~ItemListItemClass() = default;

void ItemListItemClass::showPanel() {
  row_ = UIMediator::getInstance().instanceUIAs<TPanel>("prop_panel");
  if (!row_) {
    std::fprintf(stderr, "[backpack] layout lacks \"prop_panel\"\n");
    // Without the panel the row stays empty, and commitData checks row_ for this case.
    return;
  }
  itemPanel->addChild(row_);
  name_ = row_->sonDisplayAs<TText>("name_txt");
  num_ = row_->sonDisplayAs<TText>("num_txt");
  shop_ = row_->sonDisplayAs<TButton>("gotoshop_btn");
  if (num_) num_->isStop = true;
  head_ = std::make_shared<CommonView>();
  head_->setPosition(18, 28);
  row_->addChild(head_);
  if (shop_) conns_.push_back(shop_->triggeredSignal.add([this] { goToShop(); }));
}

ItemPtr ItemListItemClass::record() const {
  return AppModelList::getInstance().cdataModel().getItem(engine::readInt(data(), "propId"));
}

void ItemListItemClass::commitData() {
  const ItemPtr item = record();
  // row_ and head_ are set up together in showPanel, so testing row_ also covers the use of head_
  // below.
  if (!item || !row_) return;
  if (name_) name_->setText(item->propName);
  if (num_) num_->setText(std::to_string(item->num));
  head_->addHead(item->propIcon);
}

void ItemListItemClass::goToShop() {
  // The callback captures nothing, so it can run after this row has been disposed.
  BottomManager::getInstance().requestShop([] {
    GameSignals::scenesViewSignal.dispatch(Payload::named("scenes_package_view").with("data", kPropsTab));
  });
}

void ItemListItemClass::dispose() {
  // The shop slot holds a bare this, so it is disconnected before anything else goes.
  conns_.clear();
  if (head_) head_->dispose();
  BasicItemRenderer::dispose();
}

}  // namespace dorvane
