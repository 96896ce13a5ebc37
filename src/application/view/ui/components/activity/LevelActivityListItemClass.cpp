#include "application/view/ui/components/activity/LevelActivityListItemClass.h"

#include "application/model/DailyLogProxy.h"
#include "application/utils/connection/FontAward.h"
#include "application/utils/effect/GrayScaleFilter.h"
#include "engine/data/Json.h"

namespace dorvane {

namespace {

constexpr int kSlots = 4;

}  // namespace

LevelActivityListItemClass::LevelActivityListItemClass(pugi::xml_node xml) : BasicItemRenderer(xml) {}

void LevelActivityListItemClass::showPanel() {
  title_ = itemPanel->sonDisplayAs<TText>("title_txt");
  get_ = itemPanel->sonDisplayAs<TButton>("get_btn");
  box_ = itemPanel->sonDisplayAs<TScrollContainer>("item_ScrollContainer");
  if (get_) trigger_ = get_->triggeredSignal.add([this] { claim(); });
}

OpenServiceProxy::LevelPackPtr LevelActivityListItemClass::pack() const {
  const auto& d = data();
  if (!d.is_object()) return nullptr;
  return OpenServiceProxy::getInstance().levelPack(engine::readInt(d, "level", -1));
}

std::vector<AwardViewPtr> LevelActivityListItemClass::fillSlots(TScrollContainer& box,
                                                               const std::vector<Award>& awards) {
  std::vector<AwardViewPtr> out;
  const float w = box.wwidth, h = box.hheight;
  for (std::size_t i = 0; i < awards.size(); ++i) {
    auto view = std::make_shared<AwardView>();
    view->setFileName(box.fileName());
    box.addContent(view);
    view->setType(awards[i].kind, awards[i].id, awards[i].count);
    const float iw = view->width(), ih = view->height();
    view->setPosition((w - kSlots * iw) / (kSlots + 1) * static_cast<float>(i + 1) + iw * static_cast<float>(i),
                      (h - ih) / 2);
    out.push_back(view);
  }
  return out;
}

void LevelActivityListItemClass::commitData() {
  if (!itemPanel) return;
  auto p = pack();
  if (box_) {
    for (const auto& a : awards_) box_->removeContent(a, true);
    awards_.clear();
  }
  if (!p) return;
  if (title_) title_->setText("第" + std::to_string(p->level) + "级礼包");
  if (box_) {
    std::vector<Award> list;
    for (const auto& a : p->papram)
      if (a.is_array() && a.size() >= 3)
        list.push_back({engine::asInt(a[0], -1), engine::asInt64(a[1], 0), engine::asInt(a[2], 0)});
    awards_ = fillSlots(*box_, list);
  }
  if (get_) {
    if (p->state == 0) GrayScaleFilter::getInstance().delfiltersFun(*get_);
    else GrayScaleFilter::getInstance().setfiltersFun(*get_);
  }
}

void LevelActivityListItemClass::claim() {
  auto p = pack();
  if (!p || p->state != 0) return;
  const nlohmann::json awards = p->papram;
  DailyLogProxy::getInstance().sendFinishActive(p->activeId, p->level, [awards] {
    OpenServiceProxy::getInstance().commitData();
    if (auto refresh = DailyLogProxy::getInstance().returnFun) refresh();
    FontAward::getInstance().start(awards);
  });
}

void LevelActivityListItemClass::dispose() {
  trigger_.disconnect();
  if (get_) GrayScaleFilter::getInstance().delfiltersFun(*get_);
  awards_.clear();
  BasicItemRenderer::dispose();
}

}  // namespace dorvane
