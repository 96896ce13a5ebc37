/*
 * Runs the chases of wanted suspects through the steps of a stage, and the fights against bandits
 * the player has met. A chase starts with getInstance, which creates the record that getStep,
 * fightMonster and resetInstance look up. Chases, bandits, invitations and the cool-down are kept
 * per player in scratch state, while stages, scripts and prices come from fixtures. Both kinds of
 * fight build their reply from a script and hand it to payFight, which credits the player. Expiry
 * is worked out against the request's clock when a record is read, so no timer is needed.
 */
#include "tools/testserver/WantedInterfaces.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "tools/testserver/ErrorIds.h"
#include "tools/testserver/PlayerGains.h"
#include "tools/testserver/PveBattle.h"
#include "tools/testserver/SessionUser.h"

namespace testserver {

namespace {

using engine::json;

// The wanted and bandit refusals of the error table.
constexpr int kNoResetsLeft = 110001;
constexpr int kSuspectCaught = 110002;
constexpr int kNotWantedStage = 110003;
constexpr int kCoolDownRunning = 700001;
constexpr int kBanditCaught = 700002;
constexpr int kBanditFled = 700003;
constexpr int kShortOfIngots = 700004;
constexpr int kNoCoolDown = 700005;

const json& wantedFixture(RequestContext& ctx) { return ctx.state.fixture("wanted"); }

// The stage's instance as the fixture sets it up, or null.
const json* stageOf(RequestContext& ctx, int pid) {
    const json& stages = engine::readObject(wantedFixture(ctx), "stages");
    auto it = stages.find(std::to_string(pid));
    return it != stages.end() && it->is_object() ? &*it : nullptr;
}

// The player's chases by instance id: the live state the client lays over its table row.
json& chases(RequestContext& ctx) { return ctx.state.scratch(ctx.session->uId, "wanted"); }

// Returns the player's chase of the stage, building it from the stage's first target on the first
// call. A stored chase comes back as it stands, so opening the stage again keeps its step, target
// and resets.
json& chaseOf(RequestContext& ctx, const json& stage) {
    const std::string id = std::to_string(engine::readInt(stage, "instanceId", 0));
    json& all = chases(ctx);
    if (!all.contains(id)) {
        json targets = engine::readArray(stage, "targets");
        // Without targets, the empty object makes the reads below fall back to their defaults, so
        // the record still has all its fields.
        json first = targets.empty() ? json::object() : targets[0];
        all[id] = {{"instanceId", engine::readInt(stage, "instanceId", 0)},
                   {"pointId", engine::readInt(stage, "pointId", 0)},
                   {"bossId", engine::readInt(first, "bossId", 0)},
                   {"bossGroup", engine::readString(first, "bossGroup", "")},
                   {"wantedRank", engine::readInt(first, "wantedRank", 1)},
                   {"award", engine::readString(first, "award", "")},
                   {"currStep", 0},
                   {"wantedState", 0},
                   {"resetNum", engine::readInt(wantedFixture(ctx), "resetNum", 0)},
                   {"target", 0}};
    }
    return all[id];
}

// The chase of an instance the player has opened; null otherwise.
json* openedChase(RequestContext& ctx, int instanceId) {
    json& all = chases(ctx);
    auto it = all.find(std::to_string(instanceId));
    return it != all.end() && it->is_object() ? &*it : nullptr;
}

// Searches by instance id because the requests after getInstance do not carry the "pid" that keys
// the stages.
const json* stageOfInstance(RequestContext& ctx, int instanceId) {
    for (const auto& [pid, stage] : engine::readObject(wantedFixture(ctx), "stages").items())
        if (engine::readInt(stage, "instanceId", 0) == instanceId) return &stage;
    return nullptr;
}

// The share of the day left, falling from 100 to 0 as steps are used: step 3 of 10 gives 70, and
// step 3 of 7 gives 58, because 300 / 7 is cut to 42. A stage without steps stays at 100.
int dayTime(const json& chase, int stepNum) {
    const int step = engine::readInt(chase, "currStep", 0);
    return stepNum > 0 ? std::max(0, 100 - step * 100 / stepNum) : 100;
}

Reply getInstance(RequestContext& ctx) {
    if (!sessionUser(ctx)) return Reply::error(error_id::kRefused);
    const json* stage = stageOf(ctx, engine::readInt(ctx.body, "pid", 0));
    if (!stage) return Reply::error(kNotWantedStage);
    json& chase = chaseOf(ctx, *stage);
    json data = {{"wanted", chase}, {"currTime", dayTime(chase, engine::readInt(*stage, "stepNum", 10))}};
    return Reply::ok(std::move(data));
}

// Every check comes before the first write, so a refused reset costs nothing and leaves the chase
// as it was. The caught state is not a reason to refuse: a reset puts a caught chase back at
// large.
Reply resetInstance(RequestContext& ctx) {
    json* user = sessionUser(ctx);
    if (!user) return Reply::error(error_id::kRefused);
    const int id = engine::readInt(ctx.body, "instanceId", 0);
    json* chase = openedChase(ctx, id);
    const json* stage = stageOfInstance(ctx, id);
    if (!chase || !stage) return Reply::error(kNotWantedStage);
    const json& fixture = wantedFixture(ctx);
    const int used = engine::readInt(*chase, "resetNum", 0);
    if (used >= engine::readInt(fixture, "maxResets", 3)) return Reply::error(kNoResetsLeft);
    // The cost grows with the resets already made: counting from 0 with a "resetCost" of 50, the
    // first is free, the next cost 50 and 100, and the default limit of 3 refuses the fourth.
    const int cost = std::max(0, used) * engine::readInt(*stage, "resetCost", 0);
    const int held = engine::readInt(*user, "money1", 0);
    if (held < cost) return Reply::error(error_id::kShortOfMoney);
    (*user)["money1"] = held - cost;
    // The next target of the stage's list, at large, from the first step.
    const json& targets = engine::readArray(*stage, "targets");
    // The modulo wraps after the last target: with three targets, index 2 goes back to 0. The
    // empty list is handled first because a modulo by zero is undefined.
    const int next = targets.empty() ? 0 : (engine::readInt(*chase, "target", 0) + 1) % static_cast<int>(targets.size());
    const json& target = targets.empty() ? json::object() : targets[static_cast<std::size_t>(next)];
    (*chase)["target"] = next;
    (*chase)["bossId"] = engine::readInt(target, "bossId", 0);
    (*chase)["bossGroup"] = engine::readString(target, "bossGroup", "");
    (*chase)["wantedRank"] = engine::readInt(target, "wantedRank", 1);
    (*chase)["award"] = engine::readString(target, "award", "");
    (*chase)["currStep"] = 0;
    (*chase)["wantedState"] = 0;
    (*chase)["resetNum"] = std::max(0, used) + 1;
    return Reply::ok({{"wanted", *chase}, {"user", *user}});
}

// Events 1 to 6 in turn (the boss, nothing, a monster, silver, a card, stamina), from the fixture's
// first event.
Reply getStep(RequestContext& ctx) {
    if (!sessionUser(ctx)) return Reply::error(error_id::kRefused);
    const int id = engine::readInt(ctx.body, "instanceId", 0);
    json* chase = openedChase(ctx, id);
    const json* stage = stageOfInstance(ctx, id);
    if (!chase || !stage) return Reply::error(kNotWantedStage);
    if (engine::readInt(*chase, "wantedState", 0) == 1) return Reply::error(kSuspectCaught);
    const int stepNum = engine::readInt(*stage, "stepNum", 10);
    // The step stops at "stepNum"; further asks are still answered and repeat the event of the
    // last step.
    const int step = std::min(stepNum, engine::readInt(*chase, "currStep", 0) + 1);
    (*chase)["currStep"] = step;
    const json& fixture = wantedFixture(ctx);
    // Both numbers count from 1, so each is lowered before the modulo and the result is raised
    // again: with "firstEvent" 3, step 5 gives (4 + 2) % 6 + 1 = 1, the boss.
    const int event = (step - 1 + engine::readInt(fixture, "firstEvent", 1) - 1) % 6 + 1;
    json reply = {{"currStep", step}, {"currTime", dayTime(*chase, stepNum)}, {"event", event}};
    switch (event) {
        case 1:
            reply["monsterId"] = engine::readInt(*chase, "bossId", 0);
            reply["groupId"] = engine::readInt(engine::readObject(fixture, "groups"), "boss", 0);
            break;
        case 3:
            reply["monsterId"] = engine::readInt(fixture, "monsterId", 0);
            reply["groupId"] = engine::readInt(engine::readObject(fixture, "groups"), "monster", 0);
            break;
        case 4:
            reply["money2"] = engine::readInt(fixture, "money2", 0);
            break;
        case 5:
            reply["cards"] = engine::readInt(fixture, "cards", 0);
            break;
        default:
            break;
    }
    return Reply::ok(std::move(reply));
}

// What a resolved fight's reply names is paid in its update block, as its result shows it: the
// silver ("money"), the experience ("exp") and the cards or pieces ("cards") as owned copies.
void payFight(RequestContext& ctx, json& player, json& data) {
    // The changes gather in a block of their own, so nothing in the reply is overwritten while its
    // money, experience and cards are still being read.
    json block = json::object();
    const ShippedTables& tables = ctx.state.tables();
    PlayerGains::credit(tables, ctx.session->serverId, ctx.session->uId, player, block, engine::readInt(data, "money", 0),
                        engine::readInt(data, "exp", 0));
    for (const json& id : engine::readArray(data, "cards"))
        PlayerGains::grantCopy(tables, ctx.session->uId, player, block, engine::asInt64(id, 0));
    for (auto& [key, value] : block.items()) data[key] = std::move(value);
}

Reply fightMonster(RequestContext& ctx) {
    json* player = nullptr;
    if (!sessionUser(ctx, &player)) return Reply::error(error_id::kRefused);
    json* chase = openedChase(ctx, engine::readInt(ctx.body, "instanceId", 0));
    if (!chase) return Reply::error(kNotWantedStage);
    if (engine::readInt(*chase, "wantedState", 0) == 1) return Reply::error(kSuspectCaught);
    // The defaults differ (0 and -1), so a request without a group does not match a fixture that
    // names no boss group.
    const bool boss = engine::readInt(ctx.body, "groupId", 0) ==
                      engine::readInt(engine::readObject(wantedFixture(ctx), "groups"), "boss", -1);
    // This is a copy, so what payFight adds to the reply does not reach the fixture's script.
    json data = engine::readObject(ctx.state.fixture("fight-wanted"), boss ? "boss" : "monster");
    if (engine::readInt(data, "flag", 0) == 1) (*chase)["wantedState"] = 1;
    payFight(ctx, *player, data);
    return Reply::ok(std::move(data));
}

// The met bandits: what the sweep's "zouBiao" adds, a list or a {"list": [...]} object.
json& banditList(RequestContext& ctx) {
    json& met = ctx.state.scratch(ctx.session->uId, "bandits");
    // A plain list is used as it is; anything else ends up as an object whose "list" is an array.
    // Either way the caller gets a reference into the stored state.
    if (met.is_array()) return met;
    if (!met.is_object()) met = json::object();
    json& list = met["list"];
    if (!list.is_array()) list = json::array();
    return list;
}

// Escape times and the cool-down follow the server clock: a record keeps when it flees
// ("fleeTime", else "ctime" + "leftTime") and the player when the cool-down ends.
std::int64_t fleeAt(const json& b) {
    if (b.contains("fleeTime")) return engine::readInt64(b, "fleeTime", 0);
    return engine::readInt64(b, "ctime", 0) + engine::readInt64(b, "leftTime", 0);
}

// Builds the client's view of a bandit on a copy; expiry is worked out here and not written back.
// With "ctime" 1000 and "leftTime" 600, the view at 1200 has 400 seconds left, and from 1600 on a
// bandit in state 0 shows as fled (2). A caught one (1) stays caught.
json shown(const json& stored, std::int64_t now) {
    json b = stored;
    const std::int64_t left = std::max<std::int64_t>(0, fleeAt(stored) - now);
    if (engine::readInt(b, "state", 0) == 0 && left <= 0) b["state"] = 2;
    b["leftTime"] = left;
    b.erase("fleeTime");
    return b;
}

json& coolDown(RequestContext& ctx) { return ctx.state.scratch(ctx.session->uId, "bandit-cooldown"); }

int coolDownLeft(RequestContext& ctx) {
    return static_cast<int>(std::max<std::int64_t>(0, engine::readInt64(coolDown(ctx), "until", 0) - ctx.now));
}

// The pointer leads into the stored list, so what fightBandit writes through it lasts. Do not hold
// it across an insertion or removal in that list, which can move the records.
json* banditOf(RequestContext& ctx, int banditId) {
    for (json& b : banditList(ctx))
        if (engine::readInt(b, "banditId", 0) == banditId) return &b;
    return nullptr;
}

// The refusal of a fight or an invitation against the bandit, or 0.
int refusal(RequestContext& ctx, const json* b) {
    if (!b) return kBanditFled;
    // The view decides, not the record, because the stored state is still 0 after the time has run
    // out.
    const json now = shown(*b, ctx.now);
    if (engine::readInt(now, "state", 0) == 1) return kBanditCaught;
    if (engine::readInt(now, "state", 0) == 2) return kBanditFled;
    return 0;
}

Reply getBandit(RequestContext& ctx) {
    if (!sessionUser(ctx)) return Reply::error(error_id::kRefused);
    json list = json::array();
    for (const json& b : banditList(ctx)) list.push_back(shown(b, ctx.now));
    return Reply::ok({{"bandits", std::move(list)}, {"fightCD", coolDownLeft(ctx)}});
}

// The replay of a bandit fight: the player's own line-up at its strength against the bandit's
// monster at the HP it had, one exchange that takes off what the fight takes, then the script's
// end.
json banditRounds(RequestContext& ctx, const json& player, const json& script, int monsterId, int before, int after) {
    const json setup = {{"monsters", json::array({{{"monsterId", monsterId}, {"hp", before}}})},
                        {"deck", engine::readInt(script, "deck", 9)}, {"time", engine::readInt(script, "time", 1)}};
    json f = json::object();
    const std::optional<json> ready = PveBattle::open(setup, PveBattle::lineUp(ctx.state.tables(), player), 1, f);
    const json& scripted = engine::readArray(script, "round");
    // Without an opened battle there are no fighter ids to build a strike from, so the script's
    // rounds are replayed unchanged.
    if (!ready) return scripted;
    const std::vector<int> hand = PveBattle::hand(f);
    const std::string bandit = std::to_string(engine::readInt(engine::readArray(f, "monsters")[0], "sid"));
    std::string played;
    for (int sid : hand) played += (played.empty() ? "" : ",") + std::to_string(sid);
    // The damage shown is what was really taken off: a bandit with 30 HP under a scripted damage
    // of 50 shows 30, since "after" stops at 0.
    const json strike = {{"c1", "0,0"}, {"c2", hand.empty() ? 0 : hand.front()}, {"c3", bandit}, {"d1", 0},
                         {"d2", bandit + "," + std::to_string(before - after)}};
    json rounds = json::array({*ready, {{"a1", 1}, {"a2", json::array({strike})}, {"p2", (*ready)["p2"]}, {"p5", played},
                                        {"e3", {{bandit, after}}}}});
    rounds.push_back(scripted.empty() ? json{{"a1", 2}, {"f0", 1}} : scripted.back());
    return rounds;
}

// A fight takes the script's damage off the stored HP, so one bandit can need several fights. The
// refusals come first and change nothing. The reply must then be complete in money, experience and
// cards before payFight runs, because that is where payFight reads them.
Reply fightBandit(RequestContext& ctx) {
    json* player = nullptr;
    json* user = sessionUser(ctx, &player);
    if (!user) return Reply::error(error_id::kRefused);
    if (coolDownLeft(ctx) > 0) return Reply::error(kCoolDownRunning);
    json* b = banditOf(ctx, engine::readInt(ctx.body, "banditId", 0));
    // The refusal also covers a null pointer, so the lines below may dereference b.
    if (const int refused = refusal(ctx, b)) return Reply::error(refused);
    const json& script = engine::readObject(ctx.state.fixture("fight-wanted"), "bandit");
    const int before = engine::readInt(*b, "currHp", 0);
    const int hp = std::max(0, before - engine::readInt(script, "damage", 0));
    (*b)["currHp"] = hp;
    const bool caught = hp <= 0;
    json data = {{"round", banditRounds(ctx, *player, script, engine::readInt(*b, "monsterId", 0), before, hp)},
                 {"currHp", hp},
                 {"leftTime", std::max<std::int64_t>(0, fleeAt(*b) - ctx.now)},
                 {"exp", engine::readInt(script, "exp", 0)},
                 {"money", caught ? engine::readInt(script, "money", 0) : 0},
                 {"pointId", engine::readInt(*b, "pointId", engine::readInt(script, "pointId", 0))}};
    if (caught) {
        (*b)["state"] = 1;
        (*b)["killer"] = engine::readString(*user, "uName", "");
        // Cards enter the reply only on a catch, and payFight grants what the reply names. The key
        // is tested first because operator[] on a const json requires it to exist.
        if (script.contains("cards")) data["cards"] = script["cards"];
        if (script.contains("result")) data["result"] = script["result"];
    }
    // The experience of every fight, the silver and cards of the catch.
    payFight(ctx, *player, data);
    const int cd = engine::readInt(script, "fightCD", 0);
    coolDown(ctx)["until"] = ctx.now + cd;
    data["fightCD"] = cd;
    return Reply::ok(std::move(data));
}

// Refuses for the same reasons as a fight, except that a running cool-down does not matter. Asking
// again sets the same key, so repeats change nothing.
Reply fightInvite(RequestContext& ctx) {
    if (!sessionUser(ctx)) return Reply::error(error_id::kRefused);
    json* b = banditOf(ctx, engine::readInt(ctx.body, "banditId", 0));
    if (const int refused = refusal(ctx, b)) return Reply::error(refused);
    json& invited = ctx.state.scratch(ctx.session->uId, "bandit-invites");
    invited[std::to_string(engine::readInt(*b, "banditId", 0))] = true;
    return Reply::ok();
}

// The price the client shows: whole ingots of minutes left at the rate, plus the base.
Reply buyCD(RequestContext& ctx) {
    json* user = sessionUser(ctx);
    if (!user) return Reply::error(error_id::kRefused);
    const int left = coolDownLeft(ctx);
    if (left <= 0) return Reply::error(kNoCoolDown);
    const json& fixture = wantedFixture(ctx);
    // With 1800 seconds left, rate 10 and base 1, the price is 30 * 10 / 100 + 1 = 4. With 300
    // seconds the 0.5 is dropped and only the base is paid. Dividing by 60.0 keeps part minutes in
    // the sum.
    const int price = static_cast<int>(std::floor(left / 60.0 * engine::readInt(fixture, "fightMoneyRate", 10) / 100.0 +
                                                  engine::readInt(fixture, "fightMoneyBase", 1)));
    const int held = engine::readInt(*user, "money1", 0);
    if (held < price) return Reply::error(kShortOfIngots);
    (*user)["money1"] = held - price;
    // An end at the present moment makes coolDownLeft return 0, so fights open again and a second
    // purchase is refused.
    coolDown(ctx)["until"] = ctx.now;
    return Reply::ok({{"user", *user}});
}

}  // namespace

// getInstance takes the stage's "pid"; the other chase requests take the "instanceId" found in its
// reply, so a client has to ask it first. The bandit requests do not depend on a chase.
void WantedInterfaces::addTo(InterfaceTable& table) {
    table.add({"getInstance", {"uid", "tid", "pid"}, "tid", getInstance});
    table.add({"resetInstance", {"uid", "tid", "instanceId"}, "tid", resetInstance});
    table.add({"getStep", {"uid", "tid", "instanceId"}, "tid", getStep});
    table.add({"fightMonster", {"uid", "tid", "instanceId", "groupId"}, "tid", fightMonster});
    table.add({"getBandit", {"uid", "tid"}, "tid", getBandit});
    table.add({"fightBandit", {"uid", "tid", "banditId"}, "tid", fightBandit});
    table.add({"fightInvite", {"uid", "tid", "banditId"}, "tid", fightInvite});
    table.add({"buyCD", {"uid", "tid"}, "tid", buyCD});
}

}  // namespace testserver
