#pragma once

#include "tools/testserver/InterfaceTable.h"

namespace testserver {

// "setTutorial": the client tells the chain of tutorials the player starts ("tutorialIndex",
// ids joined by ","). Accepted, the ids join the role's completed list and the reply carries
// the player record. The fixture tutorial.json switches it:
//   {"accept": true, "errorId": 901}
// with "accept" false every request is refused with "errorId".
class TutorialInterfaces {
public:
    static void addTo(InterfaceTable& table);
};

}  // namespace testserver
