/*
 * Draws one box of entries with a row of stars and sizes its frames to fit. build makes the pieces
 * on reaching the stage; setRank and initView then fill the star row and the grid, and return
 * early while those pieces do not exist. initView replaces all earlier entries and resizes the
 * frames from the measured rows.
 */
#include "application/view/ui/components/armedEquip/ArmedEquipBoxView.h"

#include <cmath>

#include "application/view/ui/components/login/EntryViewSupport.h"
#include "engine/display/Image.h"
#include "engine/event/Event.h"
#include "system/utils/tcontrol/UIMediator.h"

namespace dorvane {

namespace {

constexpr float kStarGap = 6, kStarX = 10, kStarScale = 0.8f;

}  // namespace

ArmedEquipBoxView::ArmedEquipBoxView() {
  setName("ArmedEquipBoxView");
  added_ = addEventListener(engine::Event::ADDED_TO_STAGE, [this](engine::Event& e) {
    if (e.target() != this || built_) return;
    build();
  });
}

void ArmedEquipBoxView::build() {
  built_ = true;
  added_.disconnect();
  EntryViewSupport ui{"handbook"};
  box_ = ui.needPart<engine::DisplayObject>("box_Scale9Image");
  // A layout frame takes its layout place when it reaches the stage; these places come after.
  if (box_) {
    addChild(box_);
    box_->setPosition(0, 0);
    box_->setWidth(kBoxW);
    box_->setHeight(kBoxH);
  }
  inner_ = ui.needPart<engine::DisplayObject>("kuang_Scale9Image");
  if (inner_) {
    addChild(inner_);
    inner_->setPosition(kInnerX, kInnerY);
    inner_->setWidth(kInnerW);
    inner_->setHeight(kInnerH);
  }
  if (auto strip = UIMediator::getInstance().getTexture("tiao_Image", "handbookUi")) {
    auto image = engine::Image::create(strip);
    image->setName("tiao_Image");
    image->setTouchable(false);
    addChild(image);
  }
  stars_ = engine::Sprite::create();
  stars_->setPosition(kStarX, kStarX);
  stars_->setScale(kStarScale);
  stars_->setTouchable(false);
  addChild(stars_);
  content_ = engine::Sprite::create();
  // Shares the inner frame's corner, so entry positions count from inside that frame.
  content_->setPosition(kInnerX, kInnerY);
  addChild(content_);
}

void ArmedEquipBoxView::setRank(int rank) {
  rank_ = rank;
  if (!stars_) return;
  stars_->removeChildren(0, -1, true);
  auto texture = UIMediator::getInstance().getTexture("level_Image", "commonUi");
  if (!texture) return;
  for (int i = 0; i < rank; ++i) {
    auto star = engine::Image::create(texture);
    // A star 30 wide gives x 0, 36, 72; stars_ then scales these steps by 0.8.
    star->setX(static_cast<float>(i) * (star->width() + kStarGap));
    stars_->addChild(star);
  }
}

int ArmedEquipBoxView::starCount() const { return stars_ ? stars_->numChildren() : 0; }

void ArmedEquipBoxView::initView(const std::vector<ArmedEquipView::Item>& entries) {
  if (!content_) return;
  for (auto& e : entries_) e->dispose();
  content_->removeChildren(0, -1, true);
  entries_.clear();
  float bottom = 0;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const int c = static_cast<int>(i) % kPerRow, r = static_cast<int>(i) / kPerRow;
    auto view = std::make_shared<ArmedEquipView>();
    content_->addChild(view);
    // Each entry gets the index as it is now; a later setItemDic on the box reaches the entries
    // only at the next initView.
    view->setItemDic(itemDic_);
    view->setItem(entries[i]);
    const float w = view->width(), h = view->height();
    // Take eight entries of 110 by 120: the last has i = 7, so column 2 and row 1, and lands at x
    // 247 and y 138, which makes bottom 258.
    view->setPosition(static_cast<float>(c) * w + kGap * static_cast<float>(c + 1),
                      static_cast<float>(r) * h + kGap * static_cast<float>(r + 1));
    bottom = std::max(bottom, view->y() + h);
    entries_.push_back(view);
  }
  // The entries' own height (from the first row's top) plus a gap above and below.
  const float innerH = entries_.empty() ? 2 * kGap : (bottom - kGap) + 2 * kGap;
  // With that bottom innerH is 258 - 9 + 18 = 267, two rows and three gaps, and the box becomes
  // 267 + 40.75 + 26 = 333.75 high. No entries give 18 and 84.75.
  if (inner_) inner_->setHeight(innerH);
  if (box_) box_->setHeight(innerH + kInnerY + static_cast<float>(kBelow) - box_->y());
}

float ArmedEquipBoxView::boxHeight() const { return box_ ? box_->height() : 0; }

void ArmedEquipBoxView::dispose() {
  added_.disconnect();
  for (auto& e : entries_) e->dispose();
  entries_.clear();
  removeChildren(0, -1, true);
  box_.reset();
  inner_.reset();
  // From here on setRank only stores its number and initView does nothing.
  stars_.reset();
  content_.reset();
  engine::Sprite::dispose();
}

}  // namespace dorvane
