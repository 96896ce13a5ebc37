#pragma once
// One row of the settings list: its icon, its button (built anew for each record) and, on the
// avatar row, the player's head. A switch row flips its button and the switch it owns, then tells
// the list; an opening row opens its screen.
//
// The row's data is a settings row {"sid", "btn", "type", "name", "icon"}.

#include <functional>
#include <memory>

#include "engine/display/Image.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/BasicItemRenderer.h"
#include "system/utils/tcontrol/TButton.h"

namespace dorvane {

class SystemSetListItemClass : public BasicItemRenderer {
 public:
  static constexpr float kRowHeight = 145;
  static constexpr float kIconX = 184;
  static constexpr float kButtonX = 473;

  using SelectFun = std::function<void(int sid)>;

  explicit SystemSetListItemClass(pugi::xml_node panelXml);

  void commitData() override;
  void dispose() override;

  // Set by the list on every row: a switch row calls it with its sid after a tap.
  SelectFun selectFun;

  void tapRow();
  int sid() const;
  const TButtonPtr& button() const { return button_; }
  const engine::ImagePtr& head() const { return head_; }

 protected:
  void showPanel() override;

 private:
  void showIcon();
  void buildButton();
  void reloadHead();

  engine::ImagePtr icon_, head_;
  TButtonPtr button_;
  long long headId_ = 0;
  engine::Connection trigger_;
};

}  // namespace dorvane
