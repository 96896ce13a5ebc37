#include "tools/testserver/PaymentInterfaces.h"

#include <cstdint>
#include <map>
#include <string>

#include "tools/testserver/ErrorIds.h"
#include "tools/testserver/RechargeInterfaces.h"

namespace testserver {

namespace {

using engine::json;

json& payment(GameState& state) { return state.fixture("payment"); }

// The player's orders: {orderId: productId}.
json& ordersOf(GameState& state, int uId) { return state.scratch(uId, "orders"); }

bool isProduct(GameState& state, std::int64_t payId) {
    return engine::findKey(engine::readObject(state.fixture("recharge"), "products"), std::to_string(payId)) != nullptr;
}

// An order for a player and a product of the recharge table; the ids count up from the
// fixture's first one.
Reply getOrderId(RequestContext& ctx) {
    const std::int64_t uId = engine::readInt64(ctx.body, "uId");
    const std::int64_t payId = engine::readInt64(ctx.body, "sId");
    if (uId <= 0 || !ctx.state.findRoleById(static_cast<int>(uId)) || !isProduct(ctx.state, payId)) {
        return Reply::error(error_id::kRefused);
    }
    json& doc = payment(ctx.state);
    const std::int64_t orderId = engine::readInt64(doc, "nextOrderId", engine::readInt64(doc, "firstOrderId", 1));
    doc["nextOrderId"] = orderId + 1;
    ordersOf(ctx.state, static_cast<int>(uId))[std::to_string(orderId)] = payId;
    return Reply::ok({{"orderId", std::to_string(orderId)}});
}

std::string escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string queryValue(const std::map<std::string, std::string>& query, const char* key) {
    auto it = query.find(key);
    return it == query.end() ? std::string() : it->second;
}

// The product of an order the player holds and has not paid, or 0.
std::int64_t openOrder(GameState& state, const std::string& uid, const std::string& pid, const std::string& sid) {
    if (uid.empty() || uid.size() > 12 || uid.find_first_not_of("0123456789") != std::string::npos) return 0;
    const json& orders = ordersOf(state, std::stoi(uid));
    const json* product = engine::findKey(orders, pid);
    if (!product || engine::asString(*product) != sid) return 0;
    return engine::asInt64(*product, 0);
}

std::string pageOf(const std::string& uid, const std::string& pid, const std::string& sid, const std::string& status,
                   bool payable) {
    std::string html =
        "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>testPay</title></head><body>"
        "<h1>Test payment</h1><p>uid: " + escape(uid) + "</p><p>pid: " + escape(pid) + "</p><p>sid: " + escape(sid) +
        "</p><p>" + status + "</p>";
    if (payable) {
        // A form a tester sends from the browser; nothing real is paid.
        html += "<form method=\"post\" action=\"testPay\"><input type=\"hidden\" name=\"uid\" value=\"" + escape(uid) +
                "\"><input type=\"hidden\" name=\"pid\" value=\"" + escape(pid) +
                "\"><input type=\"hidden\" name=\"sid\" value=\"" + escape(sid) +
                "\"><button type=\"submit\" name=\"pay\" value=\"1\">Pay (test)</button></form><p>or POST /test/recharge "
                "{\"uId\": " + escape(uid) + ", \"payId\": " + escape(sid) + "}</p>";
    }
    return html + "</body></html>";
}

// The payment page: names the player, the order and the product, and offers an open order's
// test payment; its form, sent back from this machine, pays the order once: the product is
// credited as a recharge and the player's client hears of it by its recharge notice.
std::string testPay(PageContext& ctx) {
    const std::string uid = queryValue(ctx.query, "uid");
    const std::string pid = queryValue(ctx.query, "pid");
    const std::string sid = queryValue(ctx.query, "sid");
    const std::int64_t payId = openOrder(ctx.state, uid, pid, sid);
    if (!ctx.posted) return pageOf(uid, pid, sid, payId ? "open order" : "unknown order", payId != 0);
    if (!ctx.loopback) return pageOf(uid, pid, sid, "test payments are taken from this machine only", false);
    if (!payId) return pageOf(uid, pid, sid, "unknown order", false);
    const json body = {{"uId", std::stoi(uid)}, {"payId", payId}};
    TestRouteContext route{body, ctx.state, ctx.chat, ctx.now};
    const Reply paid = RechargeInterfaces::credit(route);
    if (!(paid.result.is_number() && paid.result == 0)) {
        return pageOf(uid, pid, sid, "not paid: " + escape(engine::readString(paid.data, "error")), true);
    }
    ordersOf(ctx.state, std::stoi(uid)).erase(pid);
    return pageOf(uid, pid, sid, "paid", false);
}

}  // namespace

void PaymentInterfaces::addTo(InterfaceTable& table) {
    table.add({"getOrderId", {"uId", "sId"}, "", getOrderId});
    table.addPage({"testPay", testPay});
}

}  // namespace testserver
