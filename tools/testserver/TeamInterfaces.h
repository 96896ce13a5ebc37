#pragma once

#include "tools/testserver/InterfaceTable.h"

namespace testserver {

// The test server's answers of the Team feature.
class TeamInterfaces {
public:
    static void addTo(InterfaceTable& table);
};

}  // namespace testserver
