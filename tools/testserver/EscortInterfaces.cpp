/*
 * Answers a player's escort requests from the fixtures "escort" and "fight-escort" and from a
 * small record per player that mine() fills on first use. Handlers first refuse a request without
 * a session user, then read or change the record and put the result under "express", or a fight's
 * script under "round". The offers, the carts to raid and the reports stay as the fixture gives
 * them; the counters and the player's own carts change with acceptances, raids and purchases.
 */
#include "tools/testserver/EscortInterfaces.h"

#include <algorithm>
#include <string>

#include "tools/testserver/ErrorIds.h"
#include "tools/testserver/SessionUser.h"

namespace testserver {

namespace {

using engine::json;

// Raids, acceptances and raids bought of the player, and the carts the player escorts.
json& mine(RequestContext& ctx) {
    // Uses ctx.session directly, so the handlers call sessionUser before they come here.
    json& m = ctx.state.scratch(ctx.session->uId, "escort");
    // Filled once: afterwards the record has its four keys and is no longer empty, so used-up
    // counters are not reset from the fixture.
    if (m.empty()) {
        const json& src = ctx.state.fixture("escort");
        m = {{"uNum", engine::readInt(src, "uNum", 0)},
             {"buyNum", engine::readInt(src, "buyNum", 0)},
             {"acceptNum", engine::readInt(src, "acceptNum", 0)},
             {"own", engine::readArray(src, "own")}};
    }
    return m;
}

// "express" goes into the reply's extra fields, apart from `data`, which stays an empty object
// unless the caller passes one.
Reply withExpress(json express, json data = json::object()) {
    Reply r = Reply::ok(std::move(data));
    r.extra["express"] = std::move(express);
    return r;
}

Reply selectExpressList(RequestContext& ctx) {
    if (!sessionUser(ctx)) return Reply::error(error_id::kRefused);
    return withExpress({{"list", mine(ctx)["own"]}});
}

Reply selectExpressInfo(RequestContext& ctx) {
    if (!sessionUser(ctx)) return Reply::error(error_id::kRefused);
    return withExpress({{"info", engine::readArray(ctx.state.fixture("escort"), "reports")}});
}

// Shared by the list and by acceptExpress, which builds it after its change, so the reply carries
// the new acceptNum.
json acceptBlock(RequestContext& ctx) {
    return {{"acceptList", engine::readArray(ctx.state.fixture("escort"), "accept")},
            {"acceptNum", mine(ctx)["acceptNum"]}};
}

Reply selectAcceptExpressList(RequestContext& ctx) {
    if (!sessionUser(ctx)) return Reply::error(error_id::kRefused);
    return withExpress(acceptBlock(ctx));
}

Reply acceptExpress(RequestContext& ctx) {
    json* user = sessionUser(ctx);
    if (!user) return Reply::error(error_id::kRefused);
    const int type = engine::readInt(ctx.body, "expressTId", 0);
    const json& offered = engine::readArray(ctx.state.fixture("escort"), "accept");
    // The type is checked before the allowance, so a type not on offer gives 500014 even when no
    // acceptances are left.
    if (std::find(offered.begin(), offered.end(), json(type)) == offered.end()) return Reply::error(500014);
    json& m = mine(ctx);
    const int left = engine::readInt(m, "acceptNum", 0);
    if (left <= 0) return Reply::error(500012);
    m["acceptNum"] = left - 1;
    // The minutes are looked up by the type as text, with 30 for a type not listed; the cart's
    // time is in seconds, so 30 becomes 1800.
    const int minutes = engine::readInt(engine::readObject(ctx.state.fixture("escort"), "minutes"),
                                        std::to_string(type), 30);
    // The number comes from the carts held before this one is added: with two carts the new id is
    // 700003.
    m["own"].push_back({{"expressId", 700000 + static_cast<int>(m["own"].size()) + 1},
                        {"expressTId", type},
                        {"name", engine::readString(*user, "uName", "")},
                        {"robNum", 0},
                        {"time", minutes * 60}});
    return withExpress(acceptBlock(ctx));
}

json robBlock(RequestContext& ctx) {
    json& m = mine(ctx);
    return {{"list", engine::readArray(ctx.state.fixture("escort"), "rob")},
            {"uNum", m["uNum"]},
            {"buyNum", m["buyNum"]}};
}

Reply selectRobList(RequestContext& ctx) {
    if (!sessionUser(ctx)) return Reply::error(error_id::kRefused);
    return withExpress(robBlock(ctx));
}

Reply addRobNum(RequestContext& ctx) {
    json* user = sessionUser(ctx);
    if (!user) return Reply::error(error_id::kRefused);
    json& m = mine(ctx);
    // A missing, zero or negative number buys one raid.
    const int num = std::max(1, engine::readInt(ctx.body, "num", 1));
    int price = 0;
    // Each raid costs 20 more than the one before, counting those bought earlier: with buyNum 2
    // and num 3 the price is 60 + 80 + 100 = 240. It must be worked out before buyNum is raised
    // below.
    for (int i = 0; i < num; ++i) price += (engine::readInt(m, "buyNum", 0) + i + 1) * 20;
    const int held = engine::readInt(*user, "money1", 0);
    // Money equal to the price is enough; a refusal leaves money and counters unchanged.
    if (held < price) return Reply::error(error_id::kShortOfMoney);
    (*user)["money1"] = held - price;
    m["uNum"] = engine::readInt(m, "uNum", 0) + num;
    m["buyNum"] = engine::readInt(m, "buyNum", 0) + num;
    // The user goes along as data, so the reply shows the money left.
    return withExpress({{"uNum", m["uNum"]}, {"buyNum", m["buyNum"]}}, {{"user", *user}});
}

// Gives the scripted rounds of the fixture; no fight is worked out, so neither the player nor the
// chosen cart alters them.
Reply fightReply(RequestContext& ctx, const char* script) {
    Reply r = Reply::ok();
    r.extra["round"] =
        engine::readArray(engine::readObject(ctx.state.fixture("fight-escort"), script), "round");
    return r;
}

Reply fightRobPvp(RequestContext& ctx) {
    if (!sessionUser(ctx)) return Reply::error(error_id::kRefused);
    const int id = engine::readInt(ctx.body, "rivalId", 0);
    const json* cart = nullptr;
    // The search runs to the end, so with a repeated expressId the last cart counts.
    for (const json& c : engine::readArray(ctx.state.fixture("escort"), "rob"))
        if (engine::readInt(c, "expressId", 0) == id) cart = &c;
    // No such cart, or one that has arrived: it cannot be raided.
    if (!cart || engine::readInt(*cart, "time", 0) <= 0) return Reply::error(500014);
    json& m = mine(ctx);
    // Comes after the cart check, so a cart that cannot be raided costs nothing; the raid is taken
    // off only when the fight is sure to be answered.
    if (engine::readInt(m, "uNum", 0) <= 0) return Reply::error(500010);
    m["uNum"] = engine::readInt(m, "uNum", 0) - 1;
    return fightReply(ctx, "raid");
}

Reply showExpressInfo(RequestContext& ctx) {
    if (!sessionUser(ctx)) return Reply::error(error_id::kRefused);
    // The body's infoId is not read, so each report plays the same script.
    return fightReply(ctx, "report");
}

}  // namespace

// The names in braces are the body fields that make up the request key, in that order, so a new
// interface must list them as the client does.
void EscortInterfaces::addTo(InterfaceTable& table) {
    table.add({"selectExpressList", {"uId", "tId"}, "tId", selectExpressList});
    table.add({"selectExpressInfo", {"uId", "tId"}, "tId", selectExpressInfo});
    table.add({"selectAcceptExpressList", {"uId", "tId"}, "tId", selectAcceptExpressList});
    table.add({"acceptExpress", {"uId", "tId", "expressTId"}, "tId", acceptExpress});
    table.add({"selectRobList", {"uId", "tId"}, "tId", selectRobList});
    table.add({"addRobNum", {"uId", "tId", "num"}, "tId", addRobNum});
    table.add({"fightRobPvp", {"uId", "tId", "rivalId"}, "tId", fightRobPvp});
    table.add({"showExpressInfo", {"uId", "tId", "infoId"}, "tId", showExpressInfo});
}

}  // namespace testserver
