#include "tools/testserver/ArenaInterfaces.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/testserver/ErrorIds.h"
#include "tools/testserver/FightInterfaces.h"
#include "tools/testserver/PlayerGains.h"
#include "tools/testserver/SessionUser.h"

namespace testserver {

namespace {

using engine::json;

// A report the player does not have; no row of the error table words it.
constexpr int kNoSuchReport = 500010;

// An owned id: digits, not 0.
bool isId(const std::string& text) {
    return !text.empty() && text.size() < 16 && text.find_first_not_of("0123456789") == std::string::npos &&
           text.find_first_not_of('0') != std::string::npos;
}

std::vector<std::string> splitList(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t at = text.find(',', start);
        out.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    return out;
}

// The player's rank, counters and cool-down start, from "athletics" when present, else "arena".
const json& source(RequestContext& ctx) {
    const json& athletics = ctx.state.fixture("athletics");
    return athletics.is_object() && !athletics.empty() ? athletics : ctx.state.fixture("arena");
}

// The player's counters and rivals, kept per player: a won challenge swaps the ranks of the
// player and the rival beaten.
json& mine(RequestContext& ctx) {
    json& m = ctx.state.scratch(ctx.session->uId, "arena");
    if (m.empty()) {
        const json& src = source(ctx);
        m = {{"uRank", engine::readInt(src, "uRank", 0)},
             {"uNum", engine::readInt(src, "uNum", 0)},
             {"uTime", engine::readDouble(src, "uTime", 0)},
             {"buyNum", engine::readInt(src, "buyNum", 0)},
             {"rivals", engine::readArray(src, "rivals")}};
    }
    return m;
}

json* rivalOf(json& m, int uId) {
    json& rivals = m["rivals"];
    if (!rivals.is_array()) return nullptr;
    for (json& rival : rivals)
        if (engine::readInt(rival, "uId") == uId) return &rival;
    return nullptr;
}

Reply withRankList(json rankList, json data = json::object()) {
    Reply r = Reply::ok(std::move(data));
    r.extra["rankList"] = std::move(rankList);
    return r;
}

Reply selectRankPvp(RequestContext& ctx) {
    if (!sessionUser(ctx)) return Reply::error(error_id::kRefused);
    const json& m = mine(ctx);
    return withRankList({{"uRank", m["uRank"]},
                         {"uNum", m["uNum"]},
                         {"uTime", m["uTime"]},
                         {"buyNum", m["buyNum"]},
                         {"list", m["rivals"]}});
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

// The opposing player of an arena fight as the fight's first round names it: who it is (e4),
// its cards by short id (e2, from 1) and by owned id (e8), their count (e5, e6) and its hit
// points (e7), from the rival's line-up in "arena" "layouts".
void putOpponent(RequestContext& ctx, json& ready, int uId, const std::string& name) {
    const json& layout = engine::readObject(engine::readObject(ctx.state.fixture("arena"), "layouts"), std::to_string(uId));
    const json& cards = engine::readObject(layout, "guardCard");
    json shortIds = json::object(), owned = json::object();
    int n = 0;
    for (const std::string& id : splitList(engine::readString(layout, "cardList"))) {
        const json* card = engine::findKey(cards, id);
        if (!card || !card->is_object() || !isId(id)) continue;
        ++n;
        shortIds[std::to_string(n)] = std::stoll(id);
        owned[id] = {{"cardId", engine::readInt(*card, "cardId")}, {"cardLevel", engine::readInt(*card, "cardLevel", 1)}};
    }
    json who = engine::readObject(ready, "e4");
    who["uId"] = uId;
    who["uName"] = name;
    for (const char* look : {"image", "shadow"})
        if (const json* v = engine::findKey(layout, look)) who[look] = *v;
    ready["e1"] = 2;
    ready["e2"] = std::move(shortIds);
    ready["e4"] = std::move(who);
    ready["e5"] = n;
    ready["e6"] = n;
    ready["e7"] = engine::readInt(layout, "hp", engine::readInt(ready, "e7", 1000));
    ready["e8"] = std::move(owned);
}

// The text of an owned id as the player data holds it (a number or a text), or "".
std::string ownedId(const json& v) {
    if (v.is_number_integer()) return std::to_string(v.get<long long>());
    return v.is_string() && isId(v.get<std::string>()) ? v.get<std::string>() : "";
}

// The player's HP in a fight against another player: the line-up's HP as the line-up screen
// shows it, each hero's hpBase + (level - 1) x hpUpgrade and the HP of the equipment placed on the
// lines open at the player's level.
int lineUpHp(RequestContext& ctx, const json& player) {
    const ShippedTables& tables = ctx.state.tables();
    auto hpOf = [](const pugi::xml_node& row, const json& copy) {
        const int level = std::max(1, engine::readInt(copy, "cardLevel", 1));
        return row.attribute("hpBase").as_int() + (level - 1) * row.attribute("hpUpgrade").as_int();
    };
    int total = 0;
    const json& heroes = engine::readObject(player, "guardCard");
    for (const std::string& id : splitList(engine::readString(player, "cardList")))
        if (const json* hero = isId(id) ? engine::findKey(heroes, id) : nullptr; hero && hero->is_object())
            total += hpOf(tables.card(std::to_string(engine::readInt64(*hero, "cardId"))), *hero);
    const int level = engine::readInt(engine::readObject(player, "user"), "level", 1);
    const std::size_t open = static_cast<std::size_t>(std::max(0, tables.levelRow(level).attribute("cardSlot").as_int()));
    const json& lines = engine::readArray(player, "equipList");
    const json& pieces = engine::readObject(player, "equipCard");
    for (std::size_t k = 0; k < open && k < lines.size(); ++k) {
        if (!lines[k].is_array()) continue;
        for (const json& placed : lines[k]) {
            const std::string id = ownedId(placed);
            const json* piece = id.empty() ? nullptr : engine::findKey(pieces, id);
            if (!piece || !piece->is_object()) continue;
            const int hp = hpOf(tables.equip(std::to_string(engine::readInt64(*piece, "equipId"))), *piece);
            if (hp > 0) total += hp;
        }
    }
    return total;
}

// A fight the server resolves between the player's line-up and a rival's: the ready round of
// "fight-arena" "rank" (its arena, backdrop and the player's hit points) with both sides filled
// in, two rounds in which the rival reveals its cards and the winner's blows take the loser's hit
// points, and the end round with the outcome and the silver (f2) and experience (f3) it pays.
json resolvedFight(RequestContext& ctx, const json& player, int rivalId, const std::string& rivalName, bool won,
                   int silver, int exp) {
    const json& rounds = engine::readArray(engine::readObject(ctx.state.fixture("fight-arena"), "rank"), "round");
    json ready = rounds.empty() || !rounds[0].is_object() ? json::object() : rounds[0];
    putOpponent(ctx, ready, rivalId, rivalName);

    std::vector<std::string> hand;
    json own = json::object();
    for (const std::string& id : splitList(engine::readString(player, "cardList"))) {
        if (!isId(id)) continue;
        const std::string shortId = std::to_string(9 + hand.size());
        own[shortId] = std::stoll(id);
        hand.push_back(shortId);
    }
    auto join = [](const std::vector<std::string>& ids, std::size_t from, std::size_t count) {
        std::string out;
        for (std::size_t i = from; i < ids.size() && i < from + count; ++i) out += (out.empty() ? "" : ",") + ids[i];
        return out;
    };
    const int m = static_cast<int>(hand.size());
    ready["p0"] = own;
    ready["p1"] = join(hand, 0, 3);
    ready["p3"] = m;
    ready["p4"] = m;
    // The player's own cards, as the model holds them, and their HP.
    ready.erase("p5");
    ready.erase("p6");
    ready["p2"] = lineUpHp(ctx, player);

    const int theirs = engine::readInt(ready, "e7", 1000), ours = engine::readInt(ready, "p2", 1000);
    const int n = engine::readInt(ready, "e5", 0);
    auto blow = [](int by, int hp) {
        return json{{"c1", "0,0"}, {"c2", std::to_string(by)}, {"c3", by == 0 ? "-1" : "0"},
                    {"d2", by == 0 ? "-1," + std::to_string(hp) : std::to_string(hp)}};
    };
    // The loser's side strikes once for a tenth of what the other holds; the winner's side
    // takes the loser's hit points in two halves.
    const int loserHp = won ? theirs : ours, winnerHp = won ? ours : theirs;
    const int winnerBy = won ? 0 : -1, loserBy = won ? -1 : 0;
    json first = {{"a1", 1}, {"p1", join(hand, 1, 3)}, {"p3", std::max(0, m - 1)}, {"p5", join(hand, 0, 1)},
                  {"a2", json::array({blow(winnerBy, loserHp / 2)})}};
    if (n > 0) {
        std::vector<std::string> revealed;
        for (int i = 1; i <= n; ++i) revealed.push_back(std::to_string(i));
        first["a2"].push_back({{"c1", "-1,0"}, {"c5", join(revealed, 0, revealed.size())}, {"e5", "0"}});
    }
    first["a2"].push_back(blow(loserBy, winnerHp / 10));
    json second = {{"a1", 1}, {"p1", join(hand, 2, 3)}, {"p3", std::max(0, m - 2)}, {"p5", join(hand, m > 1 ? 1 : 0, 1)},
                   {"a2", json::array({blow(winnerBy, loserHp - loserHp / 2)})}};
    json end = {{"a1", 2}, {"f0", won ? 1 : 0}, {"f1", 0}, {"f2", silver}, {"f3", exp}};
    return json::array({std::move(ready), std::move(first), std::move(second), std::move(end)});
}

Reply fightReply(json rounds, json data = json::object()) {
    Reply r = Reply::ok(std::move(data));
    r.extra["round"] = std::move(rounds);
    return r;
}

// The silver and experience of a won fight go to the player, with the levels the experience
// reaches, into the reply's update block.
void creditWin(RequestContext& ctx, json& player, json& block, int silver, int exp) {
    PlayerGains::credit(ctx.state.tables(), ctx.session->serverId, ctx.session->uId, player, block, silver, exp);
}

Reply fightRankPvp(RequestContext& ctx) {
    json* player = nullptr;
    json* user = sessionUser(ctx, &player);
    if (!user) return Reply::error(error_id::kRefused);
    if (engine::readBool(ctx.state.fixture("arena"), "rankChanged", false)) return Reply::error(500004);
    json& m = mine(ctx);
    if (engine::readInt(m, "uNum", 0) <= 0) return Reply::error(500007);
    if (static_cast<double>(ctx.now) - engine::readDouble(m, "uTime", 0) < 600) return Reply::error(500008);
    // A rival no longer offered, or one whose rank moved since the list was sent.
    json* rival = rivalOf(m, engine::readInt(ctx.body, "rivalId", 0));
    if (!rival || engine::readInt(*rival, "rank") != engine::readInt(ctx.body, "rivalRank", -1)) {
        return Reply::error(500004);
    }
    m["uNum"] = engine::readInt(m, "uNum", 0) - 1;
    m["uTime"] = ctx.now;

    // The challenger wins; beating a rival ranked above takes that rank and hands the rival the
    // challenger's.
    const json& pay = engine::readObject(ctx.state.fixture("fight-arena"), "win");
    const int silver = engine::readInt(pay, "f2", 0), exp = engine::readInt(pay, "f3", 0);
    json rounds = resolvedFight(ctx, *player, engine::readInt(*rival, "uId"), engine::readString(*rival, "uName"), true,
                                silver, exp);
    const int myRank = engine::readInt(m, "uRank", 0), theirRank = engine::readInt(*rival, "rank");
    if (theirRank > 0 && myRank > 0 && theirRank < myRank) {
        m["uRank"] = theirRank;
        (*rival)["rank"] = myRank;
    }
    (*rival)["num"] = engine::readInt(*rival, "num") + 1;
    json block = json::object();
    creditWin(ctx, *player, block, silver, exp);
    return fightReply(std::move(rounds), std::move(block));
}

// A report's replay: that report's fight again, won when the report moved the player up (as its
// row shows it), and paying nothing.
Reply showRankInfo(RequestContext& ctx) {
    json* player = nullptr;
    if (!sessionUser(ctx, &player)) return Reply::error(error_id::kRefused);
    const std::int64_t infoId = engine::readInt64(ctx.body, "infoId", 0);
    for (const json& report : engine::readArray(ctx.state.fixture("reports"), "info")) {
        if (engine::readInt64(report, "infoId") != infoId) continue;
        const bool won = engine::readInt(report, "rankChange") > 0;
        return fightReply(resolvedFight(ctx, *player, engine::readInt(report, "rivalId"),
                                        engine::readString(report, "rivalName"), won, 0, 0));
    }
    return Reply::error(kNoSuchReport);
}

// The script's blows on the player (by the opposing player, c2 -1, on the player, a plain d2) are
// measured on the script's own HP: they take the same share of the player's.
void scaleBlowsOnPlayer(json& rounds, int scriptHp, int hp) {
    if (scriptHp <= 0 || hp <= 0 || scriptHp == hp) return;
    for (json& round : rounds) {
        if (!round.is_object() || !round.contains("a2") || !round["a2"].is_array()) continue;
        for (json& action : round["a2"]) {
            const std::string damage = engine::readString(action, "d2");
            if (engine::readString(action, "c2") != "-1" || damage.empty() || damage.size() > 12 ||
                damage.find_first_not_of("0123456789") != std::string::npos)
                continue;
            const long long scaled = std::stoll(damage) * hp / scriptHp;
            action["d2"] = std::to_string(scaled);
        }
    }
}

// A free-duel request played from the turn-by-turn script "fight-duel"; without that script the
// duel is closed (500009). The opening names the rival chosen, and the win's silver (f2) and
// experience (f3) of the end round go to the player once per duel.
void addDuel(InterfaceTable& table, const char* name, std::vector<std::string> keys, FightInterfaces::Part part) {
    FightInterfaces::Scripted entry{name, std::move(keys), "tId", "fight-duel", part, false};
    Interface i;
    i.name = entry.name;
    i.keyFields = entry.keyFields;
    i.tidField = entry.tidField;
    i.handle = [entry](RequestContext& ctx) {
        const json& script = ctx.state.fixture("fight-duel");
        if (!script.is_object() || script.empty()) return Reply::error(500009);
        Reply reply = FightInterfaces::answer(ctx, entry);
        json* player = nullptr;
        json* user = sessionUser(ctx, &player);
        json* rounds = engine::findKey(reply.extra, "round") ? &reply.extra["round"] : nullptr;
        const bool ok = reply.result.is_number() && reply.result == 0;
        if (!ok || !user || !rounds || !rounds->is_array() || rounds->empty()) return reply;
        json& duel = ctx.state.scratch(ctx.session->uId, "duel");
        if (entry.part == FightInterfaces::Part::Start) {
            duel = json::object();
            const int rivalId = engine::readInt(ctx.body, "rivalId", 0);
            const json* rival = rivalOf(mine(ctx), rivalId);
            if (rival && (*rounds)[0].is_object()) {
                // The script's blows are measured on its own hit points.
                json& opening = (*rounds)[0];
                const json hp = opening.value("e7", json());
                putOpponent(ctx, opening, rivalId, engine::readString(*rival, "uName"));
                if (!hp.is_null()) opening["e7"] = hp;
            }
            // The player fights with its own line-up: its own cards, as the model holds them, and
            // their HP.
            if ((*rounds)[0].is_object()) {
                json& opening = (*rounds)[0];
                duel["scriptHp"] = engine::readInt(opening, "p2", 0);
                duel["hp"] = lineUpHp(ctx, *player);
                opening.erase("p5");
                opening.erase("p6");
                opening["p2"] = duel["hp"];
            }
        }
        scaleBlowsOnPlayer(*rounds, engine::readInt(duel, "scriptHp", 0), engine::readInt(duel, "hp", 0));
        const json& last = rounds->back();
        if (engine::readInt(last, "a1") == 2 && engine::readInt(last, "f0") == 1 && !engine::readBool(duel, "paid", false)) {
            duel["paid"] = true;
            creditWin(ctx, *player, reply.data, engine::readInt(last, "f2"), engine::readInt(last, "f3"));
        }
        return reply;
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
