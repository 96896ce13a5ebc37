#include "application/model/StarProxy.h"

#include <memory>

#include "application/controller/result/team/UserGetStarController.h"
#include "application/event/GameSignals.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"

namespace dorvane {

StarProxy& StarProxy::getInstance() {
  static StarProxy instance;
  return instance;
}

StarProxy::StarProxy() {
  logout_ = AppModelList::getInstance().cdataModel().bowOutSignal.add([this] { dispose(); });
}

void StarProxy::sendGetStar() {
  if (!isTrue) {
    std::make_shared<UserGetStarController>()->start();
    return;
  }
  GameSignals::popupViewSignal.dispatch(Payload::named("popup_star_view"));
}

}  // namespace dorvane
