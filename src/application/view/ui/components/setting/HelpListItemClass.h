#pragma once
// One topic of the help list: the topic's picture panel. A touch that ends within the scroll
// threshold of where it began opens the topic's text, even after the list scrolled meanwhile.
//
// The row's data is the topic {"id", "uiName", "helpName", "context"}.

#include <memory>
#include <string>

#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/BasicItemRenderer.h"
#include "system/utils/tcontrol/TPanel.h"

namespace dorvane {

class HelpListItemClass : public BasicItemRenderer {
 public:
  static constexpr float kRowHeight = 120;

  explicit HelpListItemClass(pugi::xml_node panelXml);

  void commitData() override;
  void dispose() override;

  // The touch ended moving dy points vertically from where it began.
  void touchEnded(float dy);
  const TPanelPtr& topicPanel() const { return topic_; }

 protected:
  void showPanel() override;
  void owner_scrollHandler() override { hasScrolled = true; }

 private:
  void onTouch(engine::Event& e);

  TPanelPtr topic_;
  std::string shown_;
  float moveStart_ = 0;
  bool down_ = false;
  engine::Connection touch_;
};

}  // namespace dorvane
