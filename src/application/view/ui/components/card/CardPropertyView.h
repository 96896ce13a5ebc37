#pragma once
// The two property charts of a card or piece of equipment: the first six values in
// "timeless_panel", the last six in "ventris_panel".

#include <memory>
#include <vector>

#include "application/view/ui/components/card/PropertyViewClass.h"
#include "system/utils/tcontrol/TPanel.h"

namespace dorvane {

class CardPropertyView {
 public:
  explicit CardPropertyView(const TPanelPtr& panel);

  void showTimeless(std::vector<double> values);
  void showVentris(std::vector<double> values);
  // Ends both charts and forgets them.
  void delPanel();

  const std::unique_ptr<PropertyViewClass>& timeless() const { return timeless_; }
  const std::unique_ptr<PropertyViewClass>& ventris() const { return ventris_; }

  // The six axes, clockwise from straight up.
  static const std::vector<double>& axes();

 private:
  static void show(const TPanelPtr& panel, std::vector<double>& kept, std::vector<double> values,
                   std::unique_ptr<PropertyViewClass>& chart);

  TPanelPtr timelessPanel_;
  TPanelPtr ventrisPanel_;
  std::vector<double> timelessValues_;
  std::vector<double> ventrisValues_;
  std::unique_ptr<PropertyViewClass> timeless_;
  std::unique_ptr<PropertyViewClass> ventris_;
};

}  // namespace dorvane
