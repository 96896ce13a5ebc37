#pragma once
// One cart type in the accept list: its name, duration, income lines and cost boxes. The row's data
// names the cart type by its place in BiaoProxy.thenDartArr (typeRow).

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "application/view/ui/components/athletics/AthleticsListItemView.h"
#include "system/utils/tcontrol/TImage.h"
#include "system/utils/tcontrol/TPanel.h"
#include "system/utils/tcontrol/TText.h"

namespace dorvane {

class AThendartListItemView : public AthleticsListItemView {
 public:
  static constexpr float kOneCostY = 29;
  static constexpr float kTwoCostsY = 13;
  static constexpr float kCostPitch = 30;

  explicit AThendartListItemView(pugi::xml_node panelXml = {});

  // fill: the list's rebuild count, so a rebuilt list fills every row again.
  static nlohmann::json typeRow(std::size_t index, int fill) { return {{"type", index}, {"fill", fill}}; }

  void commitData() override;

  TPanelPtr coinBox() const { return coin_; }
  TPanelPtr goldBox() const { return gold_; }

 protected:
  void showPanel() override;

 private:
  void showCost(const std::string& cost);

  TPanelPtr coin_, gold_;
  TTextPtr name_, time_, income1_, income2_;
};

}  // namespace dorvane
