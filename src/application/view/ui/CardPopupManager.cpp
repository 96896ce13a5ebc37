#include "application/view/ui/CardPopupManager.h"

#include "engine/data/Json.h"
#include "engine/event/Event.h"

namespace dorvane {

CardPopupManager::CardPopupManager(std::string name, std::weak_ptr<BaseMediator> host, std::optional<Payload> data)
    : BaseMediator(std::move(name), std::move(host), std::move(data)) {
  added_ = addEventListener(engine::Event::ADDED, [this](engine::Event& e) {
    if (e.target() != this) return;
    added_.disconnect();
    showDetail();
  });
}

void CardPopupManager::showDetail() {
  if (!getData || !getData->hasPlain("data")) return;
  const Payload::json& d = getData->value("data");
  if (!d.is_object()) return;
  Detail detail;
  detail.record = d.contains("data") ? d["data"] : Payload::json();
  detail.scenes = engine::readInt(d, "scenes", 0);
  detail.isPlus = d.contains("isPlus") && d["isPlus"].is_boolean() && d["isPlus"].get<bool>();
  detail.hasReturnFun = getData->hasAny("returnFun");
  if (detail.scenes == 1) {
    detail.isSelf = true;
    detail.change = d.value("change", Payload::json());
    detail.strengthen = d.value("strengthen", Payload::json());
    detail.calldata = d.value("calldata", Payload::json());
  } else {
    // Only an explicit false marks another player's record.
    detail.isSelf = !(d.contains("isSelf") && d["isSelf"].is_boolean() && !d["isSelf"].get<bool>());
  }
  detail_ = std::move(detail);
  view_ = std::make_shared<engine::Sprite>();
  view_->setName("CardInfoView");
  addChild(view_);
}

}  // namespace dorvane
