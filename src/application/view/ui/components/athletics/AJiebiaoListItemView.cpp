#include "application/view/ui/components/athletics/AJiebiaoListItemView.h"

#include <cstdio>

#include "application/model/BiaoProxy.h"
#include "engine/data/Json.h"
#include "engine/ui/List.h"
#include "system/manager/SysTimeEventManager.h"
#include "system/utils/tools/DateTools.h"

namespace dorvane {

namespace {

void show(const TTextPtr& text, const std::string& value) {
  if (text) text->engine::Label::setText(value);
}

}  // namespace

AJiebiaoListItemView::AJiebiaoListItemView(pugi::xml_node panelXml) : BasicItemRenderer(panelXml) {}

AJiebiaoListItemView::~AJiebiaoListItemView() { stopCountdown(); }

void AJiebiaoListItemView::showPanel() {
  pitchup_ = itemPanel->sonDisplayAs<TImage>("pitchup_Image");
  name_ = itemPanel->sonDisplayAs<TText>("name_txt");
  type_ = itemPanel->sonDisplayAs<TText>("type_txt");
  robbed_ = itemPanel->sonDisplayAs<TText>("robbed_txt");
  time_ = itemPanel->sonDisplayAs<TText>("time_txt");
  income_ = itemPanel->sonDisplayAs<TText>("income_txt");
  if (!pitchup_ || !name_ || !type_ || !robbed_ || !time_ || !income_)
    std::fprintf(stderr, "[escort] a raid row template lacks a control\n");
  if (pitchup_) pitchup_->setVisible(highlighted());
}

void AJiebiaoListItemView::commitData() {
  if (pitchup_) pitchup_->setVisible(highlighted());
  const nlohmann::json& d = data();
  if (!itemPanel || !d.is_object() || !d.contains("cart")) return;
  const auto& carts = BiaoProxy::getInstance().jiebiaoArr;
  const int i = engine::readInt(d, "cart", -1);
  if (!carts || i < 0 || static_cast<std::size_t>(i) >= carts->size() || !(*carts)[static_cast<std::size_t>(i)]) return;
  cart_ = (*carts)[static_cast<std::size_t>(i)];
  show(name_, cart_->name);
  show(type_, cart_->expressName);
  show(robbed_, std::to_string(cart_->robNum));
  show(income_, cart_->expressDesc);
  // A row never holds two callbacks: a row filled again restarts from the record's time.
  stopCountdown();
  countdown_ = cart_->time;
  if (countdown_ > 0) {
    SysTimeEventManager::getInstance().addFunction(this, [this](double) { tick(); });
    ticking_ = true;
    tick();
  } else {
    show(time_, kDoneText);
  }
}

void AJiebiaoListItemView::tick() {
  show(time_, DateTools::getHourMinutesTime(static_cast<double>(countdown_) * 1000, true, false));
  --countdown_;
  if (countdown_ > 0) return;
  // The last second is never shown: the cart has arrived and can no longer be raided.
  countdown_ = 0;
  show(time_, kDoneText);
  if (cart_) cart_->time = 0;
  stopCountdown();
}

void AJiebiaoListItemView::stopCountdown() {
  if (!ticking_) return;
  ticking_ = false;
  SysTimeEventManager::getInstance().delFunction(this);
}

void AJiebiaoListItemView::owner_changeHandler() {
  if (pitchup_) pitchup_->setVisible(highlighted());
}

bool AJiebiaoListItemView::highlighted() const {
  return owner() && index() >= 0 && owner()->selectedIndex() == index();
}

TTextPtr AJiebiaoListItemView::text(const std::string& name) const {
  return itemPanel ? itemPanel->sonDisplayAs<TText>(name) : nullptr;
}

}  // namespace dorvane
