#pragma once
// The text of one help topic over the help list: its title picture and its sections as one HTML
// text, shown once the overlay has grown in. While it is open the bottom bar takes no touch.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "application/view/ui/components/setting/SettingOverlayView.h"
#include "application/vo/object/HelpObject.h"
#include "engine/display/Image.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/TPanel.h"
#include "system/utils/tcontrol/TScrollText.h"

namespace dorvane {

class HelpContentlPopuoView : public SettingOverlayView {
 public:
  static constexpr const char* kTitleOpen = "<font color='#FCCD03' size='26'>";

  // data: {"help": the topic}.
  HelpContentlPopuoView(std::string name, std::weak_ptr<BaseMediator> host, std::optional<Payload> data = std::nullopt);

  // The topic's text as HTML; the table's text is escaped, the markup is the client's.
  static std::string helpHtml(const HelpObject& help);
  void close();

  const HelpObject& help() const { return help_; }
  const TScrollTextPtr& content() const { return content_; }
  const engine::ImagePtr& title() const { return title_; }

 private:
  void build() override;
  void clearPanel() override;

  HelpObject help_;
  TScrollTextPtr content_;
  TButtonPtr close_;
  engine::ImagePtr title_;
};

}  // namespace dorvane
