#include "application/view/bright/WantedPointHook.h"

#include "application/event/Payload.h"
#include "application/model/CounterpartProxy.h"
#include "application/model/TollgateProxy.h"
#include "application/vo/object/TollgateObject.h"

namespace dorvane {

void onWantedPointTap(int pid, int toll) {
  // The poster of the point's instance, with the stage's record as the map holds it.
  Payload data = Payload().with("pid", pid);
  if (auto stage = TollgateProxy::getInstance().geTtollgateItem(toll)) data.with("toll", CounterpartProxy::tollJson(*stage));
  CounterpartProxy::getInstance().sendGetManted(data);
}

}  // namespace dorvane
