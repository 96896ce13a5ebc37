#pragma once

#include "engine/data/Json.h"
#include "tools/testserver/InterfaceTable.h"

namespace testserver {

// The record "user" of the session's role, or null without a session, a role or such a record;
// `player`, when given, gets the role's whole player data (set once the role is found).
inline engine::json* sessionUser(RequestContext& ctx, engine::json** player = nullptr) {
    if (!ctx.session) return nullptr;
    auto role = ctx.state.findRole(ctx.session->accId, ctx.session->serverId);
    if (!role) return nullptr;
    engine::json& data = ctx.state.playerData(*role);
    if (player) *player = &data;
    engine::json& user = data["user"];
    return user.is_object() ? &user : nullptr;
}

}  // namespace testserver
