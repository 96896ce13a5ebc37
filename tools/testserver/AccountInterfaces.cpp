/*
 * Answers the account requests of the test server, from signing in to entering the game. Login and
 * both registrations reply with an account id and the server rows; selecting an area or creating a
 * role then takes that id with a server id. Those two end in enterGame, which builds the player
 * data and opens the session. Handlers keep nothing themselves: all data lives in ctx.state, and
 * each check that fails returns an error id before anything is added.
 */
#include "tools/testserver/AccountInterfaces.h"

#include <string>
#include <vector>

#include "tools/testserver/ErrorIds.h"

namespace testserver {

namespace {

using engine::json;

// Characters, not bytes: a name in Chinese counts one per character.
std::size_t characterCount(const std::string& text) {
    // UTF-8 continuation bytes have the form 10xxxxxx and are not counted. For E4 B8 AD, masking
    // with C0 gives C0, 80 and 80, so the three bytes count as one character.
    std::size_t n = 0;
    for (unsigned char c : text) n += (c & 0xC0) != 0x80;
    return n;
}

// Both bounds are exclusive: 7 to 15 characters pass. Account names and passwords share the rule.
bool lengthAllowed(const std::string& text) {
    const std::size_t n = characterCount(text);
    return n > 6 && n < 16;
}

// One id goes out as a number, several as a list; the client reads both.
Reply errors(const std::vector<int>& ids) {
    // Callers pass at least one id; an empty list would go out as an empty array.
    if (ids.size() == 1) return Reply::error(ids.front());
    return Reply::error(json(ids));
}

Reply login(RequestContext& ctx) {
    const std::string name = engine::readString(ctx.body, "name");
    const std::string pwd = engine::readString(ctx.body, "pwd");
    auto account = ctx.state.findAccountByName(name);
    // An unknown name and a wrong password give the same id, so the reply does not tell which it
    // was. The account is tested before it is dereferenced.
    if (name.empty() || !account || engine::readString(*account, "pwd") != pwd) {
        return Reply::error(error_id::kWrongLogin);
    }
    return Reply::ok({{"accId", engine::readInt(*account, "accId")}, {"showServ", ctx.state.serverRows()}});
}

Reply registerAccount(RequestContext& ctx) {
    const std::string name = engine::readString(ctx.body, "name");
    const std::string pwd = engine::readString(ctx.body, "pwd");
    const std::string repwd = engine::readString(ctx.body, "repwd");
    // Problems are collected so that one reply can show them all. Name "abc" with passwords
    // "short" and "other" yields three ids: name length, password length and passwords differ. A
    // name of the wrong length is not looked up.
    std::vector<int> ids;
    if (!lengthAllowed(name)) {
        ids.push_back(error_id::kNameLength);
    } else if (ctx.state.findAccountByName(name)) {
        ids.push_back(error_id::kAccountExists);
    }
    if (!lengthAllowed(pwd)) ids.push_back(error_id::kPasswordLength);
    if (pwd != repwd) ids.push_back(error_id::kPasswordsDiffer);
    if (!ids.empty()) return errors(ids);
    const int accId = ctx.state.addAccount(name, pwd);
    return Reply::ok({{"accId", accId}, {"showServ", ctx.state.serverRows()}});
}

// A quick registration: a name and no password.
Reply quickRegister(RequestContext& ctx) {
    const std::string name = engine::readString(ctx.body, "name");
    // Unlike the full registration, this reports only the first problem found.
    if (!lengthAllowed(name)) return Reply::error(error_id::kNameLength);
    if (ctx.state.findAccountByName(name)) return Reply::error(error_id::kAccountExists);
    const int accId = ctx.state.addAccount(name, "");
    return Reply::ok({{"accId", accId}, {"showServ", ctx.state.serverRows()}});
}

// An area that exists and is open, and an account that exists.
bool areaOpenFor(RequestContext& ctx, int accId, int serverId) {
    auto area = ctx.state.findServer(serverId);
    // A stat of 2 closes the area; any other value lets it through. The area is tested first
    // because it may be empty.
    return area && engine::readInt(*area, "stat") != 2 && ctx.state.findAccount(accId).has_value();
}

Reply selectServer(RequestContext& ctx) {
    const int accId = engine::readInt(ctx.body, "accId");
    const int serverId = engine::readInt(ctx.body, "serverId");
    if (!areaOpenFor(ctx, accId, serverId)) return Reply::error(error_id::kRefused);
    auto role = ctx.state.findRole(accId, serverId);
    // Having no role gets its own id, apart from a refusal: it is the state in which createRole
    // can succeed for this account and area.
    if (!role) return Reply::error(error_id::kNoRole);
    return AccountInterfaces::enterGame(ctx, *role);
}

Reply createRole(RequestContext& ctx) {
    const int accId = engine::readInt(ctx.body, "accId");
    const int serverId = engine::readInt(ctx.body, "serverId");
    const std::string name = engine::readString(ctx.body, "name");
    // An existing role is refused here, which keeps an account to one role per area.
    if (!areaOpenFor(ctx, accId, serverId) || ctx.state.findRole(accId, serverId)) {
        return Reply::error(error_id::kRefused);
    }
    if (name.empty() || ctx.state.nameBlocked(name)) return Reply::error(error_id::kRoleNameBlocked);
    if (ctx.state.roleNameTaken(serverId, name)) return Reply::error(error_id::kRoleNameTaken);
    // Anything other than 1, including a value the client made up, is stored as 0.
    const int gender = engine::readInt(ctx.body, "gender") == 1 ? 1 : 0;
    return AccountInterfaces::enterGame(ctx, ctx.state.addRole(accId, serverId, name, gender));
}

}  // namespace

// Shared last step of selectServer and createRole; role must carry accId, serverId and uId, which
// identify the new session.
Reply AccountInterfaces::enterGame(RequestContext& ctx, const json& role) {
    json& player = ctx.state.playerData(role);
    ctx.state.layRoleBlocks(engine::readInt(role, "uId"), player);
    // Copied after layRoleBlocks has been given the player data, so the reply reflects what it
    // did. The session id goes into the copy only and stays out of the stored player data.
    json data = player;
    data["tId"] = ctx.state.openSession(engine::readInt(role, "accId"),
                                        engine::readInt(role, "serverId"),
                                        engine::readInt(role, "uId"));
    return Reply::ok(std::move(data));
}

// Ties each request name and its body fields to a handler. Request names differ from function
// names: "selServer", for example, runs selectServer.
void AccountInterfaces::addTo(InterfaceTable& table) {
    table.add({"login", {"name", "pwd"}, "", login});
    table.add({"reg", {"type", "name", "pwd", "repwd"}, "", registerAccount});
    table.add({"shortReg", {"name"}, "", quickRegister});
    table.add({"selServer", {"accId", "serverId"}, "", selectServer});
    table.add({"creatUser", {"accId", "serverId", "gender", "name"}, "", createRole});
}

}  // namespace testserver
