#include "application/model/GiftProxy.h"

#include "application/event/GameSignals.h"

namespace dorvane {

GiftProxy& GiftProxy::getInstance() {
  static GiftProxy instance;
  return instance;
}

void GiftProxy::sendGetGift() {
  ++getGiftCalls_;
  GameSignals::popupViewSignal.dispatch(Payload::named("popup_gift_view"));
}

void GiftProxy::connectUpdateHooks() {}

}  // namespace dorvane
