#pragma once

#include "tools/testserver/InterfaceTable.h"

namespace testserver {

// Stamina: "buyVit" buys stamina with ingots at the price that doubles with each purchase of the
// day, "selVit" gives the stamina of a meal hour (12 and 18 o'clock in the server's zone) once
// per meal. Both answer with the player block; amounts and the zone are in vit.json.
class VitInterfaces {
public:
    static void addTo(InterfaceTable& table);
};

}  // namespace testserver
