#pragma once
// The battle effect table, read once at start-up and kept for the process. The default attacks
// pick their flight rows by distance or by the opponent's card count.

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "application/vo/object/ActionEffectObject.h"
#include "engine/data/XmlDocument.h"

namespace dorvane {

class ActionEffectProxy {
 public:
  static ActionEffectProxy& getInstance();
  ActionEffectProxy(const ActionEffectProxy&) = delete;
  ActionEffectProxy& operator=(const ActionEffectProxy&) = delete;

  // A document with at least one "effect" row replaces the whole table; any other keeps it.
  void setEffectList(const std::shared_ptr<const engine::XmlDocument>& table);
  // The row of that id, the same record on every lookup; null before a table or for no row.
  std::shared_ptr<const ActionEffectObject> getEffect(int id) const;

  // The flight row of the player's default attack, by the horizontal distance from the card's
  // centre to the target's (positive when the target lies to the right).
  static int attackEffectId(double distance);
  // The flight rows of the opponent's default attack, by the number of cards played; none for a
  // count without a flight.
  static std::vector<int> enemyAttackEffectIds(int cardCount);

 private:
  ActionEffectProxy() = default;
  std::optional<std::map<int, std::shared_ptr<const ActionEffectObject>>> effects_;
};

}  // namespace dorvane
