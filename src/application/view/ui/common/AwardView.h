#pragma once
// A reward slot: an icon in a border with its count, or with a card's or equipment's name and, in
// the top right corner, its count. The textures come from the host's texture group, named by
// setFileName, which builds the widget. A tap (a touch whose end lies less than 20 points nearer
// to or farther from the stage corner than its start) on a card or equipment opens the detail.

#include <memory>
#include <string>

#include "application/vo/object/CardObject.h"
#include "application/vo/object/EquipObject.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"
#include "engine/signal/Connection.h"

namespace dorvane {

class AwardView : public engine::Sprite {
 public:
  AwardView();
  ~AwardView() override;

  // The host's texture group; set once, before anything else.
  void setFileName(const std::string& group);
  // Shows a reward of kind 0 (item), 1 (card) or 2 (equipment) with its count.
  void setType(int kind, long long id, int count);

  const CardPtr& card() const { return card_; }
  const EquipPtr& equip() const { return equip_; }
  const std::shared_ptr<engine::TextField>& mainText() const { return mainText_; }
  const std::shared_ptr<engine::TextField>& countText() const { return countText_; }
  const engine::ImagePtr& countStrip() const { return countStrip_; }
  const engine::ImagePtr& icon() const { return icon_; }
  long long iconId() const { return iconId_; }

  // Drops the touch handler and disposes the children.
  void dispose() override;

 private:
  void build();
  void showCount(bool shown);
  void loadIcon(long long imageId);
  void onTouch(engine::Event& e);

  std::string fileName_;
  engine::ImagePtr icon_;
  engine::ImagePtr countStrip_;
  std::shared_ptr<engine::TextField> mainText_;
  std::shared_ptr<engine::TextField> countText_;
  CardPtr card_;
  EquipPtr equip_;
  long long iconId_ = -1;
  float startDistance_ = 0;
  engine::Connection touch_;
};

using AwardViewPtr = std::shared_ptr<AwardView>;

}  // namespace dorvane
