#pragma once

#include "tools/testserver/InterfaceTable.h"

namespace testserver {

// The test server's answers of the Recharge feature.
class RechargeInterfaces {
public:
    static void addTo(InterfaceTable& table);
};

}  // namespace testserver
