#include "application/view/ui/components/athletics/ATuoBiaoListItemView.h"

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

ATuoBiaoListItemView::ATuoBiaoListItemView(pugi::xml_node panelXml) : BasicItemRenderer(panelXml) {}

ATuoBiaoListItemView::~ATuoBiaoListItemView() { stopCountdown(); }

std::string ATuoBiaoListItemView::clockText(int seconds) {
  return DateTools::getHourMinutesTime(static_cast<double>(seconds) * 1000, true, false);
}

void ATuoBiaoListItemView::showPanel() {
  pitchup_ = itemPanel->sonDisplayAs<TImage>("pitchup_Image");
  name_ = itemPanel->sonDisplayAs<TText>("name_txt");
  type_ = itemPanel->sonDisplayAs<TText>("type_txt");
  robbed_ = itemPanel->sonDisplayAs<TText>("robbed_txt");
  time_ = itemPanel->sonDisplayAs<TText>("time_txt");
  income1_ = itemPanel->sonDisplayAs<TText>("income1_txt");
  income2_ = itemPanel->sonDisplayAs<TText>("income2_txt");
  income3_ = itemPanel->sonDisplayAs<TText>("income3_txt");
  if (!pitchup_ || !name_ || !type_ || !robbed_ || !time_ || !income1_ || !income2_ || !income3_)
    std::fprintf(stderr, "[escort] a cart row template lacks a control\n");
  if (pitchup_) pitchup_->setVisible(highlighted());
}

void ATuoBiaoListItemView::commitData() {
  if (pitchup_) pitchup_->setVisible(highlighted());
  const nlohmann::json& d = data();
  if (!itemPanel || !d.is_object() || !d.contains("cart")) return;
  const auto& carts = BiaoProxy::getInstance().tuobiaoArr;
  const int i = engine::readInt(d, "cart", -1);
  if (!carts || i < 0 || static_cast<std::size_t>(i) >= carts->size() || !(*carts)[static_cast<std::size_t>(i)]) return;
  cart_ = (*carts)[static_cast<std::size_t>(i)];
  for (const TTextPtr& t : {income1_, income2_, income3_, time_}) show(t, "");
  show(name_, cart_->name);
  show(type_, cart_->expressName);
  show(robbed_, std::to_string(cart_->robNum));
  if (cart_->descSub.empty()) {
    show(income1_, cart_->expressDesc);
  } else {
    show(income2_, cart_->expressDesc);
    show(income3_, cart_->descSub);
  }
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

void ATuoBiaoListItemView::tick() {
  show(time_, clockText(countdown_));
  --countdown_;
  if (countdown_ > 0) return;
  countdown_ = 0;
  show(time_, kDoneText);
  if (cart_) cart_->time = 0;
  stopCountdown();
}

void ATuoBiaoListItemView::stopCountdown() {
  if (!ticking_) return;
  ticking_ = false;
  SysTimeEventManager::getInstance().delFunction(this);
}

void ATuoBiaoListItemView::owner_changeHandler() {
  if (pitchup_) pitchup_->setVisible(highlighted());
}

bool ATuoBiaoListItemView::highlighted() const {
  return owner() && index() >= 0 && owner()->selectedIndex() == index();
}

TTextPtr ATuoBiaoListItemView::text(const std::string& name) const {
  return itemPanel ? itemPanel->sonDisplayAs<TText>(name) : nullptr;
}

}  // namespace dorvane
