/*
 * Positions, turns and shows the overlay's arrow panel from the attributes of one script action,
 * then reports completion.
 */
#include "application/event/tutorial/ShowArrowAction.h"

#include "application/GameConfig.h"
#include "application/utils/StaticFunctionClass.h"
#include "application/view/ui/components/tutorial/TutorialView.h"
#include "system/utils/tcontrol/TPanel.h"

namespace dorvane {

void ShowArrowAction::onExecute() {
  auto view = overlay();
  if (view && isNamed("ShowArrowAction") && view->tutorialArrow_panel()) {
    auto& arrow = *view->tutorialArrow_panel();
    const GameConfig& c = GameConfig::getInstance();
    const double s = StaticFunctionClass::adaptive(arrow, 3);
    // The cast avoids integer division; without a stage height, gridY is used unscaled.
    const double yFactor = c.stageHeight > 0 ? static_cast<double>(c.stageFullHeight) / c.stageHeight : 1.0;
    arrow.setPosition(static_cast<float>(actionXML_.attribute("gridX").as_double(0) * s),
                      static_cast<float>(actionXML_.attribute("gridY").as_double(0) * yFactor));
    // Direction 2, for example, gives 3.14 radians.
    arrow.setRotation(static_cast<float>(actionXML_.attribute("direction").as_int(0)) * kQuarterTurn);
    arrow.setVisible(true);
  }
  // Outside the condition, so a missing overlay or panel does not hold up the step.
  finish();
}

}  // namespace dorvane
