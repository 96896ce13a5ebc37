#include "application/model/StarProxy.h"

#include "application/event/GameSignals.h"

namespace dorvane {

StarProxy& StarProxy::getInstance() {
  static StarProxy instance;
  return instance;
}

void StarProxy::sendGetStar() {
  ++getStarCalls_;
  GameSignals::popupViewSignal.dispatch(Payload::named("popup_star_view"));
}

}  // namespace dorvane
