#include "tools/testserver/RechargeInterfaces.h"

#include <cstdint>
#include <string>

#include "tools/testserver/ErrorIds.h"
#include "tools/testserver/SessionUser.h"

namespace testserver {

namespace {

using engine::json;

// A fund row that is not due, already claimed, or a fund not bought.
constexpr int kFundNotClaimable = 600101;
constexpr int kRowCount = 7;

json& recharge(GameState& state) { return state.fixture("recharge"); }

// The VIP level a recharged total reaches.
int vipOf(GameState& state, std::int64_t total) {
    int rank = 0;
    for (const json& at : engine::readArray(recharge(state), "vipMoney")) {
        if (total < engine::asInt64(at, 0)) break;
        ++rank;
    }
    return rank;
}

// The player's fund, {fundstr, udate} once bought, kept in the player's record so that every
// later entry into the game reports it; null before. A fund a test put in the player's scratch
// state moves into the record.
const json* fundOf(GameState& state, int uId, json& player) {
    json& scratch = state.scratch(uId, "fund");
    if (scratch.is_object() && !scratch.empty()) {
        player["fund"] = scratch;
        scratch = json::object();
    }
    const json* fund = engine::findKey(player, "fund");
    return fund && fund->is_object() && !fund->empty() ? fund : nullptr;
}

bool serverDayOf(std::int64_t seconds, std::int64_t& day) {
    const std::int64_t local = seconds + 8 * 3600;
    day = local >= 0 ? local / 86400 : -((-local + 86399) / 86400);
    return true;
}

// The rows that have come due: the purchase day and today both counted.
int dueRows(const json& fund, std::int64_t now) {
    std::int64_t bought = 0, today = 0;
    serverDayOf(engine::readInt64(fund, "udate") / 1000, bought);
    serverDayOf(now, today);
    const std::int64_t span = today - bought + 1;
    return span < 0 ? 0 : (span > kRowCount ? kRowCount : static_cast<int>(span));
}

Reply buyFund(RequestContext& ctx) {
    json* player = nullptr;
    json* user = sessionUser(ctx, &player);
    if (!user) return Reply::error(error_id::kRefused);
    json reply = {{"user", *user}};
    if (const json* fund = fundOf(ctx.state, ctx.session->uId, *player)) reply["fund"] = *fund;
    return Reply::ok(reply);
}

Reply getFund(RequestContext& ctx) {
    json* player = nullptr;
    json* user = sessionUser(ctx, &player);
    if (!user) return Reply::error(error_id::kRefused);
    if (!fundOf(ctx.state, ctx.session->uId, *player)) return Reply::error(kFundNotClaimable);
    json& fund = (*player)["fund"];
    const int type = engine::readInt(ctx.body, "type", -1);
    if (type < 0 || type >= dueRows(fund, ctx.now)) return Reply::error(kFundNotClaimable);
    std::string claims = engine::readString(fund, "fundstr");
    const std::size_t at = static_cast<std::size_t>(type) * 2;
    if (at >= claims.size() || claims[at] == '1') return Reply::error(kFundNotClaimable);
    claims[at] = '1';
    fund["fundstr"] = claims;
    const json& ingots = engine::readArray(recharge(ctx.state), "fundIngots");
    const std::int64_t award = type < static_cast<int>(ingots.size()) ? engine::asInt64(ingots[type], 0) : 0;
    (*user)["money1"] = engine::readInt64(*user, "money1") + award;
    return Reply::ok({{"user", *user}, {"fund", fund}});
}

Reply refuse(const std::string& why) { return Reply::error(1, {{"error", why}}); }

// Credits one product of the table and pushes the recharge-result notice
// payId##payLine##payMoney1##money1##money1Sum##rank##state, payLine 1 on a first recharge; the
// fund product adds ##fundstr##udate and records the fund as bought.
Reply creditRecharge(TestRouteContext& ctx) { return RechargeInterfaces::credit(ctx); }

}  // namespace

Reply RechargeInterfaces::credit(TestRouteContext& ctx) {
    const std::int64_t uId = engine::readInt64(ctx.body, "uId");
    const std::int64_t payId = engine::readInt64(ctx.body, "payId");
    if (uId <= 0) return refuse("uId must be a player id");
    const json* product = engine::findKey(engine::readObject(recharge(ctx.state), "products"), std::to_string(payId));
    if (!product) return refuse("payId must be a product of the recharge table");
    auto role = ctx.state.findRoleById(static_cast<int>(uId));
    if (!role) return refuse("no role " + std::to_string(uId));
    // A role not yet entered takes its own values first, so that its entry does not undo the credit.
    json& player = ctx.state.playerData(*role);
    ctx.state.layRoleBlocks(static_cast<int>(uId), player);
    json& user = player["user"];
    if (!user.is_object()) user = json::object();

    const bool fund = payId == engine::readInt64(recharge(ctx.state), "fundPayId");
    const std::int64_t vcion = engine::readInt64(*product, "vcion");
    const std::int64_t paid = static_cast<std::int64_t>(engine::readDouble(*product, "money") * 10.0 + 0.5);
    const std::int64_t before = engine::readInt64(user, "money1Sum");
    user["money1"] = engine::readInt64(user, "money1") + vcion;
    user["money1Sum"] = before + paid;
    user["rank"] = std::max<std::int64_t>(engine::readInt64(user, "rank"), vipOf(ctx.state, before + paid));
    std::string content = std::to_string(payId) + "##" + (before == 0 ? "1" : "0") + "##" + std::to_string(paid) +
                          "##" + engine::readString(user, "money1") + "##" + engine::readString(user, "money1Sum") +
                          "##" + engine::readString(user, "rank", "0") + "##1";
    if (fund) {
        const std::int64_t udate = ctx.now * 1000;
        player["fund"] = {{"fundstr", "0,0,0,0,0,0,0"}, {"udate", udate}};
        content += "##0,0,0,0,0,0,0##" + std::to_string(udate);
    }
    ctx.chat.sendNotice(ChatNotice{8005, 0, 0, content}, static_cast<int>(uId));
    return Reply::ok({{"content", content}, {"user", user}});
}

void RechargeInterfaces::addTo(InterfaceTable& table) {
    table.add({"buyFund", {"uid", "tid", "flag"}, "tid", buyFund});
    table.add({"getFund", {"uid", "tid", "type"}, "tid", getFund});
    // In place of the plain ingot credit: the product decides the amount.
    table.addTestRoute({"recharge", creditRecharge});
}

}  // namespace testserver
