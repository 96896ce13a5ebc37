#pragma once
// The gift-pack tab of the shop: the on-sale goods of type 3 in table order, one row per goods at
// a fixed pitch. It loads the texture group "shop_preview" when it is added and releases it when
// it is disposed. The items tab (ShopItemListPopuoView) is the same list over type 8 with its own
// row.

#include <functional>
#include <memory>
#include <string>

#include "application/utils/asset/GameAssetManager.h"
#include "engine/display/Sprite.h"
#include "engine/signal/Connection.h"
#include "engine/ui/ItemRenderer.h"
#include "system/utils/tcontrol/TList.h"

namespace dorvane {

class ShopGiftListPopuoView : public engine::Sprite {
 public:
  static constexpr float kRowGap = 223;
  static constexpr float kMarginTop = 5;
  static constexpr float kMarginBottom = 223;

  explicit ShopGiftListPopuoView(float height);
  ~ShopGiftListPopuoView() override;

  void dispose() override;

  const TListPtr& list() const { return list_; }
  bool loaded() const { return loaded_; }

 protected:
  using RowFactory = std::function<engine::ItemRendererPtr(pugi::xml_node)>;
  ShopGiftListPopuoView(float height, std::string listName, int goodsType, RowFactory rows);

 private:
  void build();

  float height_ = 0;
  std::string listName_;
  int goodsType_ = 3;
  RowFactory rows_;
  TListPtr list_;
  GameAssetManager::TextureListPtr group_;
  bool loaded_ = false, disposed_ = false;
  engine::Connection added_;
};

}  // namespace dorvane
