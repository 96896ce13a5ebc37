#pragma once
// One entry of the game tables as a small square: its icon on its camp's background, a frame and
// its name in its star's colour. Given an owned index through `setItem`, an entry the player does
// not own is grey. A tap opens the entry's detail in view-only mode, grey or not.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "application/vo/object/CardObject.h"
#include "application/vo/object/EquipObject.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"
#include "engine/signal/Connection.h"

namespace dorvane {

class ArmedEquipView : public engine::Sprite {
 public:
  using ItemDic = std::map<long long, int>;
  using Item = std::variant<std::monostate, CardPtr, EquipPtr>;

  static constexpr const char* kFileName = "HeadUi";

  // Builds its pieces when first displayed: put it on a displayed container before an entry.
  ArmedEquipView();

  void setCard(CardPtr card);
  void setEquip(EquipPtr equip);
  // A card id shows the card, else the equipment of the id; no grey decision.
  void setItemId(long long id);
  // Shows the entry, then greys it unless the owned index holds its id.
  void setItem(const Item& item);
  void setItemDic(std::optional<ItemDic> dic) { itemDic_ = std::move(dic); }
  const std::optional<ItemDic>& itemDic() const { return itemDic_; }

  void tap();
  void dispose() override;

  const CardPtr& card() const { return card_; }
  const EquipPtr& equip() const { return equip_; }
  bool grey() const { return filter() != nullptr; }
  const std::shared_ptr<engine::TextField>& nameText() const { return name_; }
  // The camp background's picture name.
  const std::string& background() const { return bgName_; }

 private:
  void build();
  void show(const std::string& name, int rank, int camp, long long iconId);
  void onTouch(engine::Event& e);

  CardPtr card_;
  EquipPtr equip_;
  std::optional<ItemDic> itemDic_;
  engine::ImagePtr frame_, head_, bg_;
  std::shared_ptr<engine::TextField> name_;
  std::string bgName_;
  long long iconId_ = 0;
  bool built_ = false, down_ = false;
  engine::Connection added_, touch_;
};

using ArmedEquipViewPtr = std::shared_ptr<ArmedEquipView>;

}  // namespace dorvane
