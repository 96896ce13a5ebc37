/*
 * Records the tutorials a player has been through in that player's stored data. setTutorial asks
 * the fixture's switch first, then has parseChain read the id text, then looks up the session's
 * role, and it writes only once all of these have passed. The list lives in the player data, so it
 * grows from request to request.
 */
#include "tools/testserver/TutorialInterfaces.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/testserver/ErrorIds.h"

namespace testserver {

namespace {

using engine::json;

// The ids of "2,3,4"; anything that is not a whole number refuses the whole text.
bool parseChain(const std::string& text, std::vector<int>& ids) {
    if (text.empty()) return false;
    std::size_t start = 0;
    // With "<=" a trailing comma yields one more, empty part, so "2,3," is refused just like
    // "2,,3".
    while (start <= text.size()) {
        const std::size_t at = text.find(',', start);
        const std::string part = text.substr(start, at == std::string::npos ? std::string::npos : at - start);
        // At most nine digits keep the value within an int for atoi.
        if (part.empty() || part.find_first_not_of("0123456789") != std::string::npos || part.size() > 9) return false;
        ids.push_back(std::atoi(part.c_str()));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    return true;
}

Reply setTutorial(RequestContext& ctx) {
    const json& settings = ctx.state.fixture("tutorial");
    if (settings.is_object() && !engine::readBool(settings, "accept", true)) {
        return Reply::error(engine::readInt(settings, "errorId", error_id::kRefused));
    }
    std::vector<int> ids;
    if (!parseChain(engine::readString(ctx.body, "tutorialIndex"), ids) || !ctx.session) {
        return Reply::error(error_id::kRefused);
    }
    auto role = ctx.state.findRole(ctx.session->accId, ctx.session->serverId);
    if (!role) return Reply::error(error_id::kNoRole);
    json& player = ctx.state.playerData(*role);
    json& user = player["user"];
    json& done = user["tutorialCompleted"];
    if (!done.is_array()) done = json::array();
    for (int id : ids) {
        // Ids already listed are skipped: [2,3] with "3,4" becomes [2,3,4].
        if (std::find(done.begin(), done.end(), json(id)) == done.end()) done.push_back(id);
    }
    return Reply::ok({{"user", user}});
}

}  // namespace

void TutorialInterfaces::addTo(InterfaceTable& table) {
    table.add({"setTutorial", {"uid", "tid", "tutorialIndex"}, "tid", setTutorial});
}

}  // namespace testserver
