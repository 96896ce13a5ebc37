// The classes of the activity hall: the icon bar and the six activity panels the hall builds,
// and the login-day packs popup.

#include "application/register/FeatureClasses.h"

#include <memory>

#include "application/RegisterClass.h"
#include "application/register/SubViewFactory.h"
#include "application/view/ui/components/SubViewRegistry.h"
#include "application/view/ui/components/activity/CDKActivityPopuoView.h"
#include "application/view/ui/components/activity/DrinkingActivityPopuoView.h"
#include "application/view/ui/components/activity/GameActivityListPopuoView.h"
#include "application/view/ui/components/activity/LevelActivityListPopuoView.h"
#include "application/view/ui/components/activity/NowActivityPopuoView.h"
#include "application/view/ui/components/activity/RechangeActivityPopuoView.h"
#include "application/view/ui/components/activity/WealthActivityPopuoView.h"
#include "application/view/ui/components/dailyLog/DailyLogListPopuoView.h"

namespace dorvane {

namespace {

// The first key of the SubViewRegistry entries below; a lookup has to use the same folder text.
constexpr const char* kFolder = "activity";

}  // namespace

// Fills two registries: the hall's own views go to SubViewRegistry under folder and name, while
// the popup goes to the RegisterClass passed in, under a package and name. Each name string
// repeats the class it builds, and the compiler does not compare the two, so a renamed class needs
// its string changed by hand or checked against the code that looks it up.
void registerActivityHallClasses(RegisterClass& r) {
  SubViewRegistry::add(kFolder, "GameActivityListPopuoView", madeSubView<GameActivityListPopuoView>());
  SubViewRegistry::add(kFolder, "RechangeActivityPopuoView", madeSubView<RechangeActivityPopuoView>());
  SubViewRegistry::add(kFolder, "DrinkingActivityPopuoView", madeSubView<DrinkingActivityPopuoView>());
  SubViewRegistry::add(kFolder, "NowActivityPopuoView", madeSubView<NowActivityPopuoView>());
  SubViewRegistry::add(kFolder, "CDKActivityPopuoView", madeSubView<CDKActivityPopuoView>());
  SubViewRegistry::add(kFolder, "LevelActivityListPopuoView", madeSubView<LevelActivityListPopuoView>());
  SubViewRegistry::add(kFolder, "WealthActivityPopuoView", madeSubView<WealthActivityPopuoView>());
  // The lambda states BaseMediatorPtr as its return type because make_shared yields a pointer to
  // the concrete class, which is converted on return.
  r.add("application.view.ui.components.dailyLog", "DailyLogListPopuoView",
        [](const std::string& name, std::weak_ptr<BaseMediator> host, std::optional<Payload> data) -> BaseMediatorPtr {
          // A new popup is made on each call. The host is passed on as a weak pointer, so creating
          // the popup does not by itself keep its host alive.
          return std::make_shared<DailyLogListPopuoView>(name, std::move(host), std::move(data));
        });
}

}  // namespace dorvane
