// The classes of the settings hub, handbook, help and the star card popup.

#include "application/register/FeatureClasses.h"

#include "application/RegisterClass.h"

namespace dorvane {

void registerSettingsClasses(RegisterClass& r) {
  // Stand-ins until their screens are built.
  r.addEmptyHost("application.view.ui.components.starCard", "StarCardPopuoView");
}

}  // namespace dorvane
