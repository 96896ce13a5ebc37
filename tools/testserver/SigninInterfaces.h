#pragma once

#include "tools/testserver/InterfaceTable.h"

namespace testserver {

// The test server's answers of the Signin feature.
class SigninInterfaces {
public:
    static void addTo(InterfaceTable& table);
};

}  // namespace testserver
