#include "application/view/ui/components/athletics/AThendartListItemView.h"

#include <cstdio>
#include <vector>

#include "application/model/BiaoProxy.h"
#include "engine/data/Json.h"
#include "engine/ui/List.h"
#include "system/utils/tools/DateTools.h"

namespace dorvane {

namespace {

void show(const TTextPtr& text, const std::string& value) {
  if (text) text->engine::Label::setText(value);
}

std::vector<std::string> split(const std::string& text, char by) {
  std::vector<std::string> out;
  std::size_t pos = 0;
  while (true) {
    const std::size_t end = text.find(by, pos);
    out.push_back(text.substr(pos, end == std::string::npos ? std::string::npos : end - pos));
    if (end == std::string::npos) return out;
    pos = end + 1;
  }
}

}  // namespace

AThendartListItemView::AThendartListItemView(pugi::xml_node panelXml) : BasicItemRenderer(panelXml) {}

void AThendartListItemView::showPanel() {
  pitchup_ = itemPanel->sonDisplayAs<TImage>("pitchup_Image");
  coin_ = itemPanel->sonDisplayAs<TPanel>("eDCoinNum_panel");
  gold_ = itemPanel->sonDisplayAs<TPanel>("eDGoldNum_panel");
  name_ = itemPanel->sonDisplayAs<TText>("name_txt");
  time_ = itemPanel->sonDisplayAs<TText>("time_txt");
  income1_ = itemPanel->sonDisplayAs<TText>("income1_txt");
  income2_ = itemPanel->sonDisplayAs<TText>("income2_txt");
  if (!pitchup_ || !coin_ || !gold_ || !name_ || !time_ || !income1_ || !income2_)
    std::fprintf(stderr, "[escort] a cart type row template lacks a control\n");
  if (pitchup_) pitchup_->setVisible(highlighted());
}

void AThendartListItemView::commitData() {
  if (pitchup_) pitchup_->setVisible(highlighted());
  const nlohmann::json& d = data();
  if (!itemPanel || !d.is_object() || !d.contains("type")) return;
  const auto& types = BiaoProxy::getInstance().thenDartArr;
  const int i = engine::readInt(d, "type", -1);
  if (!types || i < 0 || static_cast<std::size_t>(i) >= types->size() || !(*types)[static_cast<std::size_t>(i)]) return;
  const auto& cart = *(*types)[static_cast<std::size_t>(i)];
  if (coin_) coin_->setVisible(false);
  if (gold_) gold_->setVisible(false);
  for (const TTextPtr& t : {income1_, income2_, time_}) show(t, "");
  showCost(cart.cost);
  show(name_, cart.expressName);
  show(time_, DateTools::getHourMinutesTime(static_cast<double>(cart.expressDate) * 60 * 1000, true, false));
  show(income1_, cart.expressDesc);
  show(income2_, cart.descSub);
}

void AThendartListItemView::showCost(const std::string& cost) {
  if (cost.empty() || cost == "0") return;
  struct Entry {
    int id, num;
  };
  std::vector<Entry> entries;
  for (const std::string& piece : split(cost, ';')) {
    const auto parts = split(piece, ',');
    if (parts.size() < 2) continue;
    entries.push_back({engine::asInt(nlohmann::json(parts[0]), 0), engine::asInt(nlohmann::json(parts[1]), 0)});
  }
  float y = entries.size() == 1 ? kOneCostY : kTwoCostsY;
  for (const Entry& e : entries) {
    const TPanelPtr& box = e.id == 1 ? coin_ : e.id == 2 ? gold_ : nullptr;
    if (box) {
      box->setVisible(true);
      box->setY(y);
      show(box->sonDisplayAs<TText>(e.id == 1 ? "coinNum_txt" : "goldNum_txt"), std::to_string(e.num));
    }
    y += kCostPitch;
  }
}

void AThendartListItemView::owner_changeHandler() {
  if (pitchup_) pitchup_->setVisible(highlighted());
}

bool AThendartListItemView::highlighted() const {
  return owner() && index() >= 0 && owner()->selectedIndex() == index();
}

TTextPtr AThendartListItemView::text(const std::string& name) const {
  return itemPanel ? itemPanel->sonDisplayAs<TText>(name) : nullptr;
}

}  // namespace dorvane
