// The classes of the growth fund, sign-in, gifts and the points shop: the fund scene's list view
// and the three popups the hall opens.

#include "application/register/FeatureClasses.h"

#include <memory>

#include "application/RegisterClass.h"
#include "application/view/ui/components/SubViewRegistry.h"
#include "application/view/ui/components/fund/FundListPopuoView.h"
#include "application/view/ui/components/gift/GiftsListPopuoView.h"
#include "application/view/ui/components/integral/IntegralListPopuoView.h"
#include "application/view/ui/components/signin/SigninListPopuoView.h"

namespace dorvane {

void registerFundSigninClasses(RegisterClass& r) {
  SubViewRegistry::add("fund", "FundListPopuoView",
                       [](const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args) {
                         return std::make_shared<FundListPopuoView>(name, std::move(host), args);
                       });
  r.add("application.view.ui.components.signin", "SigninListPopuoView", RegisterClass::made<SigninListPopuoView>());
  r.add("application.view.ui.components.gift", "GiftsListPopuoView", RegisterClass::made<GiftsListPopuoView>());
  r.add("application.view.ui.components.integral", "IntegralListPopuoView",
        RegisterClass::made<IntegralListPopuoView>());
}

}  // namespace dorvane
