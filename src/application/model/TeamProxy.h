#pragma once
// Starts the line-up requests: one new request object per call, started with the caller's data.
// The line-up screens make their checks (cost, one copy of a card, the wear limits) before they
// call; nothing is checked here. It keeps no state.

#include "application/event/Payload.h"

namespace dorvane {

class TeamProxy {
 public:
  static TeamProxy& getInstance();
  TeamProxy(const TeamProxy&) = delete;
  TeamProxy& operator=(const TeamProxy&) = delete;

  // {userCardId, pos}: "updateLayout".
  void teamPlayedServer(const Payload& data);
  // {userCardId (0 from the line-up row), pos}: "removeLayout".
  void teamRemoveCardServer(const Payload& data);
  // {userCardId, layout_line, layout_pos}: "updatEquip".
  void teamEquipServer(const Payload& data);
  // {userCardId, layout_line, layout_pos} of the piece where it is worn: "removeEquip".
  void teamRemoveEquipServer(const Payload& data);
  // "autoCardLayout"; the data is ignored.
  void yiJianTeamPlayedServer(const Payload& data = Payload());
  // {layout_line}: "autoEquipLayout".
  void yiJianTeamEquipServer(const Payload& data);

 private:
  TeamProxy() = default;
};

}  // namespace dorvane
