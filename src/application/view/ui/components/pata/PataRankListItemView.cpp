/*
 * Fills one ranking row from its json data. showPanel looks up the template's controls and sets up
 * the place glyphs; commitData then writes the texts, swaps the background for the one of the
 * place and hands the icon id to showHead. The head picture arrives through a callback, so
 * shownHead_ records which picture the row currently wants and late textures are checked against
 * it. Controls the template lacks are reported once and skipped afterwards.
 */
#include "application/view/ui/components/pata/PataRankListItemView.h"

#include <cstdio>
#include <memory>
#include <string>

#include "application/GameConfig.h"
#include "application/utils/asset/AssetTextureManager.h"
#include "engine/data/Json.h"
#include "system/utils/tcontrol/UIMediator.h"

namespace dorvane {

namespace {

constexpr const char* kAtlas = "pataRankUi";
constexpr float kHeadInset = 3;

}  // namespace

PataRankListItemView::PataRankListItemView(pugi::xml_node panelXml) : BasicItemRenderer(panelXml) {}

// Places 1, 2 and 3 have a picture each; anything else, zero and negative numbers included, gets
// the plain box.
const char* PataRankListItemView::backgroundOf(int rank) {
  switch (rank) {
    case 1: return "hong_Image";
    case 2: return "zi_Image";
    case 3: return "lan_Image";
    default: return "box_Image";
  }
}

void PataRankListItemView::showPanel() {
  name_ = itemPanel->sonDisplayAs<TText>("name_txt");
  level_ = itemPanel->sonDisplayAs<TText>("level_txt");
  battle_ = itemPanel->sonDisplayAs<TText>("battle_txt");
  rank_ = itemPanel->sonDisplayAs<TImageText>("rank_ImageText");
  frame_ = itemPanel->sonDisplay("itemBox_Image");
  if (!name_ || !level_ || !battle_ || !rank_ || !frame_) std::fprintf(stderr, "[tower] a ranking row template lacks a control\n");
  if (rank_) {
    rank_->imgName = "p";
    rank_->hAlign = "center";
  }
}

void PataRankListItemView::commitData() {
  if (!itemPanel) return;
  const nlohmann::json& row = data();
  const int rank = engine::readInt(row, "rank");
  if (name_) name_->setText(engine::readString(row, "uName"));
  if (level_) {
    std::string lv("Lv.");
    lv.append(std::to_string(engine::readInt(row, "level")));
    level_->setText(lv);
  }
  if (battle_) battle_->setText(std::to_string(engine::readInt(row, "tollgateLevel")));
  if (rank_) rank_->setText(std::to_string(rank));
  backgroundName_ = backgroundOf(rank);
  // commitData can run again on the same row, so the old background goes first; otherwise the
  // images would pile up under the texts.
  if (background_) background_->removeFromParent(true);
  background_.reset();
  if (auto texture = UIMediator::getInstance().getTexture(backgroundName_, kAtlas)) {
    background_ = engine::Image::create(texture);
    background_->setName(backgroundName_);
    background_->setTouchable(false);
    background_->setWidth(itemPanel->wwidth);
    background_->setHeight(itemPanel->hheight);
    // Index 0 is the very back of the panel, which keeps the texts and the frame in front of the
    // background.
    itemPanel->addChildAt(background_, 0);
  }
  showHead(engine::readInt64(row, "icon"));
}

void PataRankListItemView::showHead(long long imageId) {
  // While a load is still pending head_ is null, so the same id passes this test and is requested
  // again; the callback copes by replacing whatever head is there.
  if (imageId == shownHead_ && head_) return;
  // Set before the request because the callback compares against it. If the row moves from picture
  // 7 to picture 9, the texture of 7 finds 9 here and is dropped.
  shownHead_ = imageId;
  // The old head goes before the new id is examined, so a player without a usable picture never
  // keeps the face of the previous one.
  if (head_) head_->removeFromParent(true);
  head_.reset();
  if (imageId <= 0 || !frame_) return;
  auto row = GameConfig::getInstance().getImgObj(imageId);
  if (!row) return;
  // The pending load holds the row only weakly, so it does not keep a discarded row alive.
  std::weak_ptr<PataRankListItemView> weak = std::static_pointer_cast<PataRankListItemView>(shared_from_this());
  AssetTextureManager::getInstance().loadTexture(*row, [weak, imageId](const AssetTextureManager::LoadedAsset& loaded) {
    auto self = weak.lock();
    // The row may show another player by now.
    if (!self || !loaded.texture || self->shownHead_ != imageId || !self->frame_ || !self->itemPanel) return;
    if (self->head_) self->head_->removeFromParent(true);
    self->head_ = engine::Image::create(loaded.texture);
    self->head_->setName("head_Image");
    self->head_->setTouchable(false);
    // The inset counts on both sides: a frame 100 wide gives a head 94 wide, starting 3 to the
    // right of the frame's edge.
    self->head_->setWidth(self->frame_->width() - 2 * kHeadInset);
    self->head_->setHeight(self->frame_->height() - 2 * kHeadInset);
    self->head_->setPosition(self->frame_->x() + kHeadInset, self->frame_->y() + kHeadInset);
    // Taking the frame's own index pushes the frame one place up, so it is drawn over the edges of
    // the head.
    self->itemPanel->addChildAt(self->head_, self->itemPanel->getChildIndex(self->frame_.get()));
  });
}

void PataRankListItemView::dispose() {
  background_.reset();
  head_.reset();
  BasicItemRenderer::dispose();
}

}  // namespace dorvane
