#include "application/view/ui/components/starCard/StarCardPopuoView.h"

#include "application/GameConfig.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "application/model/CardProxy.h"
#include "application/utils/StaticFunctionClass.h"
#include "application/utils/effect/GrayScaleFilter.h"
#include "application/utils/effect/MaxOrMin.h"
#include "application/view/ui/common/WidgetSupport.h"
#include "application/view/ui/components/card/CardImgView.h"
#include "engine/event/Event.h"
#include "system/utils/tcontrol/UIMediator.h"

namespace dorvane {

namespace {

constexpr const char* kGroup = "StarCardUi";

}  // namespace

StarCardPopuoView::StarCardPopuoView(std::string name, std::weak_ptr<BaseMediator> host, std::optional<Payload> data)
    : BaseMediator(std::move(name), std::move(host), std::move(data)), card_(CardProxy::getInstance().getCard(kCardId)) {
  setName("StarCardPopuoView");
  if (card_) {
    const auto& counts = AppModelList::getInstance().cdataModel().cardNum;
    if (auto it = counts.find(kCardId); it != counts.end()) owned_ = it->second;
  }
  loadIDArr = std::make_shared<GameAssetManager::TextureList>(GameAssetManager::TextureList{kGroup});
  added_ = addEventListener(engine::Event::ADDED_TO_STAGE, [this](engine::Event& e) {
    if (e.target() != this || built_ || closed_) return;
    built_ = true;
    added_.disconnect();
    loadTexture();
  });
}

void StarCardPopuoView::loadTextureComplete() {
  if (closed_ || panel_) return;
  build();
}

void StarCardPopuoView::build() {
  const auto& config = GameConfig::getInstance();
  shade_ = engine::Quad::create(static_cast<float>(config.stageFullWidth), static_cast<float>(config.stageFullHeight),
                                0x000000);
  shade_->setAlpha(0.6f);
  addChild(shade_);
  panel_ = ui_.needPart<TPanel>("starCard_panel");
  if (!panel_) return;
  addChild(panel_);
  const float s = static_cast<float>(StaticFunctionClass::adaptive(*panel_, 2));
  panel_->setPosition((static_cast<float>(config.stageFullWidth) - panel_->wwidth * s) / 2,
                      (static_cast<float>(config.stageFullHeight) - panel_->hheight * s) / 2);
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
  for (const auto& award : awards_) awardBox_->removeContent(award, true);
  awards_.clear();
  const float w = awardBox_->wwidth, h = awardBox_->hheight;
  int i = 0;
  for (const std::string& entry : WidgetSupport::split(kRewards, ';')) {
    const auto parts = WidgetSupport::split(entry, ',');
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
  if (!panel_ || closing_) return;
  closing_ = true;
  std::weak_ptr<BaseMediator> weak = std::static_pointer_cast<BaseMediator>(shared_from_this());
  MaxOrMin::startMin(panel_, [weak] {
    if (auto self = weak.lock()) self->delPanel();
  });
}

void StarCardPopuoView::delPanel() {
  if (closed_) return;
  closed_ = true;
  added_.disconnect();
  if (get_) GrayScaleFilter::getInstance().delfiltersFun(*get_);
  conns_.clear();
  awards_.clear();
  removeChildren(0, -1, true);
  shade_.reset();
  panel_.reset();
  removeUiTexture();
}

}  // namespace dorvane
