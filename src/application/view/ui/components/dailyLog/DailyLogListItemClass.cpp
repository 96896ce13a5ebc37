#include "application/view/ui/components/dailyLog/DailyLogListItemClass.h"

#include "application/utils/connection/FontAward.h"
#include "application/utils/effect/GrayScaleFilter.h"
#include "application/view/ui/common/WidgetSupport.h"
#include "application/view/ui/components/activity/LevelActivityListItemClass.h"
#include "engine/data/Json.h"

namespace dorvane {

DailyLogListItemClass::DailyLogListItemClass(pugi::xml_node xml) : BasicItemRenderer(xml) {}

void DailyLogListItemClass::showPanel() {
  title_ = itemPanel->sonDisplayAs<TText>("title_txt");
  get_ = itemPanel->sonDisplayAs<TButton>("get_btn");
  box_ = itemPanel->sonDisplayAs<TScrollContainer>("item_ScrollContainer");
  if (get_) trigger_ = get_->triggeredSignal.add([this] { claim(); });
}

DailyLogProxy::DailyLogPtr DailyLogListItemClass::pack() const {
  const auto& d = data();
  if (!d.is_object()) return nullptr;
  return DailyLogProxy::getInstance().pack(engine::readInt(d, "loginDay", -1));
}

void DailyLogListItemClass::commitData() {
  if (!itemPanel) return;
  if (box_) {
    for (const auto& a : awards_) box_->removeContent(a, true);
    awards_.clear();
  }
  auto p = pack();
  if (!p) return;
  if (title_) title_->setText("登陆第" + std::to_string(p->loginDay) + "天");
  if (box_) {
    std::vector<LevelActivityListItemClass::Award> list;
    for (const auto& entry : WidgetSupport::split(p->papram, ';')) {
      const auto f = WidgetSupport::split(entry, ',');
      if (f.size() < 3) continue;
      list.push_back({static_cast<int>(WidgetSupport::toNumber(f[0])), WidgetSupport::toNumber(f[1]),
                      static_cast<int>(WidgetSupport::toNumber(f[2]))});
    }
    awards_ = LevelActivityListItemClass::fillSlots(*box_, list);
  }
  if (get_) {
    if (p->state == 0) GrayScaleFilter::getInstance().delfiltersFun(*get_);
    else GrayScaleFilter::getInstance().setfiltersFun(*get_);
  }
}

void DailyLogListItemClass::claim() {
  auto p = pack();
  if (!p || p->state != 0) return;
  DailyLogProxy::getInstance().sendFinishActive(DailyLogProxy::kActivity, p->loginDay, [p] {
    p->state = 1;
    if (auto refresh = DailyLogProxy::getInstance().returnFun) refresh();
    nlohmann::json entries = nlohmann::json::array();
    for (const auto& e : WidgetSupport::split(p->papram, ';'))
      if (!e.empty()) entries.push_back(e);
    FontAward::getInstance().start(entries, 1);
  });
}

void DailyLogListItemClass::dispose() {
  trigger_.disconnect();
  if (get_) GrayScaleFilter::getInstance().delfiltersFun(*get_);
  awards_.clear();
  BasicItemRenderer::dispose();
}

}  // namespace dorvane
