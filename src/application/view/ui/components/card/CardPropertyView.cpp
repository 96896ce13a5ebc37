/*
 * Looks up the two chart panels once and turns each list of values into a chart of its own, both
 * measured along the same axis angles.
 */
#include "application/view/ui/components/card/CardPropertyView.h"

namespace dorvane {

CardPropertyView::CardPropertyView(const TPanelPtr& panel) {
  delPanel();
  if (!panel) return;
  timelessPanel_ = panel->sonDisplayAs<TPanel>("timeless_panel");
  ventrisPanel_ = panel->sonDisplayAs<TPanel>("ventris_panel");
}

const std::vector<double>& CardPropertyView::axes() {
  static const std::vector<double> kAxes{0, 60, 120, 180, 240, 300};
  return kAxes;
}

void CardPropertyView::show(const TPanelPtr& panel, std::vector<double>& kept, std::vector<double> values,
                            std::unique_ptr<PropertyViewClass>& chart) {
  // The values are stored even when there is no panel to draw in. An empty list returns before the
  // chart is touched, so a chart drawn earlier stays.
  kept = std::move(values);
  if (!panel || kept.empty()) return;
  chart = std::make_unique<PropertyViewClass>(panel, kept, axes());
}

void CardPropertyView::showTimeless(std::vector<double> values) {
  show(timelessPanel_, timelessValues_, std::move(values), timeless_);
}

void CardPropertyView::showVentris(std::vector<double> values) {
  show(ventrisPanel_, ventrisValues_, std::move(values), ventris_);
}

void CardPropertyView::delPanel() {
  if (timeless_) timeless_->delPanel();
  if (ventris_) ventris_->delPanel();
  timeless_.reset();
  ventris_.reset();
}

}  // namespace dorvane
