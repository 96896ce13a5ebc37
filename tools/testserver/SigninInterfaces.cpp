#include "tools/testserver/SigninInterfaces.h"

#include <cstdint>
#include <string>
#include <vector>

#include "tools/testserver/ErrorIds.h"
#include "tools/testserver/PlayerGains.h"

namespace testserver {

namespace {

using engine::json;

// A day that is not claimable, or a gift the box does not hold.
constexpr int kNotClaimable = 700101;

json& signin(GameState& state) { return state.fixture("signin"); }

json* sessionPlayer(RequestContext& ctx) {
    // Only the signed-in player's own state: another uId is refused.
    if (!ctx.session || engine::readInt64(ctx.body, "uid") != ctx.session->uId) return nullptr;
    auto role = ctx.state.findRole(ctx.session->accId, ctx.session->serverId);
    if (!role) return nullptr;
    json& data = ctx.state.playerData(*role);
    if (!data["user"].is_object()) data["user"] = json::object();
    return &data;
}

std::vector<std::string> split(const std::string& text, char sep) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(sep, start);
        out.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return out;
        start = at + 1;
    }
}

// Credits the silver (990001) and ingot (990002) entries of an item string; the other entries
// are only named in the client's floating texts.
void credit(json& user, const std::string& award) {
    for (const std::string& entry : split(award, ';')) {
        const auto parts = split(entry, ',');
        if (parts.size() < 3 || parts[0] != "0") continue;
        const char* field = parts[1] == "990001" ? "money2" : parts[1] == "990002" ? "money1" : nullptr;
        if (field) user[field] = engine::readInt64(user, field) + engine::asInt64(json(parts[2]), 0);
    }
}

// The player's gift box, taken from the fixture's "gifts" of its uId on first use.
json& giftsOf(GameState& state, int uId) {
    json& box = state.scratch(uId, "gifts");
    if (!box.contains("list")) {
        const json* start = engine::findKey(engine::readObject(signin(state), "gifts"), std::to_string(uId));
        box["list"] = start && start->is_array() ? *start : json::array();
    }
    return box["list"];
}

json idsOf(const json& list) {
    json ids = json::array();
    for (const json& g : list) ids.push_back(engine::readInt(g, "giftId"));
    return ids;
}

// The client shows every field but "held", the fixture's mark of a gift that claim-all leaves.
json shown(const json& list) {
    json out = json::array();
    for (json g : list) {
        g.erase("held");
        out.push_back(std::move(g));
    }
    return out;
}

Reply getCheckLogin(RequestContext& ctx) {
    json* player = sessionPlayer(ctx);
    if (!player) return Reply::error(error_id::kRefused);
    const int day = engine::readInt(ctx.body, "dayNum");
    auto codes = split(engine::readString(*player, "awardLogin"), ',');
    // The day's reward is the sign-in table's row, as the sign-in list shows it.
    const pugi::xml_node row = ctx.state.tables().loginDay(day);
    if (day < 1 || day > static_cast<int>(codes.size()) || codes[day - 1] != "1" || !row)
        return Reply::error(kNotClaimable);
    codes[static_cast<std::size_t>(day - 1)].assign(1, '2');
    std::string text;
    for (std::size_t i = 0; i < codes.size(); ++i) text += (i ? "," : "") + codes[i];
    (*player)["awardLogin"] = text;
    json block = {{"awardLogin", text}};
    PlayerGains::payItems(ctx.state.tables(), ctx.session->uId, *player, block, row.attribute("award").value());
    return Reply::ok(std::move(block));
}

Reply getAchievements(RequestContext& ctx) {
    if (!sessionPlayer(ctx)) return Reply::error(error_id::kRefused);
    return Reply::ok({{"achievements", engine::readArray(signin(ctx.state), "achievements")}});
}

Reply getGifts(RequestContext& ctx) {
    if (!sessionPlayer(ctx)) return Reply::error(error_id::kRefused);
    return Reply::ok({{"gifts", shown(giftsOf(ctx.state, ctx.session->uId))}});
}

Reply getGift(RequestContext& ctx) {
    json* player = sessionPlayer(ctx);
    if (!player) return Reply::error(error_id::kRefused);
    json& list = giftsOf(ctx.state, ctx.session->uId);
    const int id = engine::readInt(ctx.body, "giftId");
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (engine::readInt(*it, "giftId") != id) continue;
        json& user = (*player)["user"];
        credit(user, engine::readString(*it, "allot"));
        list.erase(it);
        return Reply::ok({{"user", user}});
    }
    return Reply::error(kNotClaimable);
}

// Every gift but the held ones is claimed; the reply names those that stay, and the fixture's
// "allGiftResult" (an error id for the part that failed) when it sets one.
Reply getAllGift(RequestContext& ctx) {
    json* player = sessionPlayer(ctx);
    if (!player) return Reply::error(error_id::kRefused);
    json& list = giftsOf(ctx.state, ctx.session->uId);
    json& user = (*player)["user"];
    json kept = json::array();
    for (const json& g : list) {
        if (engine::readBool(g, "held")) kept.push_back(g);
        else credit(user, engine::readString(g, "allot"));
    }
    list = kept;
    json data = {{"user", user}, {"gifts", idsOf(list)}};
    if (const json* result = engine::findKey(signin(ctx.state), "allGiftResult")) data["result"] = *result;
    return Reply::ok(data);
}

}  // namespace

void SigninInterfaces::addTo(InterfaceTable& table) {
    table.add({"getCheckLogin", {"uid", "tid", "dayNum"}, "tid", getCheckLogin});
    table.add({"getAchievements", {"uid", "tid"}, "tid", getAchievements});
    table.add({"getGifts", {"uid", "tid"}, "tid", getGifts});
    table.add({"getGift", {"uid", "tid", "giftId"}, "tid", getGift});
    table.add({"getAllGift", {"uid", "tid"}, "tid", getAllGift});
}

}  // namespace testserver
