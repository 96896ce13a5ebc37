/*
 * Picks strengthening material from the owned cards or equipment and starts the related requests.
 * Both picks filter the owned list first, then share one step that sorts by rank and cuts to the
 * slot count. Only pointers are gathered, so the owned lists keep their order.
 */
#include "application/model/StrengProxy.h"

#include <algorithm>
#include <memory>

#include "application/controller/result/team/UserSellController.h"
#include "application/controller/result/team/UserStrengBreakController.h"
#include "application/controller/result/team/UserStrengPreviewOrFruitController.h"
#include "application/model/AppModelList.h"

namespace dorvane {

namespace {

constexpr int kLowestRank = 1;
constexpr int kHighestRank = 3;

// 1-star first; equal ranks keep the owned list's order.
template <typename Ptr, typename Rank>
CDataModel::CopyList pickLowest(std::vector<Ptr> picked, Rank rank, int limit) {
  // Ranks 3, 1, 2, 1, 3, 2 with a limit of 5 give 1, 1, 2, 2, 3; the later rank 3 is cut.
  std::stable_sort(picked.begin(), picked.end(), [&](const Ptr& a, const Ptr& b) { return rank(*a) < rank(*b); });
  // The size is compared as a signed number so that a negative limit also cuts, down to an empty
  // list.
  if (static_cast<int>(picked.size()) > limit) picked.resize(static_cast<std::size_t>(std::max(limit, 0)));
  return CDataModel::CopyList(picked.begin(), picked.end());
}

}  // namespace

StrengProxy& StrengProxy::getInstance() {
  static StrengProxy instance;
  return instance;
}

CDataModel::CopyList StrengProxy::getAutomaticallyAdd(const CardPtr& target) const {
  if (!target) return {};
  std::vector<CardPtr> picked;
  for (const auto& c : AppModelList::getInstance().cdataModel().cardArray) {
    if (!c || c->cardRank < kLowestRank || c->cardRank > kHighestRank) continue;
    // Skips cards with a team position and the target itself, which is matched by id and not by
    // pointer.
    if (c->teamIndex > 0 || c->id == target->id) continue;
    picked.push_back(c);
  }
  return pickLowest(std::move(picked), [](const CardObject& c) { return c.cardRank; }, strengLeng);
}

CDataModel::CopyList StrengProxy::getAutomaticallyAdd(const EquipPtr& target) const {
  if (!target) return {};
  std::vector<EquipPtr> picked;
  // The type filter comes from the model, so only rank, layout_line and the target's id are tested
  // here.
  for (const auto& e : AppModelList::getInstance().cdataModel().getEquipType(target->equipType)) {
    if (!e || e->equipRank < kLowestRank || e->equipRank > kHighestRank) continue;
    if (e->layout_line > 0 || e->id == target->id) continue;
    picked.push_back(e);
  }
  return pickLowest(std::move(picked), [](const EquipObject& e) { return e.equipRank; }, strengLeng);
}

void StrengProxy::commitData(const std::vector<std::function<void()>>& rowRefreshes) const {
  // Empty entries are skipped, since calling an empty std::function throws.
  for (const auto& refresh : rowRefreshes)
    if (refresh) refresh();
}

void StrengProxy::sendPreviewOrFruit(const Payload& data) {
  std::make_shared<UserStrengPreviewOrFruitController>()->start(data);
}

void StrengProxy::sendBreak(const Payload& data) { std::make_shared<UserStrengBreakController>()->start(data); }

void StrengProxy::sendSell(const Payload& data) { std::make_shared<UserSellController>()->start(data); }

}  // namespace dorvane
