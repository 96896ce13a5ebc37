/*
 * Supplies the pack rows of the base class with login-day data. The row keeps only the day; pack
 * finds the entry in the proxy, shown turns it into title, awards and state, and claim asks the
 * proxy for it and then updates that same entry.
 */
#include "application/view/ui/components/dailyLog/DailyLogListItemClass.h"

#include "application/utils/connection/FontAward.h"
#include "application/view/ui/common/WidgetSupport.h"
#include "engine/data/Json.h"

namespace dorvane {

DailyLogListItemClass::DailyLogListItemClass(pugi::xml_node xml) : PackListItemClass(xml) {}

DailyLogProxy::DailyLogPtr DailyLogListItemClass::pack() const {
  const auto& d = data();
  if (!d.is_object()) return nullptr;
  return DailyLogProxy::getInstance().pack(engine::readInt(d, "loginDay", -1));
}

std::optional<PackListItemClass::Shown> DailyLogListItemClass::shown() const {
  auto p = pack();
  if (!p) return std::nullopt;
  Shown s{"登陆第" + std::to_string(p->loginDay) + "天", {}, p->state};
  // "1,100,5;2,50,7" gives two awards of three numbers each. A piece with fewer than three fields,
  // such as the empty one after a closing ';', is skipped.
  for (const auto& entry : WidgetSupport::split(p->papram, ';')) {
    const auto f = WidgetSupport::split(entry, ',');
    if (f.size() < 3) continue;
    s.awards.push_back({static_cast<int>(WidgetSupport::toNumber(f[0])), WidgetSupport::toNumber(f[1]),
                        static_cast<int>(WidgetSupport::toNumber(f[2]))});
  }
  return s;
}

void DailyLogListItemClass::claim() {
  auto p = pack();
  // Only state 0 can be claimed.
  if (!p || p->state != 0) return;
  DailyLogProxy::getInstance().sendFinishActive(DailyLogProxy::kActivity, p->loginDay, [p] {
    // Runs only once the proxy calls back. The state changes before the refresh, so the refreshed
    // rows already see it; the captured p keeps the entry even if this row shows another day by
    // then.
    p->state = 1;
    if (auto refresh = DailyLogProxy::getInstance().returnFun) refresh();
    nlohmann::json entries = nlohmann::json::array();
    for (const auto& e : WidgetSupport::split(p->papram, ';'))
      if (!e.empty()) entries.push_back(e);
    FontAward::getInstance().start(entries, 1);
  });
}

}  // namespace dorvane
