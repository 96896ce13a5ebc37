#pragma once
// The tower ranking: the top 20 climbers, and the player's own place and level. One request at
// opening; the list and the own place are drawn when its refresh signal comes.

#include <memory>
#include <optional>
#include <string>

#include "application/view/ui/components/PopupPanelView.h"
#include "engine/display/Sprite.h"
#include "system/utils/tcontrol/TImageText.h"
#include "system/utils/tcontrol/TList.h"

namespace dorvane {

class PataRankListPopuoView : public PopupPanelView<BaseMediator> {
 public:
  static constexpr const char* kGroup = "pataRankUi";
  static constexpr int kTop = 20;

  // data: {"data": the level number to show as the player's}.
  PataRankListPopuoView(std::string name, std::weak_ptr<BaseMediator> host, std::optional<Payload> data = std::nullopt);

  // Redraws the list and the own place from the last ranking page.
  void updataInfo();
  // Goes at once, without the shrink.
  void close();

  int level() const { return level_; }
  const TListPtr& list() const { return list_; }
  const TImageTextPtr& myRank() const { return myRank_; }
  const TImageTextPtr& guan() const { return guan_; }
  const engine::DisplayObjectPtr& notRanked() const { return no_; }
  const engine::DisplayObjectPtr& rankWord() const { return ming_; }

 private:
  void build() override;
  void clearPanel() override;

  int level_ = 0;
  std::shared_ptr<engine::Sprite> content_;
  TListPtr list_;
  TImageTextPtr myRank_, guan_;
  engine::DisplayObjectPtr no_, ming_;
};

}  // namespace dorvane
