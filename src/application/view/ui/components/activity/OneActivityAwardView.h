#pragma once
// An award icon of the first-recharge panel: a back, the award's picture, a name strip under it
// with the name or count in the award's colour, and a frame over all. A card or equipment icon
// opens the card detail when tapped; a prop icon does nothing.

#include <cstdint>
#include <memory>
#include <string>

#include "application/vo/object/CardObject.h"
#include "application/vo/object/EquipObject.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"
#include "engine/signal/Connection.h"

namespace dorvane {

class OneActivityAwardView : public engine::Sprite {
 public:
  static constexpr float kBackX = 12, kBackY = 18;
  static constexpr float kStripW = 65, kStripH = 20;
  static constexpr std::uint32_t kDefaultColour = 0x00FF00;

  OneActivityAwardView();

  void initItem(long long propId, long long count);
  void initCard(long long cardId);
  void initEquip(long long equipId);
  void initSpecialItem(long long propId, const std::string& label, long long number);

  void dispose() override;

  const std::shared_ptr<engine::TextField>& label() const { return text_; }
  const CardPtr& card() const { return card_; }
  const EquipPtr& equip() const { return equip_; }
  // What a tap does.
  void openDetail();

 private:
  void show(long long imageId, const std::string& text, std::uint32_t colour);

  engine::DisplayObjectPtr back_, strip_, frame_;
  engine::ImagePtr picture_;
  std::shared_ptr<engine::TextField> text_;
  CardPtr card_;
  EquipPtr equip_;
  engine::Connection touch_;
};

using OneActivityAwardPtr = std::shared_ptr<OneActivityAwardView>;

}  // namespace dorvane
