#pragma once
// The challenge tab of the rank arena: the rivals of the last "selectRankPvp" reply, one row per
// rival whose button starts a rank fight through the arena screen. The pane lives on the layout's
// pane panel; the list and its rows belong to that panel and outlive the pane, so a tab selected
// again shows its old rows until the next refresh. An empty or missing rival array leaves the
// rows as they are. The ranking tab (PvpPkRankListPopuoView) is this pane with its own rows.

#include <functional>
#include <memory>
#include <string>

#include "application/model/RankPKProxy.h"
#include "engine/ui/ItemRenderer.h"
#include "system/utils/tcontrol/TList.h"
#include "system/utils/tcontrol/TPanel.h"

namespace dorvane {

class PvpPkFightListPopuoView {
 public:
  using StartFun = std::function<void(const RankPKProxy::RivalPtr&)>;
  static constexpr float kRowHeight = 236;
  // Between the list's foot and the bottom bar.
  static constexpr float kAboveBar = 8;

  PvpPkFightListPopuoView(TPanelPtr pane, double scale, StartFun start);
  virtual ~PvpPkFightListPopuoView() = default;
  PvpPkFightListPopuoView(const PvpPkFightListPopuoView&) = delete;
  PvpPkFightListPopuoView& operator=(const PvpPkFightListPopuoView&) = delete;

  void updataInfo();
  void delPanel();

  const TListPtr& list() const { return list_; }
  bool released() const { return released_; }

  // The list row of one rival (the rows rebuild their rival from it).
  static nlohmann::json rowOf(const PVPRivalObject& rival, int generation);

 protected:
  using RowFactory = std::function<engine::ItemRendererPtr(pugi::xml_node)>;
  PvpPkFightListPopuoView(TPanelPtr pane, double scale, const std::string& listName, RowFactory rows);

 private:
  TPanelPtr pane_;
  TListPtr list_;
  int generation_ = 0;
  bool released_ = false;
};

}  // namespace dorvane
