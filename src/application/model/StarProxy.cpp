/*
 * Chooses by isTrue between starting the star request and opening the popup at once. The flag is
 * only read here, so calls made while it is false each start a request.
 */
#include "application/model/StarProxy.h"

#include <memory>

#include "application/controller/result/team/UserGetStarController.h"
#include "application/event/GameSignals.h"

namespace dorvane {

StarProxy& StarProxy::getInstance() {
  static StarProxy instance;
  return instance;
}

void StarProxy::sendGetStar() {
  if (!isTrue) {
    std::make_shared<UserGetStarController>()->start();
    return;
  }
  GameSignals::popupViewSignal.dispatch(Payload::named("popup_star_view"));
}

}  // namespace dorvane
