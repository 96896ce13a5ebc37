/*
 * Paints one cart type of the accept list. The row data carries only an index, which commitData()
 * looks up in the proxy's array at that moment; it then resets the row and fills it, leaving the
 * cost boxes to showCost().
 */
#include "application/view/ui/components/athletics/AThendartListItemView.h"

#include <cstdio>
#include <vector>

#include "application/model/BiaoProxy.h"
#include "application/utils/TextList.h"
#include "engine/data/Json.h"
#include "engine/ui/List.h"
#include "system/utils/tools/DateTools.h"

namespace dorvane {

AThendartListItemView::AThendartListItemView(pugi::xml_node panelXml) : AthleticsListItemView(panelXml) {}

void AThendartListItemView::showPanel() {
  const bool highlight = bindHighlight();
  coin_ = itemPanel->sonDisplayAs<TPanel>("eDCoinNum_panel");
  gold_ = itemPanel->sonDisplayAs<TPanel>("eDGoldNum_panel");
  name_ = itemPanel->sonDisplayAs<TText>("name_txt");
  time_ = itemPanel->sonDisplayAs<TText>("time_txt");
  income1_ = itemPanel->sonDisplayAs<TText>("income1_txt");
  income2_ = itemPanel->sonDisplayAs<TText>("income2_txt");
  if (!highlight || !coin_ || !gold_ || !name_ || !time_ || !income1_ || !income2_)
    std::fprintf(stderr, "[escort] a cart type row template lacks a control\n");
}

void AThendartListItemView::commitData() {
  showHighlight();
  const nlohmann::json& d = data();
  if (!itemPanel || !d.is_object() || !d.contains("type")) return;
  const auto& types = BiaoProxy::getInstance().thenDartArr;
  const int i = engine::readInt(d, "type", -1);
  // An unreadable type becomes -1 and fails here, as do an index past the end and a null entry.
  // The row then keeps its earlier content, since nothing has been reset yet.
  if (!types || i < 0 || static_cast<std::size_t>(i) >= types->size() || !(*types)[static_cast<std::size_t>(i)]) return;
  const auto& cart = *(*types)[static_cast<std::size_t>(i)];
  // A reused row may still show another type's costs, and showCost() only ever turns boxes on.
  if (coin_) coin_->setVisible(false);
  if (gold_) gold_->setVisible(false);
  for (const TTextPtr& t : {income1_, income2_, time_}) show(t, "");
  showCost(cart.cost);
  show(name_, cart.expressName);
  // expressDate is in minutes: 90 becomes 5400000 milliseconds. The cast comes first so that the
  // product is formed as a double.
  show(time_, DateTools::getHourMinutesTime(static_cast<double>(cart.expressDate) * 60 * 1000, true, false));
  show(income1_, cart.expressDesc);
  show(income2_, cart.descSub);
}

// Reads "id,amount" pairs separated by semicolons. "1,500;2,30" puts 500 in the coin box at y 13
// and 30 in the gold box at y 43, while "1,500" alone sits at y 29.
void AThendartListItemView::showCost(const std::string& cost) {
  if (cost.empty() || cost == "0") return;
  struct Entry {
    int id, num;
  };
  std::vector<Entry> entries;
  for (const std::string& piece : TextList::split(cost, ";")) {
    const auto parts = TextList::split(piece, ",");
    // Incomplete pieces are dropped before the entries are counted, so "1,500;" is still placed as
    // a single cost.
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
    // An id without a box still takes its place: "3,5;1,500" puts the coin box at y 43.
    y += kCostPitch;
  }
}

}  // namespace dorvane
