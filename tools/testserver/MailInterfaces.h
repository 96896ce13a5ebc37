#pragma once

#include "tools/testserver/InterfaceTable.h"

namespace testserver {

// The test server's answers of the Mail feature.
class MailInterfaces {
public:
    static void addTo(InterfaceTable& table);
};

}  // namespace testserver
