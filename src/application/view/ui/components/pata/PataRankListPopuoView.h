#pragma once
// The tower ranking: the top 20 climbers, and the player's own place and level. One request at
// opening; the list and the own place are drawn when its refresh signal comes.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "application/view/BaseMediator.h"
#include "application/view/ui/components/login/EntryViewSupport.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/TImageText.h"
#include "system/utils/tcontrol/TList.h"
#include "system/utils/tcontrol/TPanel.h"

namespace dorvane {

class PataRankListPopuoView : public BaseMediator {
 public:
  static constexpr const char* kGroup = "pataRankUi";
  static constexpr float kShade = 0.6f;
  static constexpr int kTop = 20;

  // data: {"data": the level number to show as the player's}.
  PataRankListPopuoView(std::string name, std::weak_ptr<BaseMediator> host, std::optional<Payload> data = std::nullopt);

  void loadTextureComplete() override;
  // Redraws the list and the own place from the last ranking page.
  void updataInfo();
  void delPanel() override;
  void close();

  int level() const { return level_; }
  const TPanelPtr& panel() const { return panel_; }
  const TListPtr& list() const { return list_; }
  const TImageTextPtr& myRank() const { return myRank_; }
  const TImageTextPtr& guan() const { return guan_; }
  const engine::DisplayObjectPtr& notRanked() const { return no_; }
  const engine::DisplayObjectPtr& rankWord() const { return ming_; }
  const std::vector<std::string>& missingControls() const { return ui_.missingControls(); }

 private:
  void build();

  int level_ = 0;
  EntryViewSupport ui_{"towerRanking"};
  std::shared_ptr<engine::Quad> shade_;
  std::shared_ptr<engine::Sprite> content_;
  TPanelPtr panel_;
  TListPtr list_;
  TImageTextPtr myRank_, guan_;
  engine::DisplayObjectPtr no_, ming_;
  bool started_ = false, closed_ = false;
  std::vector<engine::Connection> conns_;
  engine::Connection added_;
};

}  // namespace dorvane
