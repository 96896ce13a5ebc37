// The classes of the settings hub, handbook, help and the star card popup.

#include "application/register/FeatureClasses.h"

#include <memory>

#include "application/RegisterClass.h"
#include "application/view/ui/components/armedEquip/ArmedEquipListPopuoView.h"
#include "application/view/ui/components/setting/HeadListPopuoView.h"
#include "application/view/ui/components/setting/HelpContentlPopuoView.h"
#include "application/view/ui/components/setting/HelpListPopuoView.h"
#include "application/view/ui/components/setting/SystemSetListPopuoView.h"
#include "application/view/ui/components/starCard/StarCardPopuoView.h"

namespace dorvane {

namespace {

// Registers the settings, help and star card views with RegisterClass, so that they can be built
// by package and class name. The made template supplies the factory for each: every call
// constructs a new view from the name, a weak host pointer and optional data, which is passed on
// even when empty.
template <typename View>
RegisterClass::Factory made() {
  return [](const std::string& name, std::weak_ptr<BaseMediator> host, std::optional<Payload> data) {
    return std::make_shared<View>(name, std::move(host), std::move(data));
  };
}

constexpr const char* kSetting = "application.view.ui.components.setting";

}  // namespace

void registerSettingsClasses(RegisterClass& r) {
  r.add(kSetting, "SystemSetListPopuoView", made<SystemSetListPopuoView>());
  r.add(kSetting, "HeadListPopuoView", made<HeadListPopuoView>());
  // Filed under the setting package although its header lies in the armedEquip folder, so the
  // registered package does not follow the include path.
  r.add(kSetting, "ArmedEquipListPopuoView", made<ArmedEquipListPopuoView>());
  r.add(kSetting, "HelpListPopuoView", made<HelpListPopuoView>());
  r.add(kSetting, "HelpContentlPopuoView", made<HelpContentlPopuoView>());
  r.add("application.view.ui.components.starCard", "StarCardPopuoView", made<StarCardPopuoView>());
}

}  // namespace dorvane
