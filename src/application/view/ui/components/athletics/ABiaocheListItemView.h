#pragma once
// What the rows of the cart lists share: a cart named by its place in one of BiaoProxy's lists
// (cartRow), its escort's name, type and raids suffered, its time left counted down once a second
// on the row's own callback, and the highlight of the chosen row. Each list's row shows the income.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "application/view/ui/components/athletics/AthleticsListItemView.h"
#include "application/vo/object/BiaocheObject.h"
#include "system/utils/tcontrol/TImage.h"
#include "system/utils/tcontrol/TText.h"

namespace dorvane {

class ABiaocheListItemView : public AthleticsListItemView {
 public:
  static constexpr const char* kDoneText = "已完成";
  using Carts = std::optional<std::vector<std::shared_ptr<BiaocheObject>>>;

  ~ABiaocheListItemView() override;

  // fill: the list's rebuild count, so a rebuilt list fills every row again.
  static nlohmann::json cartRow(std::size_t index, int fill) { return {{"cart", index}, {"fill", fill}}; }
  // "hh:mm:ss", hours not folded into days.
  static std::string clockText(int seconds);

  void commitData() override;
  // Ends the row's own per-second callback.
  void stopCountdown();

  const std::shared_ptr<BiaocheObject>& cart() const { return cart_; }
  int countdown() const { return countdown_; }

 protected:
  // what: the row's kind, named when its template lacks a control.
  ABiaocheListItemView(pugi::xml_node panelXml, const char* what);

  void showPanel() override;
  // The list whose cart the row shows.
  virtual const Carts& carts() const = 0;
  // Fetches the income texts; false when one is missing.
  virtual bool bindIncome() = 0;
  virtual void showIncome(const BiaocheObject& cart) = 0;

 private:
  void tick();

  const char* what_;
  TTextPtr name_, type_, robbed_, time_;
  std::shared_ptr<BiaocheObject> cart_;
  int countdown_ = 0;
  bool ticking_ = false;
};

}  // namespace dorvane
