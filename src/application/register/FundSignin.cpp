// The classes of the growth fund, sign-in, gifts and the points shop.

#include "application/register/FeatureClasses.h"

#include "application/RegisterClass.h"

namespace dorvane {

void registerFundSigninClasses(RegisterClass& r) {
  // Stand-ins until their screens are built.
  r.addEmptyHost("application.view.ui.components.signin", "SigninListPopuoView");
  r.addEmptyHost("application.view.ui.components.gift", "GiftsListPopuoView");
  r.addEmptyHost("application.view.ui.components.integral", "IntegralListPopuoView");
}

}  // namespace dorvane
