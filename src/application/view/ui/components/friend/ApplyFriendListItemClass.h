#pragma once
// A row of the applications tab: nickname, level, accept and refuse. A placeholder row (more
// than one page of applications) shows only its line: the tab asks for no other page.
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

class ApplyFriendListItemClass : public BasicItemRenderer {
 public:
  explicit ApplyFriendListItemClass(pugi::xml_node panelXml = {});

  void commitData() override;
  void dispose() override;

  std::function<void()> changeFun;

  // What the row's buttons do.
  void accept();
  void refuse();

  bool isPlaceholder() const;
  const TPanelPtr& panel() const { return panel_; }

 protected:
  void showPanel() override;

 private:
  void answer(int flag);
  TPanelPtr panel_;
  TTextPtr name_;
  TTextPtr level_;
  TButtonPtr chakan_;
  TButtonPtr ok_;
  TButtonPtr no_;
  TImagePtr line_;
  std::vector<engine::Connection> conns_;
};

}  // namespace dorvane
