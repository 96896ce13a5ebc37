#pragma once
// The server list: the recent servers of the login file (newest first, preselected) above all
// servers. The enter button sends "selServer" for the chosen server, and nothing at all while no
// server is chosen or the chosen one is under maintenance.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "application/view/BaseMediator.h"
#include "application/view/ui/components/login/EntryViewSupport.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/TImage.h"
#include "system/utils/tcontrol/TList.h"
#include "system/utils/tcontrol/TPanel.h"

namespace dorvane {

class AreaListPopuoView : public BaseMediator {
 public:
  explicit AreaListPopuoView(std::function<void()> closeFun = nullptr);

  void delPanel() override;

  // Fills the recent part from server ids (null: none) and preselects its first server.
  void areaContent(const nlohmann::json& ids);
  // The enter button: "selServer" for the chosen server when it can be entered.
  void enterServer();

  // Whether the all-servers and the recent list scroll, by how many servers each holds.
  static bool allListScrolls(std::size_t recent, std::size_t all);
  static bool recentListScrolls(std::size_t recent) { return recent > 4; }

  const TPanelPtr& panel() const { return panel_; }
  const TListPtr& recentList() const { return recentList_; }
  const TListPtr& allList() const { return allList_; }
  const std::vector<std::string>& missingControls() const { return ui_.missingControls(); }

 private:
  void build();
  void bindControls();
  void placeForRecent(std::size_t recent);
  void fillAllServers(std::size_t recent);
  static void setListHeight(const TListPtr& list, float height);

  std::function<void()> closeFun_;
  EntryViewSupport ui_{"areaList"};
  TPanelPtr panel_;
  TListPtr recentList_, allList_;
  TImagePtr recentTitle_, divider_, allTitle_;
  TButtonPtr ensureBtn_;
  bool built_ = false, closed_ = false;
  std::vector<engine::Connection> conns_;
  engine::Connection added_;
};

}  // namespace dorvane
