#pragma once

#include <vector>

#include "tools/testserver/InterfaceTable.h"

namespace testserver {

// One feature's answers: its name and the function that adds its interfaces (and any test
// route it completes) to the server's table.
struct Feature {
    const char* name;
    void (*addTo)(InterfaceTable& table);
};

// Every feature the server answers for, in the order they are added; a later one may replace
// an entry of an earlier one.
const std::vector<Feature>& featureTable();

}  // namespace testserver
