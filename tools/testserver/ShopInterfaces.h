#pragma once

#include "tools/testserver/InterfaceTable.h"

namespace testserver {

// The test server's answers of the Shop feature.
class ShopInterfaces {
public:
    static void addTo(InterfaceTable& table);
};

}  // namespace testserver
