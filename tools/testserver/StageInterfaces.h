#pragma once

#include "tools/testserver/InterfaceTable.h"

namespace testserver {

// The test server's answers of the Stage feature.
class StageInterfaces {
public:
    static void addTo(InterfaceTable& table);
};

}  // namespace testserver
