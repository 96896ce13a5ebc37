#pragma once
// One cart open to a raid: its escort's name, type, raids suffered, time left counted down once a
// second, and its income. The row's data names the cart by its place in BiaoProxy.jiebiaoArr
// (cartRow).

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "application/vo/object/BiaocheObject.h"
#include "system/utils/tcontrol/BasicItemRenderer.h"
#include "system/utils/tcontrol/TImage.h"
#include "system/utils/tcontrol/TText.h"

namespace dorvane {

class AJiebiaoListItemView : public BasicItemRenderer {
 public:
  static constexpr const char* kDoneText = "已完成";

  explicit AJiebiaoListItemView(pugi::xml_node panelXml = {});
  ~AJiebiaoListItemView() override;

  // fill: the list's rebuild count, so a rebuilt list fills every row again.
  static nlohmann::json cartRow(std::size_t index, int fill) { return {{"cart", index}, {"fill", fill}}; }

  void commitData() override;
  // Ends the row's own per-second callback.
  void stopCountdown();

  TTextPtr text(const std::string& name) const;
  bool highlighted() const;
  const std::shared_ptr<BiaocheObject>& cart() const { return cart_; }

 protected:
  void showPanel() override;
  void owner_changeHandler() override;

 private:
  void tick();

  TImagePtr pitchup_;
  TTextPtr name_, type_, robbed_, time_, income_;
  std::shared_ptr<BiaocheObject> cart_;
  int countdown_ = 0;
  bool ticking_ = false;
};

}  // namespace dorvane
