#pragma once

#include "tools/testserver/InterfaceTable.h"

namespace testserver {

// The test server's answers of the Arena feature.
class ArenaInterfaces {
public:
    static void addTo(InterfaceTable& table);
};

}  // namespace testserver
