#pragma once
// What the avatar chooser and the help page of the settings share: the layout frames placed at
// their design places, the whole overlay growing in and shrinking away, and the closing that gives
// the bottom menu bar its touches back. The settings scene removes a closed overlay with its shade.

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

#include "application/view/ui/components/PopupPanelView.h"

namespace dorvane {

class SettingOverlayView : public PopupPanelView<BaseMediator> {
 public:
  bool closing() const { return closing_; }

 protected:
  struct Frame {
    const char* name;
    float x, y, w, h;
  };
  SettingOverlayView(std::string name, std::weak_ptr<BaseMediator> host, std::optional<Payload> data,
                     std::string screen);

  void showFrames(std::initializer_list<Frame> frames);
  // Shrinks the overlay away, then leaves through the settings scene (or closes alone). Nothing
  // while closing or once closed.
  void shrinkAway();
  void clearPanel() override;
};

}  // namespace dorvane
