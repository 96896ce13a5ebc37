/*
 * Two handlers check the fields of a JSON body, act for the player named by uId and send that
 * player a chat notice. The first passes on the caller's own type and text; the second raises the
 * player's totals before it builds its notice, so the text carries the new figures. A failed check
 * answers error 1 with a reason before anything is credited or sent. addTo registers both handlers
 * in the interface table.
 */
#include "tools/testserver/TestRoutes.h"

#include <cstdint>
#include <string>

namespace testserver {

namespace {

using engine::json;

Reply refuse(const std::string& why) { return Reply::error(1, {{"error", why}}); }

// A positive whole number in the body, as a number or as text.
bool positiveField(const json& body, const char* field, std::int64_t& out) {
    const json* value = engine::findKey(body, field);
    // The type is tested before any conversion, so 2.5, true or null is refused, not rounded or
    // cast.
    if (value == nullptr || (!value->is_number_integer() && !value->is_number_unsigned() && !value->is_string())) {
        return false;
    }
    // The fallback 0 fails the test below, so a value that cannot be converted is refused just
    // like 0 or -5.
    out = engine::asInt64(*value, 0);
    return out > 0;
}

Reply sendNotice(TestRouteContext& ctx) {
    std::int64_t uId = 0, type = 0;
    if (!positiveField(ctx.body, "uId", uId)) return refuse("uId must be a player id");
    if (!positiveField(ctx.body, "type", type)) return refuse("type must be a notice type (8001 to 8005)");
    const json* text = engine::findKey(ctx.body, "text");
    if (text == nullptr || !text->is_string()) return refuse("text must be a text");
    ChatNotice notice;
    notice.cType = static_cast<int>(type);
    notice.commandId = engine::readInt(ctx.body, "commandId", 1);
    notice.content = text->get<std::string>();
    ctx.chat.sendNotice(notice, static_cast<int>(uId));
    return Reply::ok({{"uId", uId}, {"cType", notice.cType}, {"commandId", notice.commandId}});
}

// Credits the ingots and the recharged total; the notice carries the recharge-result text
// payId##payLine##payMoney1##money1##money1Sum##rank##state, payLine 1 on a first recharge.
Reply creditRecharge(TestRouteContext& ctx) {
    std::int64_t uId = 0, payId = 0, amount = 0;
    if (!positiveField(ctx.body, "uId", uId)) return refuse("uId must be a player id");
    if (!positiveField(ctx.body, "payId", payId)) return refuse("payId must be a product id");
    if (!positiveField(ctx.body, "money1", amount) || amount > 100000000) {
        return refuse("money1 must be an amount of 1 to 100000000 ingots");
    }
    auto role = ctx.state.findRoleById(static_cast<int>(uId));
    if (!role) return refuse("no role " + std::to_string(uId));
    // A role not yet entered takes its own values first, so that its entry does not undo the credit.
    json& player = ctx.state.playerData(*role);
    ctx.state.layRoleBlocks(static_cast<int>(uId), player);
    json& user = player["user"];
    if (!user.is_object()) user = json::object();
    // Read before the total is raised: 0 here makes payLine 1, while an earlier total of 500 makes
    // it 0.
    const std::int64_t before = engine::readInt64(user, "money1Sum");
    user["money1"] = engine::readInt64(user, "money1") + amount;
    user["money1Sum"] = before + amount;
    const std::string content = std::to_string(payId) + "##" + (before == 0 ? "1" : "0") + "##" +
                                std::to_string(amount) + "##" + engine::readString(user, "money1") + "##" +
                                engine::readString(user, "money1Sum") + "##" +
                                engine::readString(user, "rank", "0") + "##1";
    ctx.chat.sendNotice(ChatNotice{8005, 0, 0, content}, static_cast<int>(uId));
    return Reply::ok({{"content", content}, {"user", user}});
}

// A backward search from position 0 can match only at the start, so the rest of the text is not
// scanned.
bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

bool TestRoutes::isLoopback(const std::string& address) {
    // The dot after 127 ties the match to a whole first octet; the last prefix covers an IPv4 peer
    // seen through an IPv6 socket.
    return address == "::1" || startsWith(address, "127.") || startsWith(address, "::ffff:127.");
}

void TestRoutes::addTo(InterfaceTable& table) {
    table.addTestRoute({"notice", sendNotice});
    table.addTestRoute({"recharge", creditRecharge});
}

}  // namespace testserver
