#pragma once

#include "tools/testserver/InterfaceTable.h"

namespace testserver {

// The test server's answers of the Recharge feature.
class RechargeInterfaces {
public:
    static void addTo(InterfaceTable& table);
    // Credits the product {"uId", "payId"} of the body as a completed payment and sends the
    // player its recharge notice (the route POST /test/recharge, and a paid payment page).
    static Reply credit(TestRouteContext& ctx);
};

}  // namespace testserver
