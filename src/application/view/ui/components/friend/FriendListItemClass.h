#pragma once
// A row of the friends tab: nickname, level and the delete button; the placeholder row shows only
// the next-page button.
// The line-up button stays hidden until the rival line-up can be shown.

#include <functional>
#include <memory>
#include <vector>

#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/BasicItemRenderer.h"
#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/TImage.h"
#include "system/utils/tcontrol/TPanel.h"
#include "system/utils/tcontrol/TText.h"

namespace dorvane {

class FriendListItemClass : public BasicItemRenderer {
 public:
  explicit FriendListItemClass(pugi::xml_node panelXml = {});

  void commitData() override;
  void dispose() override;

  std::function<void()> changeFun;

  // What the row's buttons do.
  void deleteFriend();
  void nextPage();

  bool isPlaceholder() const;
  const TPanelPtr& panel() const { return panel_; }

 protected:
  void showPanel() override;

 private:
  TPanelPtr panel_;
  TPanelPtr itemPanel_;
  TTextPtr name_;
  TTextPtr level_;
  TButtonPtr chakan_;
  TButtonPtr delete_;
  TButtonPtr huan_;
  TImagePtr line_;
  std::vector<engine::Connection> conns_;
};

}  // namespace dorvane
