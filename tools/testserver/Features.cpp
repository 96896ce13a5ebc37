/*
 * Lists the features whose handlers fill the server's interface table. Each row pairs a name with
 * a plain function pointer, so building the list registers nothing: a caller walks it and passes
 * its InterfaceTable to each function. The table overwrites entries of the same name, so the
 * position of a row decides which feature wins when two add the same interface.
 */
#include "tools/testserver/Features.h"

#include "tools/testserver/AccountInterfaces.h"
#include "tools/testserver/ActivityInterfaces.h"
#include "tools/testserver/ArenaInterfaces.h"
#include "tools/testserver/ChannelInterfaces.h"
#include "tools/testserver/EscortInterfaces.h"
#include "tools/testserver/FightInterfaces.h"
#include "tools/testserver/MailInterfaces.h"
#include "tools/testserver/PaymentInterfaces.h"
#include "tools/testserver/RechargeInterfaces.h"
#include "tools/testserver/ShopInterfaces.h"
#include "tools/testserver/SigninInterfaces.h"
#include "tools/testserver/StageInterfaces.h"
#include "tools/testserver/StoryMapInterfaces.h"
#include "tools/testserver/StrengthenInterfaces.h"
#include "tools/testserver/TeamInterfaces.h"
#include "tools/testserver/TowerInterfaces.h"
#include "tools/testserver/TutorialInterfaces.h"
#include "tools/testserver/VersionInterface.h"
#include "tools/testserver/VitInterfaces.h"
#include "tools/testserver/WantedInterfaces.h"

namespace testserver {

const std::vector<Feature>& featureTable() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and callers share one list. A new feature needs its include above and a row here.
    static const std::vector<Feature> table = {
        {"Account", AccountInterfaces::addTo},
        {"Channel", ChannelInterfaces::addTo},
        {"Vit", VitInterfaces::addTo},
        {"Version", VersionInterface::addTo},
        {"Tutorial", TutorialInterfaces::addTo},
        {"Fight", FightInterfaces::addTo},
        {"Stage", StageInterfaces::addTo},
        {"Team", TeamInterfaces::addTo},
        {"Strengthen", StrengthenInterfaces::addTo},
        {"StoryMap", StoryMapInterfaces::addTo},
        {"Tower", TowerInterfaces::addTo},
        {"Wanted", WantedInterfaces::addTo},
        {"Arena", ArenaInterfaces::addTo},
        {"Escort", EscortInterfaces::addTo},
        {"Shop", ShopInterfaces::addTo},
        {"Recharge", RechargeInterfaces::addTo},
        {"Signin", SigninInterfaces::addTo},
        {"Activity", ActivityInterfaces::addTo},
        {"Mail", MailInterfaces::addTo},
        {"Payment", PaymentInterfaces::addTo},
    };
    return table;
}

}  // namespace testserver
