#pragma once
// One cart on the road in the own-cart list: its name, type, raids suffered, time left counted
// down once a second, and its income. The row's data names the cart by its place in
// BiaoProxy.tuobiaoArr (cartRow).

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "application/vo/object/BiaocheObject.h"
#include "system/utils/tcontrol/BasicItemRenderer.h"
#include "system/utils/tcontrol/TImage.h"
#include "system/utils/tcontrol/TText.h"

namespace dorvane {

class ATuoBiaoListItemView : public BasicItemRenderer {
 public:
  static constexpr const char* kDoneText = "已完成";

  explicit ATuoBiaoListItemView(pugi::xml_node panelXml = {});
  ~ATuoBiaoListItemView() override;

  // fill: the list's rebuild count, so a rebuilt list fills every row again.
  static nlohmann::json cartRow(std::size_t index, int fill) { return {{"cart", index}, {"fill", fill}}; }
  // "hh:mm:ss", hours not folded into days.
  static std::string clockText(int seconds);

  void commitData() override;
  // Ends the row's own per-second callback.
  void stopCountdown();

  TTextPtr text(const std::string& name) const;
  bool highlighted() const;
  int countdown() const { return countdown_; }

 protected:
  void showPanel() override;
  void owner_changeHandler() override;

 private:
  void tick();

  TImagePtr pitchup_;
  TTextPtr name_, type_, robbed_, time_, income1_, income2_, income3_;
  std::shared_ptr<BiaocheObject> cart_;
  int countdown_ = 0;
  bool ticking_ = false;
};

}  // namespace dorvane
