#pragma once

#include "tools/testserver/InterfaceTable.h"

namespace testserver {

// The line-up: placing and removing cards ("updateLayout", "removeLayout"), wearing and taking
// off equipment ("updatEquip", "removeEquip"), the one-key line-up and equip ("autoCardLayout",
// "autoEquipLayout"), and the head icon ("updateIcon"). They change the role's player data, so a
// line-up survives the next login, and answer with the line-up's update keys. Slot counts, the
// experience cards and the equipment types are in team.json, which also gives the test roles their
// spare heroes and equipment.
class TeamInterfaces {
public:
    static void addTo(InterfaceTable& table);
};

}  // namespace testserver
