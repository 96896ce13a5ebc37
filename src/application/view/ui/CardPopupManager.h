#pragma once
// The popup host of the card and equipment detail: it reads the request's data and hands the
// detail view what it shows. The detail view itself comes with the card screens; until then the
// host keeps what it would hand over and shows an empty sprite in its place.

#include <functional>
#include <optional>

#include "application/view/BaseMediator.h"

namespace dorvane {

class CardPopupManager : public BaseMediator {
 public:
  // What the detail view is given.
  struct Detail {
    Payload::json record;
    int scenes = 0;
    bool isSelf = true;
    bool isPlus = false;
    bool hasReturnFun = false;
    Payload::json change;
    Payload::json strengthen;
    Payload::json calldata;
  };

  CardPopupManager(std::string name, std::weak_ptr<BaseMediator> host, std::optional<Payload> data = std::nullopt);

  const std::optional<Detail>& detail() const { return detail_; }
  const engine::DisplayObjectPtr& cardInfoView() const { return view_; }
  // The detail view goes when the host disposes this popup's children.
  void delPanel() override {}

 private:
  void showDetail();

  std::optional<Detail> detail_;
  engine::DisplayObjectPtr view_;
  engine::Connection added_;
};

}  // namespace dorvane
