#include "tools/testserver/TowerInterfaces.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "tools/testserver/ErrorIds.h"
#include "tools/testserver/PlayerGains.h"
#include "tools/testserver/PveBattle.h"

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

// The reward a tower level's row of the shipped table lists ("totalReward" or "singleReward"),
// as the reward screens show it: silver, ingots, cards and equipment.
std::string rewardOf(RequestContext& ctx, const char* field, int level) {
    return ctx.state.tables().towerLevel(level).attribute(field).value();
}

// The reply's update block carries the whole record, the tower fields with it.
void pay(RequestContext& ctx, json& block, const std::string& reward) {
    auto role = ctx.state.findRole(ctx.session->accId, ctx.session->serverId);
    PlayerGains::payItems(ctx.state.tables(), ctx.session->uId, ctx.state.playerData(*role), block, reward);
}

Reply getTotalReward(RequestContext& ctx) {
    json* u = user(ctx);
    if (!u) return Reply::error(error_id::kRefused);
    if (engine::readInt(*u, "pataAwardNum") <= 0) return Reply::error(kNotDue);
    (*u)["pataAwardNum"] = engine::readInt(*u, "pataAwardNum") - 1;
    json block = json::object();
    pay(ctx, block, rewardOf(ctx, "totalReward", engine::readInt(*u, "pataNowLevel")));
    return Reply::ok(std::move(block));
}

Reply getSingleReward(RequestContext& ctx) {
    json* u = user(ctx);
    if (!u) return Reply::error(error_id::kRefused);
    const int level = engine::readInt(ctx.body, "level");
    json& pass = (*u)["pataAwardPass"];
    if (!pass.is_array()) pass = json::array();
    const bool taken = std::any_of(pass.begin(), pass.end(), [level](const json& l) { return engine::asInt(l, 0) == level; });
    const std::string reward = rewardOf(ctx, "singleReward", level);
    // The reward list offers only the levels whose row lists a reward.
    if (level < 1 || level > engine::readInt(*u, "pataNowLevel") || taken || reward.empty()) return Reply::error(kNotDue);
    pass.push_back(level);
    json block = json::object();
    pay(ctx, block, reward);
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

// The set-up of a level: the fixture's figures (the level's own, else "default") and the level's
// monster group, whose members come with their table HP and attack.
json levelSetup(RequestContext& ctx, int level) {
    const json& levels = engine::readObject(ctx.state.fixture("fight-tower"), "levels");
    json setup = json::object();
    if (const json* d = engine::findKey(levels, "default"); d && d->is_object()) setup = *d;
    if (const json* l = engine::findKey(levels, std::to_string(level)); l && l->is_object())
        for (auto it = l->begin(); it != l->end(); ++it) setup[it.key()] = it.value();
    json monsters = json::array();
    const ShippedTables& tables = ctx.state.tables();
    const pugi::xml_node group = tables.monsterGroup(std::to_string(engine::readInt(setup, "monsterGroup")));
    std::string members = group.attribute("monsterGroupMember").value();
    for (std::size_t start = 0; start < members.size();) {
        std::size_t comma = members.find(',', start);
        if (comma == std::string::npos) comma = members.size();
        const pugi::xml_node m = tables.monster(members.substr(start, comma - start));
        if (m)
            monsters.push_back({{"monsterId", m.attribute("monsterId").as_int()}, {"hp", m.attribute("monsterHp").as_int()},
                                {"att", m.attribute("monsterAtt").as_int()}});
        start = comma + 1;
    }
    setup["monsters"] = std::move(monsters);
    return setup;
}

Reply initTollgate(RequestContext& ctx) {
    json* u = user(ctx);
    if (!u) return Reply::error(error_id::kRefused);
    const int level = engine::readInt(ctx.body, "level");
    // Only the level after the last one cleared can be fought.
    if (level != engine::readInt(*u, "pataNowLevel") + 1) return Reply::error(kNotDue);
    auto role = ctx.state.findRole(ctx.session->accId, ctx.session->serverId);
    json f = {{"level", level}, {"over", false}};
    const std::optional<json> opened = PveBattle::open(levelSetup(ctx, level), ctx.state.playerData(*role), 1, f);
    if (!opened) return Reply::error(kNotDue);
    json ready = *opened;
    ready["e9"] = engine::readInt(ctx.state.fixture("fight-tower"), "stage");
    fight(ctx) = std::move(f);
    Reply r = Reply::ok();
    r.extra["round"] = json::array({std::move(ready)});
    return r;
}

json* runningFight(RequestContext& ctx) {
    if (!user(ctx)) return nullptr;
    json& f = fight(ctx);
    if (!f.is_object() || !f.contains("monsters") || engine::readBool(f, "over", false)) return nullptr;
    return &f;
}

// The rounds of one turn (`all`: of every turn left, each playing its whole hand) and, when the
// fight is decided, its end round; a win raises the level reached and pays the level's silver
// and experience.
Reply playTurns(RequestContext& ctx, const std::vector<int>& played, bool all) {
    json* f = runningFight(ctx);
    if (!f) return Reply::error(kNoFight);
    json rounds = json::array();
    json block = json::object();
    for (int guard = 0; guard < 100 && !engine::readBool(*f, "over", false); ++guard) {
        const std::vector<int> cards = all ? PveBattle::hand(*f) : played;
        json round = PveBattle::battleRound(*f, cards, engine::readInt(ctx.body, "monsterId"));
        const bool decided = PveBattle::decided(*f, round);
        rounds.push_back(std::move(round));
        if (decided) {
            (*f)["over"] = true;
            const bool won = PveBattle::won(*f);
            const json setup = levelSetup(ctx, engine::readInt(*f, "level"));
            const int silver = won ? engine::readInt(setup, "silver") : 0, exp = won ? engine::readInt(setup, "exp") : 0;
            rounds.push_back({{"a1", 2}, {"f0", won ? 1 : 0}, {"f2", silver}, {"f3", exp}});
            if (won) {
                json& u = *user(ctx);
                u["pataNowLevel"] = std::max(engine::readInt(u, "pataNowLevel"), engine::readInt(*f, "level"));
                auto role = ctx.state.findRole(ctx.session->accId, ctx.session->serverId);
                PlayerGains::credit(ctx.state.tables(), ctx.session->serverId, ctx.session->uId,
                                    ctx.state.playerData(*role), block, silver, exp);
                const json tower = towerBlock(*user(ctx));  // kept: the loop walks a part of it
                for (auto& [key, value] : tower["user"].items()) block["user"][key] = value;
            }
        }
        if (!all) break;
    }
    Reply r = Reply::ok(std::move(block));
    r.extra["round"] = std::move(rounds);
    return r;
}

Reply fightTollgate(RequestContext& ctx) {
    json* f = runningFight(ctx);
    if (!f) return Reply::error(kNoFight);
    const std::vector<int> played = PveBattle::playedCards(ctx.body, *f);
    if (played.empty()) return Reply::error(kNoFight);
    return playTurns(ctx, played, false);
}
Reply fightEndTollgate(RequestContext& ctx) { return playTurns(ctx, {}, false); }
Reply fightAutoTollgate(RequestContext& ctx) { return playTurns(ctx, {}, true); }



// --- the sweep

const json& sweepSettings(RequestContext& ctx) { return engine::readObject(ctx.state.fixture("tower"), "sweep"); }

// The items a sweep may yield: those the sweep popup lists, the per-level table's "cardId"s.
std::vector<long long> sweepItems(const ShippedTables& tables) {
    std::vector<long long> items;
    for (int level = 1; pugi::xml_node row = tables.levelRow(level); ++level)
        if (const long long id = row.attribute("cardId").as_llong(); id > 0) items.push_back(id);
    return items;
}

// Each run pays the stage popup's silver and experience of the difficulty and costs the stamina
// of one fight, and may yield one of the listed items; a bandit may show up once per sweep, and
// the first ten-sweep of a player always meets one.
Reply zouBiao(RequestContext& ctx) {
    if (!ctx.session || engine::readInt(ctx.body, "uid") != ctx.session->uId) return Reply::error(error_id::kRefused);
    auto role = ctx.state.findRole(ctx.session->accId, ctx.session->serverId);
    if (!role) return Reply::error(error_id::kRefused);
    json& player = ctx.state.playerData(*role);
    json& u = player["user"];
    const json& fx = sweepSettings(ctx);
    const ShippedTables& tables = ctx.state.tables();
    const int num = engine::readInt(ctx.body, "num");
    if (num != 1 && num != 10) return Reply::error(kNotDue);
    const int cost = PlayerGains::fightStamina(tables, ctx.session->serverId) * num;
    if (engine::readInt(u, "currVit") < cost) return Reply::error(kNoStamina);
    const int pid = engine::readInt(ctx.body, "pid");
    const int plevel = engine::readInt(ctx.body, "plevel");
    const int money = PlayerGains::stageSilver(tables, pid, plevel) * num;
    const int exp = PlayerGains::stageExp(tables, pid, plevel) * num;
    json block = json::object();
    PlayerGains::spendStamina(player, block, cost);
    PlayerGains::credit(tables, ctx.session->serverId, ctx.session->uId, player, block, money, exp);
    json cards = json::array();
    const std::vector<long long> drops = sweepItems(tables);
    std::bernoulli_distribution drop(std::clamp(engine::readDouble(fx, "dropChance", 0.3), 0.0, 1.0));
    for (int run = 0; run < num && !drops.empty(); ++run) {
        if (!drop(ctx.state.random())) continue;
        std::uniform_int_distribution<std::size_t> pick(0, drops.size() - 1);
        const long long id = drops[pick(ctx.state.random())];
        if (PlayerGains::grantCopy(tables, ctx.session->uId, player, block, id) > 0) cards.push_back(id);
    }
    json& met = ctx.state.scratch(ctx.session->uId, "bandits");
    json& seen = met["list"];
    if (!seen.is_array()) seen = json::array();
    const bool firstTen = num == 10 && !engine::readBool(met, "tenSwept", false);
    if (num == 10) met["tenSwept"] = true;
    std::bernoulli_distribution meet(std::clamp(engine::readDouble(fx, "banditChance", 0.1), 0.0, 1.0));
    // Beside the update block: the sweep's own gains ("exp" here is the gain, not the record's).
    block["money"] = money;
    block["exp"] = exp;
    block["cards"] = std::move(cards);
    const json& bandit = engine::readObject(fx, "bandit");
    if (!bandit.empty() && (firstTen || meet(ctx.state.random()))) {
        json b = bandit;
        b["banditId"] = engine::readInt(bandit, "banditId", 1) + static_cast<int>(seen.size());
        b["finder"] = engine::readString(u, "uName");
        // Met now, on this stage: it flees its "leftTime" from now, and its fights take the
        // stage's backdrops.
        b["ctime"] = ctx.now;
        b["pointId"] = pid;
        seen.push_back(b);
        block["bandit"] = std::move(b);
        // The cool-down announced is the one the bandit fights then meet (a longer one still
        // running stands).
        json& coolDown = ctx.state.scratch(ctx.session->uId, "bandit-cooldown");
        const std::int64_t running = std::max<std::int64_t>(0, engine::readInt64(coolDown, "until", 0) - ctx.now);
        const std::int64_t announced = std::max<std::int64_t>(running, engine::readInt(fx, "fightCD", 0));
        coolDown["until"] = ctx.now + announced;
        block["fightCD"] = announced;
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
