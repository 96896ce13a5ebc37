/*
 * Shows one VIP level's privileges as a page, beside the player's own level and the progress to
 * the next. build() finds the controls, wires the buttons and calls updataFun(), which draws
 * level, bar and title and ends by opening the page of the player's level, or page 1 at level 0.
 * The page buttons then move page_ and redraw through showVipDiscountWord(). The view is left for
 * the opening screen, the recharge list or the preview, which uses the same texture group.
 */
#include "application/view/ui/components/vip/VipViewPopuoView.h"

#include <cmath>
#include <cstdlib>

#include "application/GameConfig.h"
#include "application/utils/asset/BasisAssetsManager.h"
#include "application/event/GameSignals.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "application/utils/effect/GrayScaleFilter.h"
#include "application/utils/effect/MaxOrMin.h"
#include "system/utils/tcontrol/NumberWordMediator.h"

namespace dorvane {

namespace {

// Three characters long; privilegeHtml() steps over it with a literal 3, so the two must change
// together.
constexpr const char* kLineBreak = "$#$";

// The privilege lines of a level, one per line; the table's text is escaped.
std::string privilegeHtml(const std::string& desc) {
  std::string out;
  std::size_t start = 0;
  // Each round copies the piece up to the next separator: "a$#$b" gives "a" with end 1, goes on
  // from 4 and returns "a<br>b". The test on start keeps a break for a leading separator, when out
  // is still empty. Escaping works piece by piece, so the added <br> tags stay markup.
  while (true) {
    const std::size_t end = desc.find(kLineBreak, start);
    if (!out.empty() || start > 0) out += "<br>";
    out += TScrollText::escapeHtml(desc.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 3;
  }
  return out;
}

void centreIn(const TPanelPtr& box, const engine::SpritePtr& s, float scale = 1) {
  if (!box || !s) return;
  // The scale goes on first, because the centring below reads the sprite's width and height.
  s->setScale(scale);
  s->setPosition((box->wwidth - s->width()) / 2, (box->hheight - s->height()) / 2);
}

}  // namespace

VipViewPopuoView::VipViewPopuoView(std::string name, std::weak_ptr<BaseMediator> host, std::optional<Payload> data)
    : PopupPanelView(std::move(name), std::move(host), data, "vipView", kGroup) {
  setName("VipViewPopuoView");
  // The base class got a copy of data rather than a move, since the return function is still read
  // from it here.
  if (data) back_ = data->fn<void()>("data");
}

void VipViewPopuoView::build() {
  const float s = showPanel("vipView_Panel", 3);
  if (!panel_) return;
  close_ = ui_.need<TButton>(panel_, "vipPayClose_btn");
  pay_ = ui_.need<TButton>(panel_, "vipPay_btn");
  prev_ = ui_.need<TButton>(panel_, "vipPrevPage_btn");
  next_ = ui_.need<TButton>(panel_, "vipNextPage_btn");
  preview_ = ui_.need<TButton>(panel_, "yl_btn");
  levelBox_ = ui_.need<TPanel>(panel_, "vipLevelB_panel");
  pageBox_ = ui_.need<TPanel>(panel_, "vipLevelS1_panel");
  barBox_ = ui_.need<TPanel>(panel_, "vipPayNumBar_panel");
  bar_ = ui_.need<TImage>(barBox_, "vipPayNumBarBg_Image");
  titleBox_ = ui_.need<TPanel>(panel_, "vipZaiPayTitle_panel");
  word5_ = ui_.need<TImage>(titleBox_, "vipWord5_Image");
  word1_ = ui_.need<TImage>(titleBox_, "vipWord1_Image");
  words_ = ui_.need<TScrollText>(panel_, "vipWord_ScrollText");
  if (words_) words_->setHtml(true);
  if (close_) conns_.push_back(close_->triggeredSignal.add([this] { closeView(); }));
  if (pay_) conns_.push_back(pay_->triggeredSignal.add([this] { openRecharge(); }));
  if (prev_) conns_.push_back(prev_->triggeredSignal.add([this] { prevPage(); }));
  if (next_) conns_.push_back(next_->triggeredSignal.add([this] { nextPage(); }));
  if (preview_) conns_.push_back(preview_->triggeredSignal.add([this] { openPreview(); }));
  updataFun();
  MaxOrMin::startMax(panel_, nullptr, s);
}

// Draws the absolute value, so a sign never reaches the number sprite.
engine::SpritePtr VipViewPopuoView::digits(int value, const char* style, int pitch) const {
  return NumberWordMediator::getInstance().getNumberSprite(std::abs(value), style, pitch);
}

// Reads the user's rank and total afresh and replaces the digits of an earlier call, so it can run
// again on an open view. Without a user both count as 0, and a rank below 0 counts as level 0.
void VipViewPopuoView::updataFun() {
  if (closed_ || !panel_) return;
  const auto& user = AppModelList::getInstance().cdataModel().userObject;
  const int level = user && user->rank() > 0 ? user->rank() : 0;
  const int total = user ? user->money1Sum : 0;
  shownLevel_ = level;
  if (levelDigits_) levelDigits_->removeFromParent(true);
  levelDigits_ = digits(level, "numberO", kLevelPitch);
  if (levelBox_ && levelDigits_) {
    levelBox_->addChild(levelDigits_);
    centreIn(levelBox_, levelDigits_);
  }
  const auto& config = GameConfig::getInstance();
  const auto now = config.getPayVipObj(level);
  const auto next = config.getPayVipObj(level + 1);
  int need = 0, have = 0;
  // Need and have are measured from the player's own threshold, so the bar starts empty at each
  // level. At level 0 there is no such threshold, and both count from zero.
  if (level > 0) {
    page_ = level;
    need = next ? next->vipMoney - (now ? now->vipMoney : 0) : 0;
    have = total - (now ? now->vipMoney : 0);
  } else {
    page_ = 1;
    need = next ? next->vipMoney : 0;
    have = total;
  }
  // A level without its own row reads as the top: full bar, no title.
  const bool banded = next && (level == 0 || now);
  // The full bar is the default. At level 2 with thresholds of 100 and 300 and a total of 150,
  // need is 200, have is 50 and the bar stands at 0.25; the ratio is capped at 1.
  float fraction = 1;
  if (banded && need != 0) fraction = std::min(std::fabs(static_cast<float>(have) / static_cast<float>(need)), 1.0f);
  if (bar_) bar_->setScaleX(fraction);
  // The old digits must leave the title box before new ones are added, or both would show on top
  // of each other.
  for (const auto& d : titleDigits_) d->removeFromParent(true);
  titleDigits_.clear();
  titleAmount_ = titleLevel_ = -1;
  if (titleBox_) titleBox_->setVisible(banded);
  if (banded && titleBox_) {
    const int left = need - have;
    const float startX = (word5_ ? word5_->width() : 0) - 6;
    auto amount = digits(left, "numberR", kTitlePitch);
    const float h = titleBox_->hheight;
    if (amount) {
      amount->setPosition(startX, (h - amount->height()) / 2);
      titleBox_->addChild(amount);
      titleDigits_.push_back(amount);
    }
    // The second word is placed by the digit count, not by the sprite's width: an amount of 150
    // takes 3 * 18 + 3 = 57 points from startX. The level digits then follow that word.
    const float wordX = startX + static_cast<float>(std::to_string(left).size()) * kTitlePitch + 3;
    if (word1_) word1_->setX(wordX);
    auto lvl = digits(next->vipLevel, "numberR", kTitlePitch);
    if (lvl) {
      lvl->setPosition(wordX + (word1_ ? word1_->width() : 0) - 6, (h - lvl->height()) / 2);
      titleBox_->addChild(lvl);
      titleDigits_.push_back(lvl);
    }
    titleAmount_ = std::abs(left);
    titleLevel_ = next->vipLevel;
  }
  showVipDiscountWord(page_);
}

// Draws the page it is given but leaves page_ alone; the callers set that. Both filters come off
// first, so the grey of the page shown before cannot stay, and the middle branch has only touch to
// restore.
void VipViewPopuoView::showVipDiscountWord(int page) {
  if (closed_ || !panel_) return;
  auto& grey = GrayScaleFilter::getInstance();
  if (prev_) grey.delfiltersFun(*prev_);
  if (next_) grey.delfiltersFun(*next_);
  const int rows = GameConfig::getInstance().payVipXmllength;
  if (page <= 1) {
    if (prev_) {
      prev_->setTouchable(false);
      grey.setfiltersFun(*prev_);
    }
    if (next_) next_->setTouchable(true);
  } else if (page < rows) {
    if (prev_) prev_->setTouchable(true);
    if (next_) next_->setTouchable(true);
  } else {
    if (next_) {
      next_->setTouchable(false);
      grey.setfiltersFun(*next_);
    }
    if (prev_) prev_->setTouchable(true);
  }
  if (pageBox_) {
    // The page number lives at child index 0, so the child found there is taken out before the new
    // number goes in at the same index.
    if (pageBox_->numChildren() > 0) pageBox_->removeChildAt(0, true);
    if (auto d = digits(page, "numberO", kLevelPitch)) {
      pageBox_->addChildAt(d, 0);
      centreIn(pageBox_, d, kPageScale);
    }
  }
  // A page without a table row leaves the text of the page before in place.
  if (const auto row = GameConfig::getInstance().getPayVipObj(page); row && words_)
    words_->setHtmlText(privilegeHtml(row->vipDesc));
}

void VipViewPopuoView::prevPage() {
  // The guard keeps page_ at 1 or above, and nextPage() keeps it from passing the row count, even
  // if a touch gets through to a greyed button.
  if (closing_ || closed_ || page_ <= 1) return;
  showVipDiscountWord(--page_);
}

void VipViewPopuoView::nextPage() {
  if (closing_ || closed_ || page_ >= GameConfig::getInstance().payVipXmllength) return;
  showVipDiscountWord(++page_);
}

void VipViewPopuoView::closeView() {
  if (!panel_ || closing_ || closed_) return;
  // Taken as a local copy so that the call below does not depend on the member once the closing
  // has begun.
  auto back = back_;
  popOutThen([this] { leaveHost(); });
  // The screen it came from opens while this view shrinks.
  if (back) back();
}

void VipViewPopuoView::openRecharge() {
  popOutThen([this] {
    leaveHost();
    GameSignals::popupViewSignal.dispatch(Payload::named("rechange_list_view"));
  });
}

void VipViewPopuoView::openPreview() {
  if (closing_ || closed_) return;
  // Asking for the group again keeps it loaded for the preview when this view gives it back.
  auto group = std::make_shared<GameAssetManager::TextureList>(GameAssetManager::TextureList{kGroup});
  // Textures may arrive after the view has gone, so the callback holds it weakly. The preview is
  // requested in either case, and before leaveHost(), so the new holder of the group is asked for
  // before this one leaves.
  std::weak_ptr<engine::DisplayObject> weak = shared_from_this();
  GameConfig::getInstance().assetManager().registerUiTexture(group, [weak] {
    GameSignals::popupViewSignal.dispatch(Payload::named("popup_vip_preview_view"));
    if (auto self = std::static_pointer_cast<VipViewPopuoView>(weak.lock())) self->leaveHost();
  });
}

float VipViewPopuoView::barScale() const { return bar_ ? bar_->scaleX() : 0; }
bool VipViewPopuoView::titleShown() const { return titleBox_ && titleBox_->visible(); }
bool VipViewPopuoView::prevGreyed() const { return prev_ && prev_->filter() != nullptr; }
bool VipViewPopuoView::nextGreyed() const { return next_ && next_->filter() != nullptr; }
std::string VipViewPopuoView::pageText() const { return words_ ? words_->text() : ""; }

void VipViewPopuoView::clearPanel() {
  // The grey filters were set through the shared GrayScaleFilter, so they are taken off through it
  // before the buttons go.
  if (prev_) GrayScaleFilter::getInstance().delfiltersFun(*prev_);
  if (next_) GrayScaleFilter::getInstance().delfiltersFun(*next_);
  titleDigits_.clear();
  levelDigits_.reset();
}

}  // namespace dorvane
