#include "tools/testserver/ArenaInterfaces.h"

#include <algorithm>
#include <string>
#include <vector>

#include "tools/testserver/ErrorIds.h"
#include "tools/testserver/FightInterfaces.h"
#include "tools/testserver/SessionUser.h"

namespace testserver {

namespace {

using engine::json;

// The player's rank, counters and cool-down start, from "athletics" when present, else "arena".
const json& source(RequestContext& ctx) {
    const json& athletics = ctx.state.fixture("athletics");
    return athletics.is_object() && !athletics.empty() ? athletics : ctx.state.fixture("arena");
}

json& mine(RequestContext& ctx) {
    json& m = ctx.state.scratch(ctx.session->uId, "arena");
    if (m.empty()) {
        const json& src = source(ctx);
        m = {{"uRank", engine::readInt(src, "uRank", 0)},
             {"uNum", engine::readInt(src, "uNum", 0)},
             {"uTime", engine::readDouble(src, "uTime", 0)},
             {"buyNum", engine::readInt(src, "buyNum", 0)}};
    }
    return m;
}

Reply withRankList(json rankList, json data = json::object()) {
    Reply r = Reply::ok(std::move(data));
    r.extra["rankList"] = std::move(rankList);
    return r;
}

Reply selectRankPvp(RequestContext& ctx) {
    if (!sessionUser(ctx)) return Reply::error(error_id::kRefused);
    json list = mine(ctx);
    list["list"] = engine::readArray(source(ctx), "rivals");
    return withRankList(std::move(list));
}

// Pays ingots; false when the player holds too few.
bool payIngots(json& user, int price) {
    const int held = engine::readInt(user, "money1", 0);
    if (held < price) return false;
    user["money1"] = held - price;
    return true;
}

Reply addRankFightNum(RequestContext& ctx) {
    json* user = sessionUser(ctx);
    if (!user) return Reply::error(error_id::kRefused);
    const int num = std::max(1, engine::readInt(ctx.body, "num", 1));
    const int price = engine::readInt(source(ctx), "buyPrice", 20) * num;
    if (!payIngots(*user, price)) return Reply::error(500005);
    json& m = mine(ctx);
    m["uNum"] = engine::readInt(m, "uNum", 0) + num;
    m["buyNum"] = engine::readInt(m, "buyNum", 0) + num;
    return withRankList({{"uNum", m["uNum"]}, {"buyNum", m["buyNum"]}}, {{"user", *user}});
}

Reply clearRankFightTime(RequestContext& ctx) {
    json* user = sessionUser(ctx);
    if (!user) return Reply::error(error_id::kRefused);
    json& m = mine(ctx);
    if (static_cast<double>(ctx.now) - engine::readDouble(m, "uTime", 0) >= 600) return Reply::error(500006);
    if (!payIngots(*user, engine::readInt(source(ctx), "clearPrice", 20))) return Reply::error(500005);
    m["uTime"] = 0;
    return withRankList({{"uTime", ctx.now}}, {{"user", *user}});
}

Reply rankingPage(RequestContext& ctx) {
    if (!sessionUser(ctx)) return Reply::error(error_id::kRefused);
    const json& athletics = ctx.state.fixture("athletics");
    const json ranking = engine::readArray(athletics, "ranking");
    const int start = std::max(0, engine::readInt(ctx.body, "start", 0));
    const int num = std::max(0, engine::readInt(ctx.body, "num", 20));
    json page = json::array();
    for (int i = start; i < static_cast<int>(ranking.size()) && i < start + num; ++i) page.push_back(ranking[i]);
    return withRankList({{"list", page}});
}

Reply selectRankInfo(RequestContext& ctx) {
    if (!sessionUser(ctx)) return Reply::error(error_id::kRefused);
    return withRankList({{"info", engine::readArray(ctx.state.fixture("reports"), "info")}});
}

Reply rivalLayout(RequestContext& ctx) {
    if (!sessionUser(ctx)) return Reply::error(error_id::kRefused);
    const json& layouts = engine::readObject(ctx.state.fixture("arena"), "layouts");
    const std::string id = std::to_string(engine::readInt(ctx.body, "rivalId", 0));
    Reply r = Reply::ok();
    if (const json* layout = engine::findKey(layouts, id)) r.extra["rivalData"] = *layout;
    return r;
}

Reply fightReply(RequestContext& ctx, const char* script) {
    const json& scripts = ctx.state.fixture("fight-arena");
    Reply r = Reply::ok();
    r.extra["round"] = engine::readArray(engine::readObject(scripts, script), "round");
    return r;
}

Reply fightRankPvp(RequestContext& ctx) {
    if (!sessionUser(ctx)) return Reply::error(error_id::kRefused);
    if (engine::readBool(ctx.state.fixture("arena"), "rankChanged", false)) return Reply::error(500004);
    json& m = mine(ctx);
    if (engine::readInt(m, "uNum", 0) <= 0) return Reply::error(500007);
    if (static_cast<double>(ctx.now) - engine::readDouble(m, "uTime", 0) < 600) return Reply::error(500008);
    m["uNum"] = engine::readInt(m, "uNum", 0) - 1;
    m["uTime"] = ctx.now;
    return fightReply(ctx, "rank");
}

Reply showRankInfo(RequestContext& ctx) {
    if (!sessionUser(ctx)) return Reply::error(error_id::kRefused);
    return fightReply(ctx, "rank");
}

// A free-duel request played from the turn-by-turn script "fight-duel"; without that script the
// duel is closed (500009).
void addDuel(InterfaceTable& table, const char* name, std::vector<std::string> keys, FightInterfaces::Part part) {
    FightInterfaces::Scripted entry{name, std::move(keys), "tId", "fight-duel", part, false};
    Interface i;
    i.name = entry.name;
    i.keyFields = entry.keyFields;
    i.tidField = entry.tidField;
    i.handle = [entry](RequestContext& ctx) {
        const json& script = ctx.state.fixture("fight-duel");
        if (!script.is_object() || script.empty()) return Reply::error(500009);
        return FightInterfaces::answer(ctx, entry);
    };
    table.add(std::move(i));
}

}  // namespace

void ArenaInterfaces::addTo(InterfaceTable& table) {
    table.add({"selectRankPvp", {"uId", "tId"}, "tId", selectRankPvp});
    table.add({"addRankFightNum", {"uId", "tId", "num"}, "tId", addRankFightNum});
    table.add({"clearRankFightTime", {"uId", "tId"}, "tId", clearRankFightTime});
    table.add({"selectRankListAll", {"uId", "tId", "start", "num"}, "tId", rankingPage});
    table.add({"selectRankList", {"uId", "tId", "start", "num"}, "tId", rankingPage});
    table.add({"selectRankInfo", {"uId", "tId"}, "tId", selectRankInfo});
    table.add({"rivalLayout", {"uId", "tId", "rivalId"}, "tId", rivalLayout});
    table.add({"fightRankPvp", {"uId", "tId", "rivalId", "rivalRank"}, "tId", fightRankPvp});
    table.add({"showRankInfo", {"uId", "tId", "infoId"}, "tId", showRankInfo});
    using Part = FightInterfaces::Part;
    addDuel(table, "initFreePvp", {"uId", "tId", "rivalId"}, Part::Start);
    addDuel(table, "fightFreePvp", {"uId", "tId", "biaoshiId:list", "rivalId"}, Part::Turn);
    addDuel(table, "fightFreeAutoPvp", {"uId", "tId", "rivalId"}, Part::Auto);
    addDuel(table, "fightFreeEndPvp", {"uId", "tId", "rivalId"}, Part::End);
}

}  // namespace testserver
