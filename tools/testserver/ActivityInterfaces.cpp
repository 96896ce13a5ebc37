/*
 * Answers the activity requests: claiming day, recharge and level packs, drinks, the daily
 * practice, gift codes and prayers. Each handler first resolves the session to the live player
 * record, then checks the request against the "activity" fixture and the player's state, and edits
 * the record in place through the pointers of Player. Activity states sit in "activeList" under
 * number keys whose formats differ from activity to activity. Refusals return before anything is
 * granted, and successful answers send back just the changed entries. The registration at the end
 * binds the handlers to their request names.
 */
#include "tools/testserver/ActivityInterfaces.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/testserver/ErrorIds.h"

namespace testserver {

namespace {

using engine::json;

// The activity refusals of this server, rows of the client's error table.
constexpr int kNotClaimable = 600201;  // the pack, gift or drink is not there to take
constexpr int kCodeUnknown = 600202;   // no such gift code
constexpr int kCodeUsed = 600203;      // the code was used by this player already
constexpr int kTrainedToday = 600204;  // the practice of today is done
constexpr int kShortOfIngots = 600205; // the prayer costs more ingots than the player has

json& activity(RequestContext& ctx) { return ctx.state.fixture("activity"); }

// Pointers into the player record held by the server state, so writes through them change that
// record directly. When data is null the other two are null as well, which is why handlers test
// data alone.
struct Player {
    json* data = nullptr;
    json* user = nullptr;
    json* active = nullptr;
};

// Missing or malformed "user" and "activeList" entries are replaced by empty objects, so a caller
// that gets data can index both by key.
Player player(RequestContext& ctx) {
    Player p;
    if (!ctx.session) return p;
    auto role = ctx.state.findRole(ctx.session->accId, ctx.session->serverId);
    if (!role) return p;
    p.data = &ctx.state.playerData(*role);
    json& user = (*p.data)["user"];
    if (!user.is_object()) user = json::object();
    json& active = (*p.data)["activeList"];
    if (!active.is_object()) active = json::object();
    p.user = &user;
    p.active = &active;
    return p;
}

// Empty parts are kept: "1,,0" gives three parts and an empty text gives one empty part, so the
// result is never empty. The separator must not be empty, or the search would never move forward.
std::vector<std::string> split(const std::string& text, const std::string& sep) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(sep, start);
        out.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + sep.size();
    }
    return out;
}

std::string join(const std::vector<std::string>& parts, const std::string& sep) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) out += (i ? sep : "") + parts[i];
    return out;
}

// Cards and equipment share one run of ids, so both maps are searched. With cards 3 and 7 and
// equipment 5 the next id is 8; with nothing owned it is 1.
int nextOwnedId(const json& data) {
    int top = 0;
    for (const char* key : {"guardCard", "equipCard"}) {
        const json& owned = engine::readObject(data, key);
        for (auto it = owned.begin(); it != owned.end(); ++it) top = std::max(top, std::atoi(it.key().c_str()));
    }
    return top + 1;
}

// One award: silver and ingots to the record, cards (1) and equipment (2) as new owned copies;
// other props and kinds are left to the award centre, which this server does not keep.
void grant(Player& p, json& reply, int kind, long long id, long long count, int uId) {
    if (count <= 0) return;
    if (kind == 0) {
        // An id outside these three adds nothing and raises no error.
        const char* field = id == 990001 ? "money2" : id == 990002 ? "money1" : id == 990003 ? "money3" : nullptr;
        if (field) (*p.user)[field] = engine::readInt64(*p.user, field) + count;
        return;
    }
    if (kind != 1 && kind != 2) return;
    const bool card = kind == 1;
    for (long long n = 0; n < count; ++n) {
        // Asked again for each copy, because the copy stored on the previous pass has raised the
        // highest id.
        const int owned = nextOwnedId(*p.data);
        // Equipment keeps its owned id under "userCardId" too, the same field as cards.
        json copy = {{card ? "cardId" : "equipId", id}, {"userCardId", owned}, {"cardLevel", 1}, {"cardCurrExp", 0},
                     {"cardMaxExp", 0}, {"upgradeCount", 0}, {"upgradeCaps", 0}, {"uId", uId}};
        if (card) copy["skill"] = "";
        const char* key = card ? "guardCard" : "equipCard";
        (*p.data)[key][std::to_string(owned)] = copy;
        reply[key][std::to_string(owned)] = copy;
    }
}

// Awards written "kind,id,count;kind,id,count".
void grantText(Player& p, json& reply, const std::string& awards, int uId) {
    for (const std::string& entry : split(awards, ";")) {
        const auto f = split(entry, ",");
        // Entries with fewer than three fields are skipped, so a closing semicolon does no harm:
        // "0,990001,500;" adds 500 to money2 and ignores the empty rest.
        if (f.size() < 3) continue;
        grant(p, reply, std::atoi(f[0].c_str()), std::atoll(f[1].c_str()), std::atoll(f[2].c_str()), uId);
    }
}

// The states may be held as an object or as JSON text. Parsing runs with exceptions off, and text
// that fails to parse or is not an object counts as no states at all.
json parsedStates(const json& value) {
    if (value.is_object()) return value;
    json parsed = value.is_string() ? json::parse(value.get<std::string>(), nullptr, false) : json();
    return parsed.is_object() ? parsed : json::object();
}

// State "1" is a comma list with one flag per day, counted from 1. Claiming day 2 of "1,0,0"
// stores "1,1,0".
Reply claimDay(RequestContext& ctx, Player& p, int day) {
    std::vector<std::string> states = split(engine::readString(*p.active, "1"), ",");
    const json& days = engine::readArray(activity(ctx), "dayAwards");
    // The day comes from the request, so both lists are bounds-checked before either is indexed.
    if (day < 1 || day > static_cast<int>(states.size()) || day > static_cast<int>(days.size()) ||
        std::atoi(states[static_cast<std::size_t>(day - 1)].c_str()) != 0)
        return Reply::error(kNotClaimable);
    states[static_cast<std::size_t>(day - 1)] = "1";
    (*p.active)["1"] = join(states, ",");
    json reply = json::object();
    grantText(p, reply, days[static_cast<std::size_t>(day - 1)].get<std::string>(), ctx.session->uId);
    reply["activeList"] = {{"1", (*p.active)["1"]}};
    // Copied after the grant, so the totals sent include the award.
    reply["user"] = *p.user;
    return Reply::ok(reply);
}

Reply claimFirstRecharge(RequestContext& ctx, Player& p) {
    // A recharge through the test route leaves the activity state alone and raises money1Sum.
    const json* state = engine::findKey(*p.active, "3");
    const int s = state ? engine::asInt(*state, 0) : 0;
    // State -1 marks the pack as taken and fails both tests, whatever money1Sum says. State 0 with
    // a money1Sum of 60 passes.
    const bool recharged = s > 0 || (s == 0 && engine::readInt64(*p.user, "money1Sum") > 0);
    if (!recharged) return Reply::error(kNotClaimable);
    (*p.active)["3"] = -1;
    json reply = json::object();
    grantText(p, reply, engine::readString(activity(ctx), "firstRecharge"), ctx.session->uId);
    reply["activeList"] = {{"3", -1}};
    reply["user"] = *p.user;
    return Reply::ok(reply);
}

Reply claimLevel(RequestContext& ctx, Player& p, int level) {
    // Looking the key up first keeps a refused claim from inserting a null "4" into the record, as
    // indexing a missing key would.
    json states = parsedStates(engine::findKey(*p.active, "4") ? (*p.active)["4"] : json());
    const std::string key = std::to_string(level);
    // A pack is a list of [kind, id, count] awards.
    const json& awards = engine::readArray(engine::readObject(activity(ctx), "levelAwards"), key);
    const int state = engine::hasKey(states, key) ? engine::asInt(states[key], -1) : -1;
    const bool reached = engine::readInt(*p.user, "level") >= level;
    // An empty award list covers levels that have no pack. A level missing from the states reads
    // as -1 and can still be claimed.
    if (awards.empty() || state == 1 || !reached) return Reply::error(kNotClaimable);
    states[key] = 1;
    (*p.active)["4"] = states.dump();
    json reply = json::object();
    for (const json& a : awards)
        if (a.is_array() && a.size() >= 3)
            grant(p, reply, engine::asInt(a[0], -1), engine::asInt64(a[1], 0), engine::asInt64(a[2], 0), ctx.session->uId);
    reply["activeList"] = {{"4", (*p.active)["4"]}};
    reply["user"] = *p.user;
    return Reply::ok(reply);
}

Reply drink(RequestContext& ctx, Player& p) {
    const json& fx = activity(ctx);
    const json& perVip = engine::readArray(fx, "drinksPerVip");
    const int vip = std::max(0, engine::readInt(*p.user, "rank"));
    int allowed = engine::readInt(fx, "drinksPerDay", 2);
    // Ranks past the end of the list use its last entry: with [2, 3, 4] and rank 5 the index is 2,
    // so 4 drinks are allowed. Without a list the plain daily number applies.
    if (!perVip.empty()) allowed = engine::asInt(perVip[std::min<std::size_t>(static_cast<std::size_t>(vip), perVip.size() - 1)], allowed);
    const int taken = engine::asInt(engine::findKey(*p.active, "5") ? (*p.active)["5"] : json(0), 0);
    if (taken >= allowed) return Reply::error(kNotClaimable);
    (*p.active)["5"] = taken + 1;
    (*p.user)["currVit"] = engine::readInt(*p.user, "currVit") + engine::readInt(fx, "drinkStamina", 20);
    return Reply::ok({{"activeList", {{"5", taken + 1}}}, {"user", *p.user}});
}

Reply finishActive(RequestContext& ctx) {
    Player p = player(ctx);
    if (!p.data) return Reply::error(error_id::kRefused);
    // Means the day for activity 1 and the level for activity 4; activities 3 and 5 ignore it.
    const int num = engine::readInt(ctx.body, "num");
    switch (engine::readInt(ctx.body, "activeId")) {
        case 1: return claimDay(ctx, p, num);
        case 3: return claimFirstRecharge(ctx, p);
        case 4: return claimLevel(ctx, p, num);
        case 5: return drink(ctx, p);
        default: return Reply::error(kNotClaimable);
    }
}

// The practice opens the first closed point of "x;1,1,0,0,0" once a day and gives one item.
Reply getHandActive(RequestContext& ctx) {
    Player p = player(ctx);
    if (!p.data) return Reply::error(error_id::kRefused);
    // The mark lives in per-player scratch state, apart from the player record.
    json& today = ctx.state.scratch(ctx.session->uId, "activity");
    if (engine::readBool(today, "trained")) return Reply::error(kTrainedToday);
    const auto parts = split(engine::readString(*p.active, "2"), ";");
    // A state without a semicolon gives no flags and is refused below, so parts[0] and parts[1]
    // both exist once a point is opened.
    std::vector<std::string> flags = parts.size() > 1 ? split(parts[1], ",") : std::vector<std::string>{};
    const int num = engine::readInt(ctx.body, "num");
    auto next = std::find(flags.begin(), flags.end(), "0");
    // The request must name exactly the first closed point. For "3;1,1,0,0,0" that is number 3,
    // and the state becomes "3;1,1,1,0,0".
    if (next == flags.end() || num != static_cast<int>(next - flags.begin()) + 1) return Reply::error(kNotClaimable);
    *next = "1";
    (*p.active)["2"] = parts[0] + ";" + join(flags, ",");
    today["trained"] = true;
    json reply = json::object();
    const json& items = engine::readArray(activity(ctx), "trainAwards");
    json won = json::array();
    if (!items.empty()) {
        // Points beyond the item list start over from its beginning: point 5 with three items
        // takes index 4 % 3 = 1, the second item.
        const long long id = engine::asInt64(items[static_cast<std::size_t>(num - 1) % items.size()], 0);
        // The first digit of the id picks the kind: 1 means a card, anything else equipment.
        // Neither kind touches the money fields, so the reply carries no "user".
        grant(p, reply, std::to_string(id).front() == '1' ? 1 : 2, id, 1, ctx.session->uId);
        won.push_back(id);
    }
    reply["awardItem"] = won;
    reply["activeList"] = {{"2", (*p.active)["2"]}};
    return Reply::ok(reply);
}

// A code is only looked up; it never reaches anything but this comparison.
Reply useActiveCode(RequestContext& ctx) {
    Player p = player(ctx);
    if (!p.data) return Reply::error(error_id::kRefused);
    const std::string code = engine::readString(ctx.body, "code");
    const json& codes = engine::readObject(activity(ctx), "codes");
    if (code.empty() || !engine::hasKey(codes, code)) return Reply::error(kCodeUnknown);
    // Used codes are marked per player, so one player's use does not block another's.
    json& used = ctx.state.scratch(ctx.session->uId, "activityCodes");
    if (engine::readBool(used, code)) return Reply::error(kCodeUsed);
    used[code] = true;
    // The prize goes to the award centre, which this server does not keep.
    return Reply::ok();
}

// A prayer: free while none was made today, then 5 ingots more each time, at most 100.
Reply moneyChange(RequestContext& ctx) {
    Player p = player(ctx);
    if (!p.data) return Reply::error(error_id::kRefused);
    const json& fx = activity(ctx);
    const int count = engine::asInt(engine::findKey(*p.active, "7") ? (*p.active)["7"] : json(0), 0);
    // After three prayers the next costs 15; from the twentieth on the price stays at 100.
    const std::int64_t price = std::min(5 * count, 100);
    if (engine::readInt64(*p.user, "money1") < price) return Reply::error(kShortOfIngots);
    // The silver grows with the count and has no cap of its own: with a base of 1500 and a step of
    // 100, the fourth prayer gives 1800.
    const std::int64_t silver = engine::readInt64(fx, "wealthSilver", 1500) + engine::readInt64(fx, "wealthStep", 0) * count;
    (*p.user)["money1"] = engine::readInt64(*p.user, "money1") - price;
    (*p.user)["money2"] = engine::readInt64(*p.user, "money2") + silver;
    (*p.active)["7"] = count + 1;
    return Reply::ok({{"current", count + 1}, {"user", *p.user}, {"activeList", {{"7", count + 1}}}});
}

}  // namespace

// Each row gives the request name, its key fields, the token field and the handler. The ids are
// spelled "uid" and "tid" here, unlike the "uId" and "tId" of the arena requests.
void ActivityInterfaces::addTo(InterfaceTable& table) {
    table.add({"finishActive", {"uid", "tid", "activeId", "num"}, "tid", finishActive});
    table.add({"getHandActive", {"uid", "tid", "activeId", "num"}, "tid", getHandActive});
    table.add({"useActiveCode", {"uid", "tid", "code"}, "tid", useActiveCode});
    table.add({"moneyChange", {"uid", "tid"}, "tid", moneyChange});
}

}  // namespace testserver
