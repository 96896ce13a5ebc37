// The classes of the activity hall.

#include "application/register/FeatureClasses.h"

#include "application/RegisterClass.h"

namespace dorvane {

void registerActivityHallClasses(RegisterClass& r) {
  // Stand-ins until their screens are built.
  r.addEmptyHost("application.view.ui.components.dailyLog", "DailyLogListPopuoView");
}

}  // namespace dorvane
