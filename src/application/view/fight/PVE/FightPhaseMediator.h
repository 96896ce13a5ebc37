#pragma once
// What the battle scene holds of a running phase (a ready phase or a round player): the one call
// that ends it, so a closed or skipped battle leaves no command listening and no timer running.

namespace dorvane {

class FightPhaseMediator {
 public:
  virtual ~FightPhaseMediator() = default;
  // Ends the phase; its continuation is not called afterwards. Safe to call again.
  virtual void delEvent() = 0;
};

}  // namespace dorvane
