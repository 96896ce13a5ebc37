/*
 * Fills a list row from whatever pack the subclass returns from shown(). showPanel finds the
 * controls and wires the button to claim; commitData then rebuilds the awards, title and button
 * colour each time data is set.
 */
#include "application/view/ui/components/activity/PackListItemClass.h"

#include "application/utils/effect/GrayScaleFilter.h"

namespace dorvane {

namespace {

constexpr int kSlots = 4;

}  // namespace

PackListItemClass::PackListItemClass(pugi::xml_node xml) : BasicItemRenderer(xml) {}

void PackListItemClass::showPanel() {
  title_ = itemPanel->sonDisplayAs<TText>("title_txt");
  get_ = itemPanel->sonDisplayAs<TButton>("get_btn");
  box_ = itemPanel->sonDisplayAs<TScrollContainer>("item_ScrollContainer");
  if (get_) trigger_ = get_->triggeredSignal.add([this] { claim(); });
}

std::vector<AwardViewPtr> PackListItemClass::fillSlots(TScrollContainer& box, const std::vector<Award>& awards) {
  std::vector<AwardViewPtr> out;
  const float w = box.wwidth, h = box.hheight;
  for (std::size_t i = 0; i < awards.size(); ++i) {
    auto view = std::make_shared<AwardView>();
    view->setFileName(box.fileName());
    box.addContent(view);
    view->setType(awards[i].kind, awards[i].id, awards[i].count);
    const float iw = view->width(), ih = view->height();
    // Spacing is always for four slots, however many awards there are. With w = 500 and iw = 80
    // the gap is (500 - 320) / 5 = 36, so the second award sits at 36 * 2 + 80 = 152.
    view->setPosition((w - kSlots * iw) / (kSlots + 1) * static_cast<float>(i + 1) + iw * static_cast<float>(i),
                      (h - ih) / 2);
    out.push_back(view);
  }
  return out;
}

void PackListItemClass::commitData() {
  if (!itemPanel) return;
  if (box_) {
    // Old awards go before shown() is asked, so a row whose pack is gone returns early with none
    // left.
    for (const auto& a : awards_) box_->removeContent(a, true);
    awards_.clear();
  }
  const std::optional<Shown> p = shown();
  if (!p) return;
  if (title_) title_->setText(p->title);
  if (box_) awards_ = fillSlots(*box_, p->awards);
  if (get_) {
    if (p->state == 0) GrayScaleFilter::getInstance().delfiltersFun(*get_);
    else GrayScaleFilter::getInstance().setfiltersFun(*get_);
  }
}

void PackListItemClass::dispose() {
  trigger_.disconnect();
  if (get_) GrayScaleFilter::getInstance().delfiltersFun(*get_);
  awards_.clear();
  BasicItemRenderer::dispose();
}

}  // namespace dorvane
