#pragma once
// A row of the candidates tab: nickname, level and the add button; the placeholder row shows only
// the more button, which asks for another random batch.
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

class AddFriendListItemClass : public BasicItemRenderer {
 public:
  explicit AddFriendListItemClass(pugi::xml_node panelXml = {});

  void commitData() override;
  void dispose() override;

  std::function<void()> changeFun;
  std::function<void()> deleteFun;

  // What the row's buttons do.
  void sendApplication();
  void moreCandidates();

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
  TButtonPtr add_;
  TButtonPtr gengduo_;
  TImagePtr line_;
  std::vector<engine::Connection> conns_;
};

}  // namespace dorvane
