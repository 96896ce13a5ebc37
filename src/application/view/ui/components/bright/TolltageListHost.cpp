/*
 * Answers a request for a map background by recording it, then dispatching the map id, then
 * running the request's onComplete, so the listeners hear of the map before the requester goes on.
 */
#include "application/view/ui/components/bright/TolltageListHost.h"

#include "application/event/GameSignals.h"
#include "engine/data/Json.h"

namespace dorvane {

TolltageListHost::TolltageListHost(std::string name, std::weak_ptr<BaseMediator> host)
    : SubViewHost("application.view.ui.components.bright.TolltageListPopuoView", std::move(name), std::move(host),
                  Payload()) {
  bgConn_ = GameSignals::brightBgViewSignal.add([this](const Payload& p) { showBackground(p); });
}

void TolltageListHost::showBackground(const Payload& p) {
  const auto& name = p.value("name");
  // A name sent as a number, such as 3, is kept as its JSON text.
  mapBg_ = name.is_string() ? name.get<std::string>() : name.dump();
  ++backgrounds_;
  GameSignals::brightTollgeteSignal.dispatch(engine::readInt(p.plain(), "mapId"));
  if (auto done = p.fn<void()>("onComplete")) done();
}

void TolltageListHost::delPanel() {
  bgConn_.disconnect();
  SubViewHost::delPanel();
}

}  // namespace dorvane
