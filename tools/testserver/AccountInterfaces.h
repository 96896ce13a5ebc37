#pragma once

#include "tools/testserver/InterfaceTable.h"

namespace testserver {

// The way into the game on the game's own accounts: "login", "reg" or "shortReg" (a quick
// registration without a password), then "selServer" on a server area and, when the account has
// no role there, "creatUser".
class AccountInterfaces {
public:
    static void addTo(InterfaceTable& table);

    // The reply of entering a server area with a role: the role's player data and a new login
    // token "tId". Shared by "selServer" and "creatUser".
    static Reply enterGame(RequestContext& ctx, const engine::json& role);
};

}  // namespace testserver
