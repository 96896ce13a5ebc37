#pragma once
// One entry of the arena hub: its icon and caption from "TVIconUi", the coming-soon mark for an
// entry not yet open, and what a selection of the entry does (open it, or explain its level).

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/display/Image.h"
#include "system/utils/tcontrol/BasicItemRenderer.h"
#include "system/utils/tcontrol/TPanel.h"

namespace dorvane {

class AthleticsNavigateItemView : public BasicItemRenderer {
 public:
  // The row pitch of the hub's list.
  static constexpr float kRowHeight = 182;

  explicit AthleticsNavigateItemView(pugi::xml_node panelXml = {});

  // An entry: {id, CEvent, status, level}.
  void commitData() override;
  // What choosing the entry does.
  void openEntry() const;

  const std::shared_ptr<engine::Image>& icon() const { return icon_; }
  const std::shared_ptr<engine::Image>& caption() const { return caption_; }
  const std::shared_ptr<engine::Image>& comingSoon() const { return qiDai_; }

 protected:
  void showPanel() override;
  void owner_changeHandler() override;

 private:
  TPanelPtr iconPanel_, wordPanel_;
  std::shared_ptr<engine::Image> icon_, caption_, qiDai_;
};

}  // namespace dorvane
