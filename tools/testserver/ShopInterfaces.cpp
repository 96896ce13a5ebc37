/*
 * Answers the shop requests of the test server: listing draw goods, drawing from a pool and
 * buying. A handler first resolves the session's user record, then finds the goods row in the shop
 * fixture, checks type and remaining count, takes the payment and only then grants. The fixture
 * stays as loaded; what a player has left lives in scratch state, while money, props and copies go
 * into the player record. Grants are written twice, to the record and to the reply, so that both
 * tell the same story.
 */
#include "tools/testserver/ShopInterfaces.h"

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "tools/testserver/ErrorIds.h"
#include "tools/testserver/SessionUser.h"

namespace testserver {

namespace {

using engine::json;

json& shop(RequestContext& ctx) { return ctx.state.fixture("shop"); }

// Null when the fixture has no such goods, so callers test the pointer before reading the row.
const json* goodsRow(RequestContext& ctx, int goodsId) {
    const json& goods = engine::readObject(shop(ctx), "goods");
    return engine::findKey(goods, std::to_string(goodsId));
}

// The counts of one player, made from the fixture's starting counts on first ask.
json& counts(RequestContext& ctx) {
    // Filled only while empty. Once both objects are in place the state is no longer empty, so
    // counts that have run down to 0 are not refilled.
    json& mine = ctx.state.scratch(ctx.session->uId, "shop");
    if (mine.empty()) {
        mine = {{"freeNum", json::object()}, {"buyNum", json::object()}};
        const json& goods = engine::readObject(shop(ctx), "goods");
        for (auto it = goods.begin(); it != goods.end(); ++it) {
            // Goods without the field get no entry at all. For "buyNum" that absence matters:
            // buyGoods reads it as no limit.
            if (engine::hasKey(it.value(), "freeNum")) mine["freeNum"][it.key()] = engine::readInt(it.value(), "freeNum");
            if (engine::hasKey(it.value(), "buyNum")) mine["buyNum"][it.key()] = engine::readInt(it.value(), "buyNum");
        }
    }
    return mine;
}

// The price as the game charges it: the list price times the percentage / 100, rounded up.
std::int64_t priceOf(const json& row) {
    // A row without a discount counts as 100 and costs its list price. With price 99 and discount
    // 85 the product is 84.15, charged as 85.
    const double product = static_cast<double>(engine::readInt(row, "price")) *
                           (engine::readDouble(row, "discount", 100) / 100.0);
    return static_cast<std::int64_t>(std::ceil(product));
}

// The player-record field a goods is paid from.
const char* currency(const json& row) {
    // Types 4 to 7 have a fixed currency whatever their priceType says; the other types follow
    // priceType, where 2 means money2 and anything else money1.
    switch (engine::readInt(row, "goodsType")) {
        case 4: return "money1";
        case 5: return "money3";
        case 6:
        case 7: return "money4";
        default: return engine::readInt(row, "priceType") == 2 ? "money2" : "money1";
    }
}

// Checks and deducts in one step. On false the user record is unchanged, so callers can still
// refuse; holding exactly the price is enough and leaves 0.
bool pay(json& user, const json& row) {
    const char* field = currency(row);
    const std::int64_t price = priceOf(row);
    const std::int64_t held = engine::readInt64(user, field);
    if (held < price) return false;
    user[field] = held - price;
    return true;
}

// Cards and equipment share one number sequence: with cards 3 and 7 and equipment 9 the next id is
// 10, and with nothing owned it is 1. Each copy must be stored before the next id is asked for, or
// both would get the same one.
int nextOwnedId(const json& player) {
    int top = 0;
    for (const char* key : {"guardCard", "equipCard"}) {
        const json& owned = engine::readObject(player, key);
        for (auto it = owned.begin(); it != owned.end(); ++it) top = std::max(top, std::atoi(it.key().c_str()));
    }
    return top + 1;
}

// A new owned copy of a card (ids beginning with 1) or a piece of equipment (2), added to the
// player and to the reply's update block.
void grantCopy(json& player, json& reply, long long templateId, int uId) {
    // The leading decimal digit of the template id decides; anything that does not begin with 1 is
    // stored as equipment.
    const bool card = std::to_string(templateId).front() == '1';
    const char* key = card ? "guardCard" : "equipCard";
    const int id = nextOwnedId(player);
    // Equipment also carries its owned id as "userCardId". The level and experience fields start
    // here and are later raised by the strengthen requests.
    json copy = {{card ? "cardId" : "equipId", templateId}, {"userCardId", id}, {"cardLevel", 1},
                 {"cardCurrExp", 0}, {"cardMaxExp", 0}, {"upgradeCount", 0}, {"upgradeCaps", 0}, {"uId", uId}};
    if (card) copy["skill"] = "";
    player[key][std::to_string(id)] = copy;
    reply[key][std::to_string(id)] = copy;
}

// Adds count of a prop to the prop text "id,count;id,count".
std::string addProp(const std::string& text, long long id, long long count) {
    // The text is rebuilt entry by entry in its old order: "5,2;7,1" plus 3 of prop 5 gives
    // "5,5;7,1", plus 1 of prop 9 gives "5,2;7,1;9,1".
    std::string out;
    bool found = false;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(';', start);
        if (end == std::string::npos) end = text.size();
        const std::string entry = text.substr(start, end - start);
        const auto comma = entry.find(',');
        // Entries that are empty or have no comma are left out of the rebuilt text.
        if (!entry.empty() && comma != std::string::npos) {
            long long entryId = std::atoll(entry.substr(0, comma).c_str());
            long long n = std::atoll(entry.substr(comma + 1).c_str());
            if (entryId == id) {
                n += count;
                found = true;
            }
            if (!out.empty()) out += ';';
            out += std::to_string(entryId) + "," + std::to_string(n);
        }
        start = end + 1;
    }
    if (!found) {
        if (!out.empty()) out += ';';
        out += std::to_string(id) + "," + std::to_string(count);
    }
    return out;
}

// Grants the contents "kind,id,count;...": the currencies to the player record, other props to
// the prop text, cards and equipment as new owned copies.
void grantContents(json& player, json& user, json& reply, const std::string& contents, int uId) {
    static const std::pair<long long, const char*> kMoney[] = {
        {990001, "money2"}, {990002, "money1"}, {990003, "money3"}, {990004, "money4"}};
    std::size_t start = 0;
    while (start < contents.size()) {
        std::size_t end = contents.find(';', start);
        if (end == std::string::npos) end = contents.size();
        const std::string entry = contents.substr(start, end - start);
        // Moved on before the entry is parsed, because the continue below would otherwise read the
        // same entry forever.
        start = end + 1;
        std::vector<long long> f;
        std::size_t s = 0;
        // The test is <= so that an empty last field still counts: "0,990001," yields three
        // fields, the last one 0.
        while (s <= entry.size()) {
            std::size_t e = entry.find(',', s);
            if (e == std::string::npos) e = entry.size();
            f.push_back(std::atoll(entry.substr(s, e - s).c_str()));
            s = e + 1;
        }
        if (f.size() < 3 || f[2] <= 0) continue;
        // Kind 0 is a prop or a currency: "0,990001,500" adds 500 to money2, while an id outside
        // the table goes to the prop text.
        if (f[0] == 0) {
            bool money = false;
            for (const auto& [prop, field] : kMoney) {
                if (prop != f[1]) continue;
                user[field] = engine::readInt64(user, field) + f[2];
                money = true;
            }
            if (!money) {
                player["propCard"] = addProp(engine::readString(player, "propCard"), f[1], f[2]);
                reply["propCard"] = player["propCard"];
            }
        } else if (f[0] == 1 || f[0] == 2) {
            // Kinds 1 and 2 share this path, since grantCopy tells cards from equipment by the
            // template id. Each copy gets its own owned id.
            for (long long n = 0; n < f[2]; ++n) grantCopy(player, reply, f[1], uId);
        }
    }
}

Reply getDrawGoods(RequestContext& ctx) {
    if (!sessionUser(ctx)) return Reply::error(error_id::kRefused);
    const json& mine = counts(ctx);
    // Both keys are set up front, so a type without goods is sent as an empty list.
    json draws = {{"1", json::array()}, {"2", json::array()}};
    const json& goods = engine::readObject(shop(ctx), "goods");
    for (auto it = goods.begin(); it != goods.end(); ++it) {
        const int type = engine::readInt(it.value(), "goodsType");
        if (type != 1 && type != 2) continue;
        const json& free = engine::readObject(mine, "freeNum");
        draws[std::to_string(type)].push_back(
            {{"goodsId", std::atoi(it.key().c_str())}, {"freeNum", engine::readInt(free, it.key())}});
    }
    return Reply::ok({{"drawGoods", draws}, {"goods", engine::readObject(mine, "buyNum")}});
}

Reply drawGoods(RequestContext& ctx) {
    json* player = nullptr;
    json* user = sessionUser(ctx, &player);
    if (!user) return Reply::error(error_id::kRefused);
    const int goodsId = engine::readInt(ctx.body, "goodId");
    const json* row = goodsRow(ctx, goodsId);
    const int type = row ? engine::readInt(*row, "goodsType") : 0;
    // The conditional yields a temporary, which the const reference keeps alive until the handler
    // returns.
    const json& pool = row ? engine::readArray(*row, "pool") : json::array();
    // Refused before anything is charged. The empty-pool test also keeps pool.size() - 1 below
    // from wrapping around.
    if (!row || (type != 1 && type != 2 && type != 4) || pool.empty()) return Reply::error(error_id::kNoSuchGoods);
    const int draws = std::max(1, engine::readInt(ctx.body, "num", 1));
    json& free = counts(ctx)["freeNum"];
    const std::string key = std::to_string(goodsId);
    const int freeLeft = engine::readInt(free, key);
    // A free draw of the day goes first; the card draws alone have them.
    if (type == 1 && freeLeft > 0) {
        free[key] = freeLeft - 1;
    } else {
        // The price is multiplied on a copy, so the fixture row stays as it is. The discount is
        // rounded once on the total: 10 draws at 99 with discount 85 cost 842, not 10 times 85.
        json priced = *row;
        priced["price"] = engine::readInt64(*row, "price") * draws;
        if (!pay(*user, priced)) return Reply::error(error_id::kShortOfMoney, {{"user", *user}});
    }
    const int perDraw = std::max(1, engine::readInt(*row, "count", 1));
    json reply = {{"user", *user}};
    json ids = json::array();
    // Both bounds are inclusive. Draws are independent, so an id can come up repeatedly, and one
    // listed twice in the pool is twice as likely.
    std::uniform_int_distribution<std::size_t> pick(0, pool.size() - 1);
    for (int n = 0; n < draws * perDraw; ++n) {
        const long long id = engine::asInt64(pool[pick(ctx.state.random())]);
        ids.push_back(id);
        grantCopy(*player, reply, id, ctx.session->uId);
    }
    // These are template ids in draw order; the new copies themselves stand under guardCard or
    // equipCard. Type 4 draws report as "drawCard" like type 1.
    reply[type == 2 ? "drawEquip" : "drawCard"] = ids;
    reply["user"] = *user;
    return Reply::ok(reply);
}

Reply buyGoods(RequestContext& ctx) {
    json* player = nullptr;
    json* user = sessionUser(ctx, &player);
    if (!user) return Reply::error(error_id::kRefused);
    const int goodsId = engine::readInt(ctx.body, "goodsId");
    const json* row = goodsRow(ctx, goodsId);
    const int type = row ? engine::readInt(*row, "goodsType") : 0;
    if (!row || type < 3 || type == 4 || type > 8) return Reply::error(error_id::kNoSuchGoods);
    json& left = counts(ctx)["buyNum"];
    const std::string key = std::to_string(goodsId);
    // -1 stands for goods without a limit, which neither sell out nor count down.
    const int buys = engine::hasKey(left, key) ? engine::readInt(left, key) : -1;
    if (buys == 0) return Reply::error(error_id::kSoldOut);
    if (engine::readInt(*user, "rank") < engine::readInt(*row, "userRank") && type == 3)
        return Reply::error(error_id::kShortOfVip);
    if (!pay(*user, *row)) return Reply::error(error_id::kShortOfMoney, {{"user", *user}});
    // Counted down only after the payment went through, so a refused purchase keeps its count.
    if (buys > 0) left[key] = buys - 1;
    json reply = json::object();
    grantContents(*player, *user, reply, engine::readString(*row, "card"), ctx.session->uId);
    // Copied after the grant, because the contents may have credited a currency.
    reply["user"] = *user;
    return Reply::ok(reply);
}

}  // namespace

// The parameter names must match what the handlers read from the body: drawGoods takes "goodId",
// buyGoods "goodsId".
void ShopInterfaces::addTo(InterfaceTable& table) {
    table.add({"getDrawGoods", {"uid", "tid"}, "tid", getDrawGoods});
    table.add({"drawGoods", {"uid", "tid", "goodId", "num"}, "tid", drawGoods});
    table.add({"buyGoods", {"uid", "tid", "goodsId"}, "tid", buyGoods});
}

}  // namespace testserver
