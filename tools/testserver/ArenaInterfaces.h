#pragma once

#include "tools/testserver/InterfaceTable.h"

namespace testserver {

// The test server's answers of the Arena feature: the rank arena from "arena" (or "athletics"),
// its ranking, reports and replays, and the free duel played from the turn script "fight-duel".
class ArenaInterfaces {
public:
    static void addTo(InterfaceTable& table);
};

}  // namespace testserver
