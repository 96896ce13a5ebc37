#pragma once

#include "tools/testserver/InterfaceTable.h"

namespace testserver {

// The test server's answers of the Wanted feature.
class WantedInterfaces {
public:
    static void addTo(InterfaceTable& table);
};

}  // namespace testserver
