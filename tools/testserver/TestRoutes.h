#pragma once

#include <string>

#include "tools/testserver/InterfaceTable.h"

namespace testserver {

// The server's own test routes (see data/README.md), for tests and for a person running the
// client by hand:
//   POST /test/notice    {uId, type, text, commandId (default 1)}: a chat notice to that player
//   POST /test/recharge  {uId, payId, money1}: a recharge credited, then its notice 8005
// A feature may replace a route it owns through InterfaceTable::addTestRoute.
class TestRoutes {
public:
    static void addTo(InterfaceTable& table);

    // Whether a peer address is this machine: 127.0.0.0/8, ::1, or either mapped into IPv6.
    static bool isLoopback(const std::string& address);
};

}  // namespace testserver
