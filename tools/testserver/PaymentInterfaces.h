#pragma once

#include "tools/testserver/InterfaceTable.h"

namespace testserver {

// The test server's answers of the Payment feature.
class PaymentInterfaces {
public:
    static void addTo(InterfaceTable& table);
};

}  // namespace testserver
