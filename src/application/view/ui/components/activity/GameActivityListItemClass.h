#pragma once
// An icon of the activity hall's bar: the activity's icon button and, while it has something to
// take, a pulsing red dot near its top right corner. The row's data is {"activityImg": id}; the
// record is looked up in OpenServiceProxy at each drawing, so the proxy's redraw shows new hints.

#include <memory>

#include "engine/display/DisplayObject.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/BasicItemRenderer.h"

namespace dorvane {

class GameActivityListItemClass : public BasicItemRenderer {
 public:
  static constexpr float kPulseStep = 0.01f;
  static constexpr float kPulseMax = 1.5f;

  explicit GameActivityListItemClass(pugi::xml_node panelXml = {});

  void commitData() override;
  void dispose() override;

  int activityImg() const;
  const engine::DisplayObjectPtr& icon() const { return icon_; }
  // The red dot; null while there is nothing to take.
  const engine::DisplayObjectPtr& dot() const { return dot_; }

 protected:
  void showPanel() override;

 private:
  void removeDot();
  void pulse();

  engine::DisplayObjectPtr icon_, dot_;
  float step_ = kPulseStep;
  engine::Connection frames_;
};

}  // namespace dorvane
