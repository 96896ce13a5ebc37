#pragma once

#include "tools/testserver/InterfaceTable.h"

namespace testserver {

// The test server's answers of the Tower feature.
class TowerInterfaces {
public:
    static void addTo(InterfaceTable& table);
};

}  // namespace testserver
