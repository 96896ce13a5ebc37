#pragma once
// What the fight kinds played turn by turn share: the opening request gets the kind's start data,
// and the three turn requests (cards played, automatic play, end of turn) get the cards played,
// the picked monster and the battle's continuation.

#include <memory>

#include "application/model/FightProxy.h"

namespace dorvane {

class FightKindTurns {
 public:
  FightKindTurns() = delete;

  // The kind's start data; an empty payload when it has none.
  static const Payload& dataOf(const FightTypeObject& fight);
  static Payload turnData(const FightProxy::TurnData& turn);

  // A kind whose opening and turn requests are these classes; its way back is the caller's.
  template <typename Init, typename Turn, typename Auto, typename End>
  static FightProxy::Kind make() {
    FightProxy::Kind kind;
    kind.start = [](const FightTypeObject& f) { std::make_shared<Init>()->start(dataOf(f)); };
    kind.turn = [](const FightTypeObject&, const FightProxy::TurnData& t) { std::make_shared<Turn>()->start(turnData(t)); };
    kind.autoPlay = [](const FightTypeObject&, const FightProxy::TurnData& t) {
      std::make_shared<Auto>()->start(turnData(t));
    };
    kind.end = [](const FightTypeObject&, const FightProxy::TurnData& t) { std::make_shared<End>()->start(turnData(t)); };
    return kind;
  }
};

}  // namespace dorvane
