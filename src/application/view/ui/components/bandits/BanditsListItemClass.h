#pragma once
// One bandit of the list: its monster's head and name, level, HP coloured by the share left, who
// found and who caught it, and its state or escape countdown. The row's data names the record by
// its place in BanditsProxy's list; a tap that stays within a short move chooses it.

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "application/model/BanditsProxy.h"
#include "application/view/ui/components/bandits/BanditsCountdown.h"
#include "engine/signal/Connection.h"
#include "engine/ui/RowTap.h"
#include "system/utils/tcontrol/BasicItemRenderer.h"
#include "system/utils/tcontrol/TImage.h"
#include "system/utils/tcontrol/TText.h"

namespace engine {
class Event;
}

namespace dorvane {

class CommonView;

class BanditsListItemClass : public BasicItemRenderer {
 public:
  static constexpr std::uint32_t kLowHp = 0xFF0000, kMidHp = 0xFFFF00, kHighHp = 0xFFFFFF;

  // chosen: called with the row's record when a tap chooses it.
  BanditsListItemClass(pugi::xml_node panelXml, std::function<void(const BanditsProxy::BanditPtr&)> chosen);
  ~BanditsListItemClass() override;

  // fill: the list's rebuild count, so a rebuilt list fills every row again.
  static nlohmann::json banditRow(std::size_t index, int fill) { return {{"bandit", index}, {"fill", fill}}; }
  // The colour of "currHp/totalHp" by the share of HP left.
  static std::uint32_t hpColor(double currHp, double totalHp);

  void commitData() override;
  // Shows the selection frame only when the row's record is the chosen one.
  void selectBoxVisible();
  void stopCountdown();

  TTextPtr text(const std::string& name) const;
  TImagePtr image(const std::string& name) const;
  const BanditsProxy::BanditPtr& bandit() const { return bandit_; }
  const BanditsCountdown& escape() const { return escape_; }

 protected:
  void showPanel() override;

 private:
  void showMarks();
  void fled();
  void onTouch(engine::Event& e);

  std::function<void(const BanditsProxy::BanditPtr&)> chosen_;
  BanditsProxy::BanditPtr bandit_;
  TTextPtr name_, level_, hp_, finder_, last_, state_, time_;
  TImagePtr already_, escaped_, select_;
  std::shared_ptr<CommonView> head_;
  BanditsCountdown escape_;
  engine::RowTap tap_;
  engine::Connection touch_;
};

}  // namespace dorvane
