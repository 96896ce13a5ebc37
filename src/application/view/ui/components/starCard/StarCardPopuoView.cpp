/*
 * Builds the star card popup from the constants in the header and the player's card counts. The
 * constructor settles the card and the owned count, and build then binds the controls, draws the
 * card face and fills texts and rewards before the opening animation starts. Each control may be
 * absent from the layout, so the fill methods test theirs first.
 */
#include "application/view/ui/components/starCard/StarCardPopuoView.h"

#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "application/model/CardProxy.h"
#include "application/utils/effect/GrayScaleFilter.h"
#include "application/utils/effect/MaxOrMin.h"
#include "application/view/ui/common/WidgetSupport.h"
#include "application/view/ui/components/card/CardImgView.h"
#include "system/utils/tcontrol/UIMediator.h"

namespace dorvane {

namespace {

constexpr const char* kGroup = "StarCardUi";

}  // namespace

StarCardPopuoView::StarCardPopuoView(std::string name, std::weak_ptr<BaseMediator> host, std::optional<Payload> data)
    : PopupPanelView(std::move(name), std::move(host), std::move(data), "starCard", kGroup), card_(CardProxy::getInstance().getCard(kCardId)) {
  setName("StarCardPopuoView");
  // The owned count stays 0 when the card is unknown or the counts have no entry for it.
  if (card_) {
    const auto& counts = AppModelList::getInstance().cdataModel().cardNum;
    if (auto it = counts.find(kCardId); it != counts.end()) owned_ = it->second;
  }
}

void StarCardPopuoView::build() {
  const float s = showPanel("starCard_panel", 2);
  if (!panel_) return;
  close_ = ui_.need<TButton>(panel_, "close_btn");
  get_ = ui_.need<TButton>(panel_, "get_btn");
  num_ = ui_.need<TText>(panel_, "num_txt");
  time_ = ui_.need<TText>(panel_, "time_txt");
  awardBox_ = ui_.need<TScrollContainer>(panel_, "award_ScrollContainer");
  if (auto cardPanel = ui_.need<TPanel>(panel_, "card_panel"); cardPanel && card_)
    CardImgView::create(cardPanel, card_, 0, true);
  if (close_) conns_.push_back(close_->triggeredSignal.add([this] { close(); }));
  if (get_) conns_.push_back(get_->triggeredSignal.add([this] { getCard(); }));
  showTexts();
  showRewards();
  MaxOrMin::startMax(panel_, nullptr, s);
}

void StarCardPopuoView::showTexts() {
  if (time_) time_->setText(kPeriod);
  // Without the card the count stays as laid out.
  if (!card_ || !num_) return;
  // With no copy owned the get button goes grey, but its signal stays connected and still reaches
  // getCard.
  if (owned_ <= 0) {
    if (get_) GrayScaleFilter::getInstance().setfiltersFun(*get_);
    num_->setColor(kNoneColour);
  } else {
    num_->setColor(kOwnedColour);
  }
  num_->setText(std::to_string(owned_));
}

void StarCardPopuoView::showRewards() {
  if (!awardBox_) return;
  // Earlier rewards leave the container before the list forgets them, so a second call does not
  // stack rewards on top of each other.
  for (const auto& award : awards_) awardBox_->removeContent(award, true);
  awards_.clear();
  // With w = 500 a gap is (500 - 297) / 4 = 50.75, so the rewards start at 50.75, 200.5 and
  // 350.25. A fourth would start at 500, just past the right edge.
  const float w = awardBox_->wwidth, h = awardBox_->hheight;
  int i = 0;
  for (const std::string& entry : WidgetSupport::split(kRewards, ';')) {
    const auto parts = WidgetSupport::split(entry, ',');
    // A short entry is skipped without raising i, so it leaves no hole in the row.
    if (parts.size() < 3) continue;
    auto award = std::make_shared<AwardView>();
    award->setFileName(awardBox_->fileName());
    awardBox_->addContent(award);
    award->setType(static_cast<int>(WidgetSupport::toNumber(parts[0])), WidgetSupport::toNumber(parts[1]),
                   static_cast<int>(WidgetSupport::toNumber(parts[2])));
    award->setWidth(kAwardSize);
    award->setHeight(kAwardSize);
    // Three rewards with four equal gaps.
    award->setPosition((w - 3 * kAwardSize) / 4 * static_cast<float>(i + 1) + kAwardSize * static_cast<float>(i),
                       (h - kAwardSize) / 2);
    awards_.push_back(award);
    ++i;
  }
}

bool StarCardPopuoView::getGreyed() const { return get_ && get_->filter() != nullptr; }

void StarCardPopuoView::close() {
  popOutThen([this] { delPanel(); });
}

void StarCardPopuoView::clearPanel() {
  // Undoes the grey that showTexts may have put on the button.
  if (get_) GrayScaleFilter::getInstance().delfiltersFun(*get_);
  awards_.clear();
}

}  // namespace dorvane
