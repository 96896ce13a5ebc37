#pragma once

#include "tools/testserver/InterfaceTable.h"

namespace testserver {

// The test server's answers of the Activity feature.
class ActivityInterfaces {
public:
    static void addTo(InterfaceTable& table);
};

}  // namespace testserver
