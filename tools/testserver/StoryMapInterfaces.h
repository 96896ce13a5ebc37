#pragma once

#include "tools/testserver/InterfaceTable.h"

namespace testserver {

// The test server's answers of the StoryMap feature.
class StoryMapInterfaces {
public:
    static void addTo(InterfaceTable& table);
};

}  // namespace testserver
