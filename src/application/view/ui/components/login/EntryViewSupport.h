#pragma once
// What the login, registration, server-list and role screens share: looking their controls up
// once (a missing one is reported and remembered, so tests can fail on it while players still get
// a screen), fitting a panel to the device width and centring it, and ending the editing of an
// input on the Enter key.

#include <memory>
#include <string>
#include <vector>

#include "engine/display/DisplayObject.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/TPanel.h"
#include "system/utils/tcontrol/TInputText.h"

namespace dorvane {

class EntryViewSupport {
 public:
  explicit EntryViewSupport(std::string screen) : screen_(std::move(screen)) {}

  // The control under the name in the panel; null, reported and remembered when it is missing.
  template <typename T>
  std::shared_ptr<T> need(const TPanelPtr& panel, const std::string& name) {
    std::shared_ptr<T> found = panel ? panel->sonDisplayAs<T>(name) : nullptr;
    if (!found) reportMissing(name);
    return found;
  }
  // A top-level layout part; null, reported and remembered when the layout lacks it.
  template <typename T>
  std::shared_ptr<T> needPart(const std::string& name) {
    std::shared_ptr<T> found = std::dynamic_pointer_cast<T>(buildPart(name));
    if (!found) reportMissing(name);
    return found;
  }
  void reportMissing(const std::string& name);
  const std::vector<std::string>& missingControls() const { return missing_; }

  // Scales the object by the device width over the design width and centres it on the full
  // screen (designW by designH are its unscaled size).
  static void fitCentred(engine::DisplayObject& object, float designW, float designH);
  static void fitCentred(TPanel& panel) { fitCentred(panel, panel.wwidth, panel.hheight); }

  // Enter in the input ends its editing; nothing is submitted.
  static engine::Connection endEditingOnEnter(const TInputTextPtr& input);

 private:
  static engine::DisplayObjectPtr buildPart(const std::string& name);

  std::string screen_;
  std::vector<std::string> missing_;
};

}  // namespace dorvane
