#pragma once

#include "tools/testserver/InterfaceTable.h"

namespace testserver {

// The test server's answers of the Fight feature.
class FightInterfaces {
public:
    static void addTo(InterfaceTable& table);
};

}  // namespace testserver
