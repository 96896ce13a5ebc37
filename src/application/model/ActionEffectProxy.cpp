/*
 * Indexes effect rows by id and turns a distance or card count into the row ids to look up.
 */
#include "application/model/ActionEffectProxy.h"

#include <cmath>

#include "engine/data/Xml.h"

namespace dorvane {

ActionEffectProxy& ActionEffectProxy::getInstance() {
  static ActionEffectProxy instance;
  return instance;
}

void ActionEffectProxy::setEffectList(const std::shared_ptr<const engine::XmlDocument>& table) {
  if (!table || !table->ok()) return;
  const auto rows = engine::childElements(table->root(), "effect");
  if (rows.empty()) return;
  auto& effects = effects_.emplace();
  for (const auto& row : rows) {
    auto effect = std::make_shared<const ActionEffectObject>(ActionEffectObject::fromRow(row));
    // A later row with the same id replaces the earlier one. The move empties the pointer only in
    // the assignment, after effectId has been read.
    effects[effect->effectId] = std::move(effect);
  }
}

std::shared_ptr<const ActionEffectObject> ActionEffectProxy::getEffect(int id) const {
  if (!effects_) return nullptr;
  const auto it = effects_->find(id);
  return it == effects_->end() ? nullptr : it->second;
}

int ActionEffectProxy::attackEffectId(double distance) {
  const double far = std::fabs(distance);
  if (far < 75) return 1;
  // Even rows fly to the right (or straight), odd rows to the left, each band 75 points wide.
  const int band = far < 150 ? 2 : far < 225 ? 4 : far < 300 ? 6 : 8;
  // A distance of 160 falls in band 4 and gives 4; -160 gives 5. From 300 on, the result stays 8
  // or 9.
  return distance >= 0 ? band : band + 1;
}

std::vector<int> ActionEffectProxy::enemyAttackEffectIds(int cardCount) {
  switch (cardCount) {
    case 1: return {1001};
    case 2: return {1002, 1003};
    case 3: return {1001, 1004, 1005};
    default: return {};
  }
}

}  // namespace dorvane
