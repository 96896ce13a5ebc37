/*
 * Turns a popup request into one CardInfoView held as a child of this host. The constructor only
 * listens for ADDED; once the host itself is added, the request is read into detail_ and the view
 * is built from it, so detail() and cardInfoView() are empty until then. A request without an
 * object leaves the host empty.
 */
#include "application/view/ui/CardPopupManager.h"

#include "engine/data/Json.h"
#include "engine/event/Event.h"

namespace dorvane {

namespace {

// A value of another type counts as absent: with "isPlus": 1 and a fallback of false the result is
// false, and no conversion is tried.
bool readBool(const Payload::json& j, const char* key, bool fallback) {
  if (!j.is_object() || !j.contains(key) || !j[key].is_boolean()) return fallback;
  return j[key].get<bool>();
}

std::shared_ptr<BaseCardObject> recordOf(const Payload& request) {
  if (auto card = request.shared<CardObject>("data")) return card;
  if (auto equip = request.shared<EquipObject>("data")) return equip;
  return request.shared<BaseCardObject>("data");
}

}  // namespace

CardPopupManager::CardPopupManager(std::string name, std::weak_ptr<BaseMediator> host, std::optional<Payload> data)
    : BaseMediator(std::move(name), std::move(host), std::move(data)) {
  added_ = addEventListener(engine::Event::ADDED, [this](engine::Event& e) {
    if (e.target() != this) return;
    // Disconnected before showDetail adds a child of its own, so the detail is built at most once.
    added_.disconnect();
    showDetail();
  });
}

std::optional<CardPopupManager::Detail> CardPopupManager::readRequest(const Payload& data) {
  Payload request;
  if (const Payload* nested = data.get<Payload>("data")) {
    request = *nested;
  } else if (data.hasPlain("data") && data.value("data").is_object()) {
    request = Payload(data.value("data"));
  } else {
    return std::nullopt;
  }
  const Payload::json& plain = request.plain();
  Detail d;
  d.record = recordOf(request);
  d.scenes = engine::readInt(plain, "scenes", 0);
  d.isPlus = readBool(plain, "isPlus", false);
  d.returnFun = request.fn<void()>("returnFun");
  // Here the request's own isSelf is ignored. For other values of scenes, change, strengthen and
  // calldata stay unset even if the request has them.
  if (d.scenes == 1) {
    // The action buttons come only with the player's own line-up.
    d.isSelf = true;
    d.change = request.fn<void(const Payload::json&)>("change");
    d.strengthen = request.fn<void(const Payload::json&)>("strengthen");
    if (request.hasPlain("calldata") && !request.value("calldata").is_null()) d.calldata = request.value("calldata");
  } else {
    // Only an explicit false marks another player's record.
    d.isSelf = readBool(plain, "isSelf", true);
  }
  return d;
}

void CardPopupManager::showDetail() {
  if (!getData) return;
  detail_ = readRequest(*getData);
  if (!detail_) return;
  const Detail& d = *detail_;
  // shared_from_this needs an owning shared_ptr, so this could not run in the constructor.
  view_ = std::make_shared<CardInfoView>(std::static_pointer_cast<engine::DisplayObjectContainer>(shared_from_this()),
                                         d.record, d.scenes, d.change, d.strengthen, d.calldata, d.returnFun, true,
                                         d.isPlus, d.isSelf);
  addChild(view_);
}

}  // namespace dorvane
