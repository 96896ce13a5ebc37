#include "tools/testserver/StageInterfaces.h"

#include <algorithm>
#include <string>
#include <vector>

#include "tools/testserver/ErrorIds.h"

namespace testserver {

namespace {

using engine::json;

// A stage the fixtures do not know, or a turn of no running fight.
constexpr int kNoSuchStage = 800001;
constexpr int kNoFight = 800002;
constexpr int kHandSize = 3;
constexpr int kMostPlayed = 3;

std::vector<std::string> split(const std::string& text, char sep) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t at = text.find(sep, start);
        out.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    return out;
}

std::string joinInts(const std::vector<int>& ids) {
    std::string out;
    for (int id : ids) out += (out.empty() ? "" : ",") + std::to_string(id);
    return out;
}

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

std::vector<int> aliveMonsters(const json& f) {
    std::vector<int> out;
    for (const json& m : engine::readArray(f, "monsters"))
        if (engine::readInt(m, "hp") > 0) out.push_back(engine::readInt(m, "sid"));
    return out;
}

json* monsterBySid(json& f, int sid) {
    for (json& m : f["monsters"])
        if (engine::readInt(m, "sid") == sid) return &m;
    return nullptr;
}

// The next hand: up to three line-up cards, taken in turn, while the deck lasts.
std::vector<int> deal(json& f) {
    std::vector<int> hand;
    const json& cards = engine::readArray(f, "cards");
    int left = engine::readInt(f, "left");
    int next = engine::readInt(f, "next");
    const int want = std::min<int>({kHandSize, left, static_cast<int>(cards.size())});
    for (int i = 0; i < want; ++i) {
        hand.push_back(engine::readInt(cards[static_cast<std::size_t>(next % cards.size())], "sid"));
        ++next;
    }
    f["next"] = next % std::max<std::size_t>(cards.size(), 1);
    f["left"] = left - want;
    f["hand"] = hand;
    return hand;
}

json hpOfMonsters(const json& f) {
    json hp = json::object();
    for (const json& m : engine::readArray(f, "monsters")) hp[std::to_string(engine::readInt(m, "sid"))] = engine::readInt(m, "hp");
    return hp;
}

json endRound(RequestContext& ctx, json& f, bool won) {
    f["over"] = true;
    const json* setup = stageSetup(ctx, engine::readInt(f, "pointId"));
    json end = {{"a1", 2}, {"f0", won ? 1 : 0}, {"f2", 0}, {"f3", 0}};
    if (won && setup) {
        end["f2"] = engine::readInt(*setup, "silver", 0);
        end["f3"] = engine::readInt(*setup, "exp", 0);
    }
    return end;
}

bool listed(const json& list, int value) {
    return std::any_of(list.begin(), list.end(), [value](const json& v) { return engine::asInt(v, 0) == value; });
}

// One battle round: the played cards strike together, at the picked monster (the first standing
// one when that one has fallen), or at every standing monster in the stage's group turns; a
// stage's chase hits the survivors again, and the stage's HP change of a strike goes to the
// player. Then every standing monster hits the player, with its own chase when it has one. The
// round carries the HP as it stood before its actions (the client plays the changes down from
// there) and the next hand.
json battleRound(json& f, const std::vector<int>& played, int target) {
    const int turn = engine::readInt(f, "turn") + 1;
    f["turn"] = turn;
    const json monstersBefore = hpOfMonsters(f);
    const int hpBefore = engine::readInt(f, "hp");
    const int total = engine::readInt(f, "total", hpBefore);
    int playerHp = hpBefore;
    json actions = json::array();
    int attack = 0;
    for (int sid : played)
        for (const json& c : engine::readArray(f, "cards"))
            if (engine::readInt(c, "sid") == sid) attack += engine::readInt(c, "att");
    const std::vector<int> standing = aliveMonsters(f);
    if (!played.empty() && !standing.empty()) {
        const bool group = listed(engine::readArray(f, "groupTurns"), turn);
        std::vector<int> hit;
        if (group) hit = standing;
        else hit.push_back(std::find(standing.begin(), standing.end(), target) != standing.end() ? target : standing.front());
        auto strike = [&](int damage) {
            std::string text;
            for (int sid : hit) {
                json* monster = monsterBySid(f, sid);
                (*monster)["hp"] = std::max(0, engine::readInt(*monster, "hp") - damage);
                if (!text.empty()) text += ';';
                text += std::to_string(sid);
                text += ',';
                text += std::to_string(damage);
            }
            return text;
        };
        json action = {{"c1", "0,0"}, {"c2", played.front()}, {"c3", group ? "0" : std::to_string(hit.front())},
                       {"d1", group ? 1 : 0}, {"d2", strike(attack)}};
        // The client plays the chase only while one of the struck is standing.
        const int chase = engine::readInt(f, "chase");
        const bool anyStanding = std::any_of(hit.begin(), hit.end(), [&](int sid) { return engine::readInt(*monsterBySid(f, sid), "hp") > 0; });
        if (chase > 0 && anyStanding) action["d3"] = strike(chase);
        const std::string change = engine::readString(f, "strikeHpChange");
        if (!change.empty()) {
            action["d4"] = change;
            int sum = 0;
            for (const std::string& entry : split(change, ';')) {
                const auto parts = split(entry, ',');
                if (parts.size() < 2) continue;
                const int value = std::atoi(parts[1].c_str());
                sum += std::atoi(parts[0].c_str()) > 0 ? -value : value;
            }
            playerHp = std::clamp(playerHp + sum, 0, total);
        }
        actions.push_back(std::move(action));
    }
    for (const int sid : aliveMonsters(f)) {
        if (playerHp <= 0) break;
        const json& monster = *monsterBySid(f, sid);
        const int hit = engine::readInt(monster, "att");
        const int chase = engine::readInt(monster, "chase");
        json action = {{"c1", "0,0"}, {"c2", sid}, {"c3", "0"}, {"d1", 0}, {"d2", std::to_string(hit)}};
        if (chase > 0) action["d3"] = std::to_string(chase);
        playerHp = std::max(0, playerHp - hit - chase);
        actions.push_back(std::move(action));
    }
    f["hp"] = playerHp;
    json round = {{"a1", 1}, {"a2", actions}, {"p2", hpBefore}, {"p5", joinInts(played)}, {"e3", monstersBefore}};
    const bool over = aliveMonsters(f).empty() || playerHp <= 0 || engine::readInt(f, "left") <= 0;
    if (!over) {
        round["p1"] = joinInts(deal(f));
        round["p3"] = engine::readInt(f, "left");
    }
    return round;
}

// The battle round of one turn and, when the fight is decided, its end round.
json turnRounds(RequestContext& ctx, json& f, const std::vector<int>& played, int target) {
    json rounds = json::array({battleRound(f, played, target)});
    const bool won = aliveMonsters(f).empty();
    // Decided: every monster down, the player down, or no card left to deal (a loss).
    if (won || engine::readInt(f, "hp") <= 0 || !rounds[0].contains("p1")) {
        if (won) {
            json& stars = ctx.state.scratch(ctx.session->uId, "stage-stars");
            const std::string id = std::to_string(engine::readInt(f, "pointId"));
            stars[id] = std::max(engine::readInt(stars, id), engine::readInt(f, "plevel"));
        }
        rounds.push_back(endRound(ctx, f, won));
    }
    return rounds;
}

Reply withRounds(RequestContext& ctx, json rounds) {
    json data = json::object();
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
    json cards = json::array();
    json p0 = json::object();
    int sid = 0;
    const int cardAttack = engine::readInt(*setup, "cardAttack", 60);
    for (const std::string& owned : split(engine::readString(*data, "cardList"), ',')) {
        if (owned.empty() || owned == "0") continue;
        cards.push_back({{"sid", ++sid}, {"owned", owned}, {"att", cardAttack}});
        p0[std::to_string(sid)] = std::atoll(owned.c_str());
    }
    json monsters = json::array();
    json e2 = json::object();
    for (const json& m : engine::readArray(*setup, "monsters")) {
        if (monsters.size() == 3) break;
        monsters.push_back({{"sid", ++sid}, {"id", engine::readInt(m, "monsterId")},
                            {"hp", engine::readInt(m, "hp", 100) * plevel}, {"att", engine::readInt(m, "att", 20)},
                            {"chase", engine::readInt(m, "chase", 0)}});
        e2[std::to_string(sid)] = engine::readInt(m, "monsterId");
    }
    if (cards.empty() || monsters.empty()) return Reply::error(kNoSuchStage);
    f["cards"] = std::move(cards);
    f["monsters"] = std::move(monsters);
    f["hp"] = engine::readInt(*setup, "hp", 1000);
    f["total"] = f["hp"];
    f["groupTurns"] = engine::readArray(*setup, "groupTurns");
    f["chase"] = engine::readInt(*setup, "chase", 0);
    f["strikeHpChange"] = engine::readString(*setup, "strikeHpChange");
    const int deck = engine::readInt(*setup, "deck", 9);
    f["left"] = deck;
    const std::vector<int> hand = deal(f);
    json ready = {{"a1", 0}, {"b2", engine::readInt(*setup, "time", 1)}, {"b3", 0}, {"p0", p0},
                  {"p1", joinInts(hand)}, {"p2", f["hp"]}, {"p3", f["left"]}, {"p4", deck},
                  {"e1", 1}, {"e2", e2}, {"e3", hpOfMonsters(f)}, {"e5", 0}, {"e6", 0}};
    fight(ctx) = std::move(f);
    Reply r = Reply::ok();
    r.extra["round"] = json::array({std::move(ready)});
    return r;
}

// The played ids of the body that are in the hand, in the order played, at most three.
std::vector<int> playedCards(const RequestContext& ctx, const json& f) {
    json list = json::array();
    const json& raw = ctx.body.contains("biaoshiId") ? ctx.body["biaoshiId"] : json();
    if (raw.is_string()) list = json::parse(raw.get<std::string>(), nullptr, false);
    else if (raw.is_array()) list = raw;
    std::vector<int> out;
    if (!list.is_array()) return out;
    const json& hand = engine::readArray(f, "hand");
    for (const json& id : list) {
        const int v = engine::asInt(id, 0);
        const bool inHand = std::any_of(hand.begin(), hand.end(), [v](const json& h) { return engine::asInt(h, 0) == v; });
        if (inHand && std::find(out.begin(), out.end(), v) == out.end() && out.size() < kMostPlayed) out.push_back(v);
    }
    return out;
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
    const std::vector<int> played = playedCards(ctx, *f);
    if (played.empty()) return Reply::error(kNoFight);
    return withRounds(ctx, turnRounds(ctx, *f, played, engine::readInt(ctx.body, "monsterId")));
}

Reply fightEndPve(RequestContext& ctx) {
    json* f = runningFight(ctx);
    if (!f) return Reply::error(kNoFight);
    return withRounds(ctx, turnRounds(ctx, *f, {}, 0));
}

Reply fightAutoPve(RequestContext& ctx) {
    json* f = runningFight(ctx);
    if (!f) return Reply::error(kNoFight);
    json rounds = json::array();
    // Every remaining turn plays its whole hand (at most three cards) at the first standing monster.
    for (int guard = 0; guard < 100 && !engine::readBool(*f, "over", false); ++guard) {
        std::vector<int> hand;
        for (const json& id : engine::readArray(*f, "hand")) hand.push_back(engine::asInt(id, 0));
        if (hand.size() > kMostPlayed) hand.resize(kMostPlayed);
        for (json& r : turnRounds(ctx, *f, hand, 0)) rounds.push_back(std::move(r));
    }
    return withRounds(ctx, std::move(rounds));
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
