#pragma once

#include "tools/testserver/InterfaceTable.h"

namespace testserver {

// The test server's answers of the Strengthen feature.
class StrengthenInterfaces {
public:
    static void addTo(InterfaceTable& table);
};

}  // namespace testserver
