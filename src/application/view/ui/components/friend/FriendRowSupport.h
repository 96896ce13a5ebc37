#pragma once
// What the three friend rows share: the row's own layout panel built inside the list's row
// template, its nickname and level, and the row's player as the list hands it over
// ({"uid", "uname", "level"}; uid 0 or less is the placeholder row).

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/TPanel.h"
#include "system/utils/tcontrol/TText.h"

namespace dorvane {

class FriendRowSupport {
 public:
  FriendRowSupport() = delete;

  static constexpr float kRowHeight = 106;

  // The layout part, added to the row's panel; null when the layout lacks it.
  static TPanelPtr buildPanel(const TPanelPtr& itemPanel, const std::string& part);
  static int uid(const nlohmann::json& data);
  static void showPlayer(const nlohmann::json& data, const TTextPtr& name, const TTextPtr& level);
  static void show(const engine::DisplayObjectPtr& object, bool visible) {
    if (object) object->setVisible(visible);
  }
};

}  // namespace dorvane
