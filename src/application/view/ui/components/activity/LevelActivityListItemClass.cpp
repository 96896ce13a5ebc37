/*
 * Fills a level pack's row and claims the pack. The row's data holds only a level, so pack() finds
 * the current record each time and both shown() and claim() go by its present state.
 */
#include "application/view/ui/components/activity/LevelActivityListItemClass.h"

#include "application/model/DailyLogProxy.h"
#include "application/utils/connection/FontAward.h"
#include "engine/data/Json.h"

namespace dorvane {

LevelActivityListItemClass::LevelActivityListItemClass(pugi::xml_node xml) : PackListItemClass(xml) {}

OpenServiceProxy::LevelPackPtr LevelActivityListItemClass::pack() const {
  const auto& d = data();
  if (!d.is_object()) return nullptr;
  return OpenServiceProxy::getInstance().levelPack(engine::readInt(d, "level", -1));
}

std::optional<PackListItemClass::Shown> LevelActivityListItemClass::shown() const {
  auto p = pack();
  if (!p) return std::nullopt;
  Shown s{"第" + std::to_string(p->level) + "级礼包", {}, p->state};
  for (const auto& a : p->papram)
    if (a.is_array() && a.size() >= 3)
      s.awards.push_back({engine::asInt(a[0], -1), engine::asInt64(a[1], 0), engine::asInt(a[2], 0)});
  return s;
}

void LevelActivityListItemClass::claim() {
  auto p = pack();
  // Only state 0 can be claimed.
  if (!p || p->state != 0) return;
  // Copied, since the reply comes later and the callback must not depend on this row or the pack
  // still being there.
  const nlohmann::json awards = p->papram;
  DailyLogProxy::getInstance().sendFinishActive(p->activeId, p->level, [awards] {
    OpenServiceProxy::getInstance().commitData();
    if (auto refresh = DailyLogProxy::getInstance().returnFun) refresh();
    FontAward::getInstance().start(awards);
  });
}

}  // namespace dorvane
