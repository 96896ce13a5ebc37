#include "tools/testserver/StageInterfaces.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "tools/testserver/ErrorIds.h"
#include "tools/testserver/PlayerGains.h"
#include "tools/testserver/PveBattle.h"
#include "tools/testserver/TextSplit.h"

namespace testserver {

namespace {

using engine::json;

// A stage the fixtures do not know, or a turn of no running fight.
constexpr int kNoSuchStage = 800001;
constexpr int kNoFight = 800002;

json* player(RequestContext& ctx, const char* uIdField) {
    if (!ctx.session) return nullptr;
    // A request for another player's fight is refused.
    if (engine::readInt(ctx.body, uIdField) != ctx.session->uId) return nullptr;
    auto role = ctx.state.findRole(ctx.session->accId, ctx.session->serverId);
    if (!role) return nullptr;
    return &ctx.state.playerData(*role);
}

// The set-up of a stage: the story map's fights first, then this feature's own.
const json* stageSetup(RequestContext& ctx, int pointId) {
    const std::string id = std::to_string(pointId);
    for (const char* file : {"fight-story", "fight-stage"}) {
        const json* found = engine::findKey(engine::readObject(ctx.state.fixture(file), "stages"), id);
        if (found && found->is_object()) return found;
    }
    return nullptr;
}

// The stars won, "id,stars" joined by ";": the fixture's, then this run's wins.
std::string points(RequestContext& ctx) {
    std::vector<std::pair<std::string, int>> stars;
    auto put = [&](const std::string& id, int n) {
        for (auto& s : stars)
            if (s.first == id) {
                s.second = std::max(s.second, n);
                return;
            }
        stars.emplace_back(id, n);
    };
    for (const std::string& entry : split(engine::readString(ctx.state.fixture("stage"), "points"), ';')) {
        const auto f = split(entry, ',');
        if (f.size() >= 2 && !f[0].empty()) put(f[0], std::atoi(f[1].c_str()));
    }
    const json& won = ctx.state.scratch(ctx.session->uId, "stage-stars");
    if (won.is_object())
        for (auto it = won.begin(); it != won.end(); ++it) put(it.key(), engine::asInt(it.value(), 0));
    std::string out;
    for (const auto& [id, n] : stars) out += (out.empty() ? "" : ";") + id + "," + std::to_string(n);
    return out;
}

Reply getMapAndPoint(RequestContext& ctx) {
    if (!player(ctx, "uid")) return Reply::error(error_id::kRefused);
    const json& stage = ctx.state.fixture("stage");
    const int refuse = engine::readInt(stage, "refuseMaps");
    if (refuse != 0) return Reply::error(refuse);
    return Reply::ok({{"maps", engine::readString(stage, "maps", "800001")}, {"points", points(ctx)}});
}

// --- the fight

json& fight(RequestContext& ctx) { return ctx.state.scratch(ctx.session->uId, "stage-fight"); }

// A win pays the stage popup's silver and experience of the difficulty, takes the stamina of one
// fight and drops the stage's item of that difficulty (its "awardCard" entry), all in the update
// block; the end round names the same silver, experience and owned drops.
json endRound(RequestContext& ctx, json& f, bool won, json& block) {
    f["over"] = true;
    json end = {{"a1", 2}, {"f0", won ? 1 : 0}, {"f1", won ? 1 : 0}, {"f2", 0}, {"f3", 0}};
    if (!won) return end;
    const ShippedTables& tables = ctx.state.tables();
    const int pointId = engine::readInt(f, "pointId");
    const int difficulty = engine::readInt(f, "plevel");
    const int silver = PlayerGains::stageSilver(tables, pointId, difficulty);
    const int exp = PlayerGains::stageExp(tables, pointId, difficulty);
    json& data = *player(ctx, "uId");
    PlayerGains::spendStamina(data, block, PlayerGains::fightStamina(tables, ctx.session->serverId));
    PlayerGains::credit(tables, ctx.session->serverId, ctx.session->uId, data, block, silver, exp);
    const auto drops = split(tables.point(std::to_string(pointId)).attribute("awardCard").value(), ';');
    if (difficulty >= 1 && difficulty <= static_cast<int>(drops.size())) {
        const long long item = std::atoll(drops[static_cast<std::size_t>(difficulty - 1)].c_str());
        const bool card = static_cast<bool>(tables.card(std::to_string(item)));
        if (const int owned = item > 0 ? PlayerGains::grantCopy(tables, ctx.session->uId, data, block, item) : 0)
            end["f4"] = std::string(card ? "1," : "2,") + std::to_string(owned);
    }
    end["f2"] = silver;
    end["f3"] = exp;
    return end;
}

// The battle round of one turn and, when the fight is decided, its end round.
json turnRounds(RequestContext& ctx, json& f, const std::vector<int>& played, int target, json& block) {
    json rounds = json::array({PveBattle::battleRound(f, played, target)});
    const bool won = PveBattle::won(f);
    // Decided: every monster down, the player down, or no card left to deal (a loss).
    if (PveBattle::decided(f, rounds[0])) {
        if (won) {
            json& stars = ctx.state.scratch(ctx.session->uId, "stage-stars");
            const std::string id = std::to_string(engine::readInt(f, "pointId"));
            stars[id] = std::max(engine::readInt(stars, id), engine::readInt(f, "plevel"));
        }
        rounds.push_back(endRound(ctx, f, won, block));
    }
    return rounds;
}

Reply withRounds(RequestContext& ctx, json rounds, json data) {
    // A decided fight reports the stars in the update block, as the map reads them.
    if (!rounds.empty() && engine::readInt(rounds.back(), "a1") == 2) data["points"] = points(ctx);
    Reply r = Reply::ok(std::move(data));
    r.extra["round"] = std::move(rounds);
    return r;
}

Reply initPve(RequestContext& ctx) {
    json* data = player(ctx, "uId");
    if (!data) return Reply::error(error_id::kRefused);
    const int pointId = engine::readInt(ctx.body, "pointId");
    const int plevel = engine::readInt(ctx.body, "pointType");
    const json* setup = stageSetup(ctx, pointId);
    if (!setup || plevel < 1 || plevel > 3) return Reply::error(kNoSuchStage);

    json f = {{"pointId", pointId}, {"plevel", plevel}, {"over", false}, {"next", 0}};
    // The player's own line-up fights, as strong as the line-up screen shows it.
    const std::optional<json> opened = PveBattle::open(*setup, PveBattle::lineUp(ctx.state.tables(), *data), plevel, f);
    if (!opened) return Reply::error(kNoSuchStage);
    json ready = *opened;
    fight(ctx) = std::move(f);
    Reply r = Reply::ok();
    r.extra["round"] = json::array({std::move(ready)});
    return r;
}

json* runningFight(RequestContext& ctx) {
    if (!player(ctx, "uId")) return nullptr;
    json& f = fight(ctx);
    if (!f.is_object() || !f.contains("monsters") || engine::readBool(f, "over", false)) return nullptr;
    return &f;
}

Reply fightPve(RequestContext& ctx) {
    json* f = runningFight(ctx);
    if (!f) return Reply::error(kNoFight);
    const std::vector<int> played = PveBattle::playedCards(ctx.body, *f);
    if (played.empty()) return Reply::error(kNoFight);
    json block = json::object();
    json rounds = turnRounds(ctx, *f, played, engine::readInt(ctx.body, "monsterId"), block);
    return withRounds(ctx, std::move(rounds), std::move(block));
}

Reply fightEndPve(RequestContext& ctx) {
    json* f = runningFight(ctx);
    if (!f) return Reply::error(kNoFight);
    json block = json::object();
    json rounds = turnRounds(ctx, *f, {}, 0, block);
    return withRounds(ctx, std::move(rounds), std::move(block));
}

Reply fightAutoPve(RequestContext& ctx) {
    json* f = runningFight(ctx);
    if (!f) return Reply::error(kNoFight);
    json rounds = json::array();
    json block = json::object();
    // Every remaining turn plays its whole hand (at most three cards) at the first standing monster.
    for (int guard = 0; guard < 100 && !engine::readBool(*f, "over", false); ++guard) {
        for (json& r : turnRounds(ctx, *f, PveBattle::hand(*f), 0, block)) rounds.push_back(std::move(r));
    }
    return withRounds(ctx, std::move(rounds), std::move(block));
}

}  // namespace

void StageInterfaces::addTo(InterfaceTable& table) {
    table.add({"getMapAndPoint", {"uid", "tid"}, "tid", getMapAndPoint});
    table.add({"initPve", {"uId", "tId", "pointId", "pointType"}, "tId", initPve});
    table.add({"fightPve", {"uId", "tId", "biaoshiId:list", "monsterId"}, "tId", fightPve});
    table.add({"fightEndPve", {"uId", "tId"}, "tId", fightEndPve});
    table.add({"fightAutoPve", {"uId", "tId"}, "tId", fightAutoPve});
}

}  // namespace testserver
