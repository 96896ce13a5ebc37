#pragma once
// A row of the result popup's reward list: the small picture of a card or a piece of equipment
// the player won. Its data is {"type": 1 card or 2 equipment, "id": the owned id}. A tap that
// drifts at most movieNum points up or down opens the detail of what it shows.

#include <memory>

#include "application/vo/object/BaseCardObject.h"
#include "engine/display/Image.h"
#include "engine/signal/Connection.h"
#include "engine/ui/RowTap.h"
#include "system/utils/tcontrol/BasicItemRenderer.h"

namespace dorvane {

class FightResultRewardListItemClass : public BasicItemRenderer {
 public:
  static constexpr float kRowHeight = 110;

  explicit FightResultRewardListItemClass(pugi::xml_node panelXml = {});
  ~FightResultRewardListItemClass() override;

  void commitData() override;
  void dispose() override;

  // The card or equipment the row shows; null for another type or an id the player lacks.
  const std::shared_ptr<BaseCardObject>& record() const { return record_; }
  const engine::ImagePtr& image() const { return image_; }

 protected:
  void showPanel() override;
  void owner_scrollHandler() override { hasScrolled = true; }

 private:
  void onTouch(engine::Event& e);
  void openDetail();

  std::shared_ptr<BaseCardObject> record_;
  engine::ImagePtr image_;
  engine::RowTap tap_;
  // Bumped at each new data, so a picture that arrives for older data is dropped.
  int generation_ = 0;
  engine::Connection touch_;
};

}  // namespace dorvane
