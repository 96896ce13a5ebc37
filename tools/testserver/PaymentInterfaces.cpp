#include "tools/testserver/PaymentInterfaces.h"

#include <cstdint>
#include <string>

#include "tools/testserver/ErrorIds.h"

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

// The payment page: names the player, the order and the product, and says how a tester pays it.
std::string testPay(const std::map<std::string, std::string>& query, GameState& state) {
    const std::string uid = queryValue(query, "uid");
    const std::string pid = queryValue(query, "pid");
    const std::string sid = queryValue(query, "sid");
    std::string status = "unknown order";
    try {
        const json& orders = ordersOf(state, std::stoi(uid));
        if (const json* product = engine::findKey(orders, pid); product && engine::asString(*product) == sid) {
            status = "open order";
        }
    } catch (const std::exception&) {
        status = "unknown order";
    }
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>testPay</title></head><body>"
           "<h1>Test payment</h1><p>uid: " + escape(uid) + "</p><p>pid: " + escape(pid) + "</p><p>sid: " +
           escape(sid) + "</p><p>" + status + "</p><p>Pay it with POST /test/recharge {\"uId\": " + escape(uid) +
           ", \"payId\": " + escape(sid) + "}</p></body></html>";
}

}  // namespace

void PaymentInterfaces::addTo(InterfaceTable& table) {
    table.add({"getOrderId", {"uId", "sId"}, "", getOrderId});
    table.addPage({"testPay", testPay});
}

}  // namespace testserver
