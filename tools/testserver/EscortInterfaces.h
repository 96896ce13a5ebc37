#pragma once

#include "tools/testserver/InterfaceTable.h"

namespace testserver {

// The test server's answers of the Escort feature.
class EscortInterfaces {
public:
    static void addTo(InterfaceTable& table);
};

}  // namespace testserver
