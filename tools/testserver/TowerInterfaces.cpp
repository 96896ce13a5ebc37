#include "tools/testserver/TowerInterfaces.h"

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "tools/testserver/ErrorIds.h"

namespace testserver {

namespace {

using engine::json;

// A claim that is not due, or a turn of no running fight.
constexpr int kNotDue = 800101;
constexpr int kNoFight = 800102;
// A sweep with too little stamina.
constexpr int kNoStamina = 800103;
constexpr std::size_t kTopRows = 20;

json* user(RequestContext& ctx) {
    if (!ctx.session) return nullptr;
    // A request for another player is refused.
    if (engine::readInt(ctx.body, "uId") != ctx.session->uId) return nullptr;
    auto role = ctx.state.findRole(ctx.session->accId, ctx.session->serverId);
    if (!role) return nullptr;
    return &ctx.state.playerData(*role)["user"];
}

// The tower fields of the record, as the update block carries them.
json towerBlock(const json& u) {
    return {{"user", {{"pataNowLevel", engine::readInt(u, "pataNowLevel")},
                      {"pataAwardNum", engine::readInt(u, "pataAwardNum")},
                      {"pataAwardPass", u.contains("pataAwardPass") ? u["pataAwardPass"] : json::array()}}}};
}

// Adds the money fields of a reward to the record and to the update block.
void pay(json& u, const json* reward, json& block) {
    if (!reward || !reward->is_object()) return;
    for (auto it = reward->begin(); it != reward->end(); ++it) {
        u[it.key()] = engine::readInt(u, it.key().c_str()) + engine::asInt(it.value(), 0);
        block["user"][it.key()] = u[it.key()];
    }
}

const json* rewardOf(RequestContext& ctx, const char* table, int level) {
    return engine::findKey(engine::readObject(ctx.state.fixture("tower"), table), std::to_string(level));
}

Reply getTotalReward(RequestContext& ctx) {
    json* u = user(ctx);
    if (!u) return Reply::error(error_id::kRefused);
    if (engine::readInt(*u, "pataAwardNum") <= 0) return Reply::error(kNotDue);
    (*u)["pataAwardNum"] = engine::readInt(*u, "pataAwardNum") - 1;
    json block = towerBlock(*u);
    pay(*u, rewardOf(ctx, "totalReward", engine::readInt(*u, "pataNowLevel")), block);
    return Reply::ok(std::move(block));
}

Reply getSingleReward(RequestContext& ctx) {
    json* u = user(ctx);
    if (!u) return Reply::error(error_id::kRefused);
    const int level = engine::readInt(ctx.body, "level");
    json& pass = (*u)["pataAwardPass"];
    if (!pass.is_array()) pass = json::array();
    const bool taken = std::any_of(pass.begin(), pass.end(), [level](const json& l) { return engine::asInt(l, 0) == level; });
    if (level < 1 || level > engine::readInt(*u, "pataNowLevel") || taken) return Reply::error(kNotDue);
    pass.push_back(level);
    json block = towerBlock(*u);
    pay(*u, rewardOf(ctx, "singleReward", level), block);
    return Reply::ok(std::move(block));
}

// The fixture's ranking with the player placed by his level reached, ranks counted from 1.
json ranking(RequestContext& ctx, const json& u) {
    std::vector<json> rows;
    for (const json& r : engine::readArray(ctx.state.fixture("tower"), "rank")) rows.push_back(r);
    rows.push_back({{"uId", ctx.session->uId}, {"uName", engine::readString(u, "uName")}, {"icon", engine::readInt(u, "icon")},
                    {"level", engine::readInt(u, "level")}, {"tollgateLevel", engine::readInt(u, "pataNowLevel")}});
    std::stable_sort(rows.begin(), rows.end(), [](const json& a, const json& b) {
        return engine::readInt(a, "tollgateLevel") > engine::readInt(b, "tollgateLevel");
    });
    json out = json::array();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i]["rank"] = static_cast<int>(i + 1);
        out.push_back(rows[i]);
    }
    return out;
}

Reply rankPage(RequestContext& ctx, bool own) {
    json* u = user(ctx);
    if (!u) return Reply::error(error_id::kRefused);
    const json all = ranking(ctx, *u);
    const std::size_t num = std::min<std::size_t>(static_cast<std::size_t>(std::max(engine::readInt(ctx.body, "num", 20), 0)), kTopRows);
    std::size_t from = 0;
    if (own) {
        for (std::size_t i = 0; i < all.size(); ++i)
            if (engine::readInt(all[i], "uId") == ctx.session->uId) from = i > num / 2 ? i - num / 2 : 0;
    }
    json page = json::array();
    for (std::size_t i = from; i < all.size() && page.size() < num; ++i) page.push_back(all[i]);
    Reply r = Reply::ok();
    r.extra["totalRank"] = std::move(page);
    return r;
}

// --- the fight

json& fight(RequestContext& ctx) { return ctx.state.scratch(ctx.session->uId, "tower-fight"); }

const json& script(RequestContext& ctx, int level) {
    const json& levels = engine::readObject(ctx.state.fixture("fight-tower"), "levels");
    if (const json* s = engine::findKey(levels, std::to_string(level)); s && s->is_object()) return *s;
    static const json none = json::object();
    const json* d = engine::findKey(levels, "default");
    return d && d->is_object() ? *d : none;
}

Reply initTollgate(RequestContext& ctx) {
    json* u = user(ctx);
    if (!u) return Reply::error(error_id::kRefused);
    const int level = engine::readInt(ctx.body, "level");
    // Only the level after the last one cleared can be fought.
    if (level != engine::readInt(*u, "pataNowLevel") + 1) return Reply::error(kNotDue);
    const json& s = script(ctx, level);
    if (!s.contains("ready") || engine::readArray(s, "turns").empty()) return Reply::error(kNotDue);
    fight(ctx) = {{"level", level}, {"turn", 0}, {"over", false}};
    json ready = s["ready"];
    ready["e9"] = engine::readInt(ctx.state.fixture("fight-tower"), "stage");
    Reply r = Reply::ok();
    r.extra["round"] = json::array({std::move(ready)});
    return r;
}

json* runningFight(RequestContext& ctx) {
    if (!user(ctx)) return nullptr;
    json& f = fight(ctx);
    if (!f.is_object() || !f.contains("level") || engine::readBool(f, "over", false)) return nullptr;
    return &f;
}

// Plays the next scripted turn, or every turn left; the last one wins the level.
Reply playTurns(RequestContext& ctx, bool all) {
    json* f = runningFight(ctx);
    if (!f) return Reply::error(kNoFight);
    json& u = *user(ctx);
    const int level = engine::readInt(*f, "level");
    const json& s = script(ctx, level);
    const json& turns = engine::readArray(s, "turns");
    json rounds = json::array();
    int turn = engine::readInt(*f, "turn");
    do {
        const json& played = turns[static_cast<std::size_t>(turn)];
        if (played.is_array())
            for (const json& r : played) rounds.push_back(r);
        ++turn;
    } while (all && turn < static_cast<int>(turns.size()));
    (*f)["turn"] = turn;
    json block = json::object();
    if (turn >= static_cast<int>(turns.size())) {
        (*f)["over"] = true;
        rounds.push_back({{"a1", 2}, {"f0", 1}, {"f2", engine::readInt(s, "silver")}, {"f3", engine::readInt(s, "exp")}});
        u["pataNowLevel"] = std::max(engine::readInt(u, "pataNowLevel"), level);
        u["money2"] = engine::readInt64(u, "money2") + engine::readInt(s, "silver");
        u["exp"] = engine::readInt64(u, "exp") + engine::readInt(s, "exp");
        block = towerBlock(u);
        block["user"]["money2"] = u["money2"];
        block["user"]["exp"] = u["exp"];
    }
    Reply r = Reply::ok(std::move(block));
    r.extra["round"] = std::move(rounds);
    return r;
}

Reply fightTollgate(RequestContext& ctx) { return playTurns(ctx, false); }
Reply fightEndTollgate(RequestContext& ctx) { return playTurns(ctx, false); }
Reply fightAutoTollgate(RequestContext& ctx) { return playTurns(ctx, true); }


// --- the sweep

const json& sweepSettings(RequestContext& ctx) { return engine::readObject(ctx.state.fixture("tower"), "sweep"); }

// A new owned copy of a card (ids beginning with 1) or a piece of equipment (2), in the player
// and in the update block.
void grantCopy(json& player, json& block, long long templateId, int uId) {
    int top = 0;
    for (const char* key : {"guardCard", "equipCard"}) {
        const json& owned = engine::readObject(player, key);
        for (auto it = owned.begin(); it != owned.end(); ++it) top = std::max(top, std::atoi(it.key().c_str()));
    }
    const bool card = std::to_string(templateId).front() == '1';
    const char* key = card ? "guardCard" : "equipCard";
    const std::string id = std::to_string(top + 1);
    json copy = {{card ? "cardId" : "equipId", templateId}, {"userCardId", top + 1}, {"cardLevel", 1},
                 {"cardCurrExp", 0}, {"cardMaxExp", 0}, {"upgradeCount", 0}, {"upgradeCaps", 0}, {"uId", uId}};
    if (card) copy["skill"] = "";
    player[key][id] = copy;
    block[key][id] = copy;
}

// Each run pays its silver and experience and may drop one of the fixture's items; a bandit may
// show up once per sweep, and the first ten-sweep of a player always meets one.
Reply zouBiao(RequestContext& ctx) {
    if (!ctx.session || engine::readInt(ctx.body, "uid") != ctx.session->uId) return Reply::error(error_id::kRefused);
    auto role = ctx.state.findRole(ctx.session->accId, ctx.session->serverId);
    if (!role) return Reply::error(error_id::kRefused);
    json& player = ctx.state.playerData(*role);
    json& u = player["user"];
    const json& fx = sweepSettings(ctx);
    const int num = engine::readInt(ctx.body, "num");
    if (num != 1 && num != 10) return Reply::error(kNotDue);
    const int cost = engine::readInt(fx, "vitPerRun", 2) * num;
    if (engine::readInt(u, "currVit") < cost) return Reply::error(kNoStamina);
    u["currVit"] = engine::readInt(u, "currVit") - cost;
    const int money = engine::readInt(fx, "money", 100) * num, exp = engine::readInt(fx, "exp", 20) * num;
    u["money2"] = engine::readInt64(u, "money2") + money;
    u["exp"] = engine::readInt64(u, "exp") + exp;
    json block = json::object();
    json cards = json::array();
    const json& drops = engine::readArray(fx, "drops");
    std::bernoulli_distribution drop(std::clamp(engine::readDouble(fx, "dropChance", 0.3), 0.0, 1.0));
    for (int run = 0; run < num && !drops.empty(); ++run) {
        if (!drop(ctx.state.random())) continue;
        std::uniform_int_distribution<std::size_t> pick(0, drops.size() - 1);
        const long long id = engine::asInt64(drops[pick(ctx.state.random())]);
        // An id that is neither a card nor an equipment is reported, not owned.
        const char first = std::to_string(id).front();
        if (first == '1' || first == '2') grantCopy(player, block, id, ctx.session->uId);
        cards.push_back(id);
    }
    json& met = ctx.state.scratch(ctx.session->uId, "bandits");
    json& seen = met["list"];
    if (!seen.is_array()) seen = json::array();
    const bool firstTen = num == 10 && !engine::readBool(met, "tenSwept", false);
    if (num == 10) met["tenSwept"] = true;
    std::bernoulli_distribution meet(std::clamp(engine::readDouble(fx, "banditChance", 0.1), 0.0, 1.0));
    block["user"] = {{"currVit", u["currVit"]}, {"money2", u["money2"]}, {"exp", u["exp"]}};
    // Beside the update block: the sweep's own gains ("exp" here is the gain, not the record's).
    block["money"] = money;
    block["exp"] = exp;
    block["cards"] = std::move(cards);
    const json& bandit = engine::readObject(fx, "bandit");
    if (!bandit.empty() && (firstTen || meet(ctx.state.random()))) {
        json b = bandit;
        b["banditId"] = engine::readInt(bandit, "banditId", 1) + static_cast<int>(seen.size());
        b["finder"] = engine::readString(u, "uName");
        seen.push_back(b);
        block["bandit"] = std::move(b);
        block["fightCD"] = engine::readInt(fx, "fightCD", 0);
    }
    return Reply::ok(std::move(block));
}

}  // namespace

void TowerInterfaces::addTo(InterfaceTable& table) {
    table.add({"initTollgate", {"uId", "tId", "level"}, "tId", initTollgate});
    table.add({"fightTollgate", {"uId", "tId", "biaoshiId:list", "monsterId"}, "tId", fightTollgate});
    table.add({"fightAutoTollgate", {"uId", "tId"}, "tId", fightAutoTollgate});
    table.add({"fightEndTollgate", {"uId", "tId"}, "tId", fightEndTollgate});
    table.add({"getSingleReward", {"uId", "tId", "level"}, "tId", getSingleReward});
    table.add({"getTotalReward", {"uId", "tId"}, "tId", getTotalReward});
    table.add({"getTotalRank", {"uId", "tId", "num"}, "tId", [](RequestContext& c) { return rankPage(c, false); }});
    table.add({"zouBiao", {"uid", "tid", "pid", "plevel", "num"}, "tid", zouBiao});
    table.add({"getTotalRankOwn", {"uId", "tId", "num"}, "tId", [](RequestContext& c) { return rankPage(c, true); }});
}

}  // namespace testserver
