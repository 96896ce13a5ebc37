#include "tools/testserver/PaymentInterfaces.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <system_error>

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

// A uid as the page takes it: a role id in decimal digits; anything else is no uid.
std::optional<int> roleIdOf(const std::string& text) {
    int id = 0;
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return id;
}

// The product of an order the player holds and has not paid, or 0.
std::int64_t openOrder(GameState& state, int uId, const std::string& pid, const std::string& sid) {
    const json* product = engine::findKey(ordersOf(state, uId), pid);
    if (!product || engine::asString(*product) != sid) return 0;
    return engine::asInt64(*product, 0);
}

// The references the page's forms carry: {ref: {"uid", "pid"}}. A form pays only with one of
// them, and each pays once: a page of another origin can send a form here but cannot read the
// page, and order ids count up, so uid, pid and sid alone would let it pay anyone's order.
json& referencesOf(GameState& state) {
    json& doc = payment(state);
    if (!doc.contains("refs") || !doc["refs"].is_object()) doc["refs"] = json::object();
    return doc["refs"];
}

std::string newReference() {
    std::random_device device;
    char text[33];
    std::snprintf(text, sizeof text, "%08x%08x%08x%08x", device(), device(), device(), device());
    return text;
}

// The reference of an open order, made when its page is first shown and kept until a form uses it.
std::string referenceFor(GameState& state, int uId, const std::string& pid) {
    json& refs = referencesOf(state);
    for (const auto& [ref, order] : refs.items())
        if (engine::readInt64(order, "uid") == uId && engine::readString(order, "pid") == pid) return ref;
    std::string ref = newReference();
    refs[ref] = {{"uid", uId}, {"pid", pid}};
    return ref;
}

std::string pageOf(const std::string& uid, const std::string& pid, const std::string& sid, const std::string& status,
                   const std::string& ref = "") {
    std::string html =
        "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>testPay</title></head><body>"
        "<h1>Test payment</h1><p>uid: " + escape(uid) + "</p><p>pid: " + escape(pid) + "</p><p>sid: " + escape(sid) +
        "</p><p>" + status + "</p>";
    if (!ref.empty()) {
        // A form a tester sends from the browser; nothing real is paid.
        html += "<form method=\"post\" action=\"testPay\"><input type=\"hidden\" name=\"uid\" value=\"" + escape(uid) +
                "\"><input type=\"hidden\" name=\"pid\" value=\"" + escape(pid) +
                "\"><input type=\"hidden\" name=\"sid\" value=\"" + escape(sid) +
                "\"><input type=\"hidden\" name=\"ref\" value=\"" + escape(ref) +
                "\"><button type=\"submit\" name=\"pay\" value=\"1\">Pay (test)</button></form><p>or POST /test/recharge "
                "{\"uId\": " + escape(uid) + ", \"payId\": " + escape(sid) + "}</p>";
    }
    return html + "</body></html>";
}

std::string malformedUid(PageContext& ctx, const std::string& uid, const std::string& pid, const std::string& sid) {
    ctx.status = 400;
    return pageOf(uid, pid, sid, "the uid is not a player id");
}

// The form sent back: pays the order its reference was given for, once, and only when the form's
// own fields name that order.
std::string payWithForm(PageContext& ctx) {
    const std::string uid = queryValue(ctx.query, "uid");
    const std::string pid = queryValue(ctx.query, "pid");
    const std::string sid = queryValue(ctx.query, "sid");
    if (!uid.empty() && !roleIdOf(uid)) return malformedUid(ctx, uid, pid, sid);
    if (!ctx.loopback) return pageOf(uid, pid, sid, "test payments are taken from this machine only");
    json& refs = referencesOf(ctx.state);
    const std::string ref = queryValue(ctx.query, "ref");
    const json* given = ref.empty() ? nullptr : engine::findKey(refs, ref);
    if (!given) return pageOf(uid, pid, sid, "not paid: this form was not given out for an open order, or was used");
    const json order = *given;
    refs.erase(ref);
    const int uId = static_cast<int>(engine::readInt64(order, "uid"));
    const std::string orderId = engine::readString(order, "pid");
    const std::string shown = std::to_string(uId);
    const json* product = engine::findKey(ordersOf(ctx.state, uId), orderId);
    if (!product) return pageOf(shown, orderId, sid, "unknown order");
    const std::string productId = engine::asString(*product);
    if ((!uid.empty() && *roleIdOf(uid) != uId) || (!pid.empty() && pid != orderId) || (!sid.empty() && sid != productId))
        return pageOf(uid, pid, sid, "not paid: the form names another order");
    const std::int64_t payId = engine::asInt64(*product, 0);
    const json body = {{"uId", uId}, {"payId", payId}};
    TestRouteContext route{body, ctx.state, ctx.chat, ctx.now};
    const Reply paid = RechargeInterfaces::credit(route);
    if (!(paid.result.is_number() && paid.result == 0)) {
        return pageOf(shown, orderId, productId, "not paid: " + escape(engine::readString(paid.data, "error")),
                      referenceFor(ctx.state, uId, orderId));
    }
    ordersOf(ctx.state, uId).erase(orderId);
    return pageOf(shown, orderId, productId, "paid");
}

// The payment page: names the player, the order and the product, and offers an open order's
// test payment; its form, sent back from this machine with the reference it carries, pays the
// order once: the product is credited as a recharge and the player's client hears of it by its
// recharge notice.
std::string testPay(PageContext& ctx) {
    if (ctx.posted) return payWithForm(ctx);
    const std::string uid = queryValue(ctx.query, "uid");
    const std::string pid = queryValue(ctx.query, "pid");
    const std::string sid = queryValue(ctx.query, "sid");
    const std::optional<int> uId = roleIdOf(uid);
    if (!uId) return malformedUid(ctx, uid, pid, sid);
    if (!openOrder(ctx.state, *uId, pid, sid)) return pageOf(uid, pid, sid, "unknown order");
    return pageOf(uid, pid, sid, "open order", referenceFor(ctx.state, *uId, pid));
}

}  // namespace

void PaymentInterfaces::addTo(InterfaceTable& table) {
    table.add({"getOrderId", {"uId", "sId"}, "", getOrderId});
    table.addPage({"testPay", testPay});
}

}  // namespace testserver
