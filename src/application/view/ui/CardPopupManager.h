#pragma once
// The popup host of the card and equipment detail, built by the routing for
// "popup_card_info_view". It reads the request and adds one CardInfoView with the dimming mask.
//
// The request travels as a Payload under the key "data":
//   GameSignals::popupViewSignal.dispatch(Payload::named("popup_card_info_view")
//       .withAny("data", Payload().withAny("data", card).with("scenes", 0)));
// Keys: "data" the record (std::shared_ptr<CardObject> or std::shared_ptr<EquipObject>),
// "scenes" (0 view only, 1 with the action buttons), "isPlus", "isSelf", "calldata" (plain),
// "returnFun" (std::function<void()>), "change" and "strengthen"
// (std::function<void(const nlohmann::json&)>). A plain JSON object under "data" is read for
// its plain keys only; its record is then neither a hero nor equipment.

#include <functional>
#include <memory>
#include <optional>

#include "application/view/BaseMediator.h"
#include "application/view/ui/components/card/CardInfoView.h"

namespace dorvane {

class CardPopupManager : public BaseMediator {
 public:
  // What the detail view is given.
  struct Detail {
    std::shared_ptr<BaseCardObject> record;
    int scenes = 0;
    bool isSelf = true;
    bool isPlus = false;
    CardInfoView::CallFun change;
    CardInfoView::CallFun strengthen;
    std::optional<Payload::json> calldata;
    CardInfoView::Fun returnFun;
  };

  CardPopupManager(std::string name, std::weak_ptr<BaseMediator> host, std::optional<Payload> data = std::nullopt);

  // Reads a request; nothing for one that carries no object.
  static std::optional<Detail> readRequest(const Payload& data);

  const std::optional<Detail>& detail() const { return detail_; }
  const std::shared_ptr<CardInfoView>& cardInfoView() const { return view_; }
  // The detail view closes itself; the routing removes this empty host with the next popup.
  void delPanel() override {}

 private:
  void showDetail();

  std::optional<Detail> detail_;
  std::shared_ptr<CardInfoView> view_;
  engine::Connection added_;
};

}  // namespace dorvane
