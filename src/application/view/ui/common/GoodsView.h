#pragma once
// An item-string entry as an icon in its rank frame, on a button whose pressed look is its
// normal look. Reading the entry also works out its name, count, description and colour, which
// the host shows in its own texts. A trigger on a card or a piece of equipment opens the card
// detail; items open nothing. Built without a layout element, it plays no button sound.

#include <cstdint>
#include <memory>
#include <string>

#include "application/vo/object/CardObject.h"
#include "application/vo/object/EquipObject.h"
#include "engine/display/Image.h"
#include "engine/signal/Connection.h"
#include "engine/ui/Button.h"

namespace dorvane {

class GoodsView : public engine::Button {
 public:
  GoodsView();
  ~GoodsView() override;

  // Shows one entry "kind,id,count"; an empty entry changes nothing.
  void setItemArr(const std::string& entry);
  // Loads the picture of an image id into the icon; nothing else changes.
  void addItem(long long imageId);

  // Worked out from the last entry, for the host's texts.
  std::string itemName;
  int itemNum = 0;
  std::string itemDepict;
  int type = 0;
  std::uint32_t itemColor = 0;

  const CardPtr& card() const { return card_; }
  const EquipPtr& equip() const { return equip_; }
  // The rank frame shown now.
  const std::string& frameName() const { return frameName_; }
  const engine::ImagePtr& icon() const { return icon_; }
  long long iconId() const { return iconId_; }

  // Drops the trigger handler and disposes the children.
  void dispose() override;

 private:
  void build();
  void setFrame(int rank);
  void setFrameName(const std::string& name);
  void loadIcon(long long imageId);
  void showDetail();

  engine::SpritePtr picture_;
  engine::ImagePtr frame_;
  engine::ImagePtr icon_;
  engine::ImagePtr border_;
  std::string frameName_;
  CardPtr card_;
  EquipPtr equip_;
  long long iconId_ = -1;
  engine::Connection trigger_;
};

using GoodsViewPtr = std::shared_ptr<GoodsView>;

}  // namespace dorvane
