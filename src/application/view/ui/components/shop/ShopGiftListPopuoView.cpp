/*
 * Fills a shop tab with one row per goods of a single type, once its textures are ready. The
 * constructors only record the list name, the goods type and the row factory. Adding the view to a
 * parent starts the texture load, and the load's callback runs build(), which fetches the list and
 * hands it the goods ids. dispose() gives the texture group back and makes a callback that comes
 * later do nothing.
 */
#include "application/view/ui/components/shop/ShopGiftListPopuoView.h"

#include <vector>

#include "application/GameConfig.h"
#include "application/model/GoodsProxy.h"
#include "application/utils/asset/BasisAssetsManager.h"
#include "application/view/ui/components/shop/ShopListItemClass.h"
#include "engine/event/Event.h"
#include "system/utils/tcontrol/UIMediator.h"

namespace dorvane {

ShopGiftListPopuoView::ShopGiftListPopuoView(float height)
    : ShopGiftListPopuoView(height, "shop_list", 3,
                            [](pugi::xml_node row) { return std::make_shared<ShopListItemClass>(row); }) {
  setName("ShopGiftListPopuoView");
}

ShopGiftListPopuoView::ShopGiftListPopuoView(float height, std::string listName, int goodsType, RowFactory rows)
    : height_(height), listName_(std::move(listName)), goodsType_(goodsType), rows_(std::move(rows)) {
  added_ = addEventListener(engine::Event::ADDED, [this](engine::Event& e) {
    if (e.target() != this) return;
    // One addition is enough: a second one would register the texture group again.
    added_.disconnect();
    group_ = std::make_shared<GameAssetManager::TextureList>(GameAssetManager::TextureList{"shop_preview"});
    std::weak_ptr<engine::DisplayObject> weak = shared_from_this();
    GameConfig::getInstance().assetManager().registerUiTexture(group_, [weak] {
      if (auto self = std::static_pointer_cast<ShopGiftListPopuoView>(weak.lock())) self->build();
    });
  });
}

ShopGiftListPopuoView::~ShopGiftListPopuoView() = default;

void ShopGiftListPopuoView::build() {
  if (disposed_ || loaded_) return;
  // Set before the list is fetched, so loaded() tells that the build was tried, not that list() is
  // non-null.
  loaded_ = true;
  list_ = UIMediator::getInstance().instanceUIAs<TList>(listName_);
  if (!list_ || !list_->listPanel) return;
  addChild(list_);
  list_->setX(0);
  list_->setY(0);
  const pugi::xml_node row = list_->itemXml;
  auto& panel = *list_->listPanel;
  panel.setSelectable(false);
  // The factory copies the node and the row maker instead of capturing the view. The node is only
  // a handle, so its XML document must outlive the list.
  panel.setItemRendererFactory([row, make = rows_] { return make(row); });
  engine::ListLayout layout = engine::ListLayout::vertical(kRowGap);
  layout.paddingTop = kMarginTop;
  layout.paddingBottom = kMarginBottom;
  panel.setLayout(layout);
  list_->hheight = height_;
  panel.setSize(list_->wwidth, height_);
  std::vector<nlohmann::json> rows;
  if (const auto* goods = GoodsProxy::getInstance().getType(goodsType_))
    for (const auto& g : *goods) rows.push_back({{"goodsId", g->goodsId}});
  panel.setData(std::move(rows));
  list_->showList();
}

void ShopGiftListPopuoView::dispose() {
  if (disposed_) return;
  disposed_ = true;
  added_.disconnect();
  // group_ is null when the view was never added, and then nothing was registered.
  if (group_) GameConfig::getInstance().assetManager().removeUiTexture(group_);
  group_.reset();
  list_.reset();
  engine::Sprite::dispose();
}

}  // namespace dorvane
