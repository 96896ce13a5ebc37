/*
 * Sells stamina and gives out the stamina of the meal hours. Both handlers change the session's
 * player block in place and answer with a copy of it. Prices and amounts come from the fixture,
 * and the "given" object in that same fixture remembers the last meal of each player.
 */
#include "tools/testserver/VitInterfaces.h"

#include <cstdint>
#include <string>

#include "tools/testserver/ErrorIds.h"
#include "tools/testserver/SessionUser.h"

namespace testserver {

namespace {

using engine::json;

// The player block of the session's role; null when the session has no role.
const json& settings(RequestContext& ctx) { return ctx.state.fixture("vit"); }

Reply buyVit(RequestContext& ctx) {
    json* user = sessionUser(ctx);
    if (!user) return Reply::error(error_id::kRefused);
    const int bought = engine::readInt(*user, "buyVitNum");
    // The shift doubles the price for each purchase already made: from 20, the third one (bought
    // is 2) costs 80. The 64-bit type leaves room for doubling beyond an int.
    const std::int64_t price = static_cast<std::int64_t>(engine::readInt(settings(ctx), "buyPrice", 20)) << bought;
    const int ingots = engine::readInt(*user, "money1");
    if (bought >= engine::readInt(settings(ctx), "maxBuys", 10) || ingots < price) {
        return Reply::error(error_id::kRefused, {{"user", *user}});
    }
    (*user)["money1"] = ingots - static_cast<int>(price);
    (*user)["buyVitNum"] = bought + 1;
    (*user)["currVit"] = engine::readInt(*user, "currVit") + engine::readInt(settings(ctx), "buyAmount", 20);
    return Reply::ok({{"user", *user}});
}

Reply selVit(RequestContext& ctx) {
    json* user = sessionUser(ctx);
    if (!user) return Reply::error(error_id::kRefused);
    // The offset goes in before the divisions, so that both the day number and the hour belong to
    // the server's zone: 04:00 UTC is hour 12 with the default of eight hours.
    const std::int64_t local = ctx.now + engine::readInt(settings(ctx), "zoneOffset", 8 * 3600);
    const std::int64_t day = local / 86400;
    const int hour = static_cast<int>((local % 86400) / 3600);
    if (hour == 12 || hour == 18) {
        // One meal per day and hour, whatever the number of asks.
        const std::string meal = std::to_string(day) + ":" + std::to_string(hour);
        json& given = ctx.state.fixture("vit")["given"];
        if (!given.is_object()) given = json::object();
        const std::string who = std::to_string(ctx.session->uId);
        if (engine::readString(given, who) != meal) {
            // The meal is marked whatever it adds, so a player already at the maximum uses it up
            // too.
            given[who] = meal;
            const int current = engine::readInt(*user, "currVit");
            const int top = engine::readInt(*user, "vit");
            const int raised = current + engine::readInt(settings(ctx), "mealAmount", 30);
            // A meal fills up to the maximum, never beyond; stamina already above it stays.
            (*user)["currVit"] = current >= top ? current : (raised < top ? raised : top);
        }
    }
    return Reply::ok({{"user", *user}});
}

}  // namespace

void VitInterfaces::addTo(InterfaceTable& table) {
    table.add({"buyVit", {"uid", "tid"}, "tid", buyVit});
    table.add({"selVit", {"uid", "tid"}, "tid", selVit});
}

}  // namespace testserver
