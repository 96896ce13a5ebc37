#pragma once
// The settings list: one row per row of the settings table, in file order. The switches are
// saved at once in the settings file, keeping the keys they do not own; the account row asks
// first and then signs out the way the build's channel does.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "application/view/ui/components/PopupPanelView.h"
#include "engine/signal/Connection.h"
#include "nlohmann/json.hpp"
#include "system/utils/tcontrol/TList.h"
#include "system/utils/tcontrol/TPanel.h"

namespace dorvane {

class SystemSetListPopuoView : public PopupPanelView<BaseMediator> {
 public:
  static constexpr const char* kSettingsFile = "bin/config/musicData.json";
  static constexpr const char* kSwitchText = "是否退出当前账号，重新登陆？";
  static constexpr const char* kXiaomiText = "游戏登陆界面点击小米图标切换账号，否退出游戏？";
  static constexpr float kTopHeight = 99;
  static constexpr float kBarHeight = 130;

  SystemSetListPopuoView(std::string name, std::weak_ptr<BaseMediator> host, std::optional<Payload> data = std::nullopt);


  // A switch row was tapped: save the switches, or ask about the account switch (sid 8).
  void rowSwitched(int sid);
  // Signs out by the channel code, as the player confirmed.
  static void switchAccount(int loginType);

  const TListPtr& list() const { return list_; }
  const nlohmann::json& settings() const { return settings_; }

 private:
  void build() override;
  void clearPanel() override;
  void saveSwitches();

  nlohmann::json settings_ = nlohmann::json::object();
  TListPtr list_;
};

}  // namespace dorvane
