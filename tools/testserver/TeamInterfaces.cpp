/*
 * Answers the requests that change a role's line-up, worn equipment and head icon by editing the
 * role's player data in place. A handler gets that data from sessionPlayer(), checks the request,
 * then works through slots() and setSlots() for cards or placement() for equipment. Cards lie in
 * one comma-separated text and equipment in nested arrays, and requests count both from 1 while
 * the code counts from 0. A refusal is returned before the handler makes its first change.
 */
#include "tools/testserver/TeamInterfaces.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "tools/testserver/ErrorIds.h"

namespace testserver {

namespace {

using engine::json;

// One count for both the card slots in cardList and the lines in equipList. placement() discards
// stored data of another length, so a change here resets the equipment already placed.
constexpr int kLines = 20;
// Places 2, 3 and 4 of a line: weapon, armour, accessory.
constexpr int kFirstPlace = 2;
// placement() writes its empty lines as a literal of three zeros, so the two must change together;
// otherwise a fresh line would fail the size check and be reset on the next call.
constexpr int kPlaces = 3;

// The session's player data, when the body names the session's own player.
json* sessionPlayer(RequestContext& ctx, const char* uIdField) {
    if (!ctx.session) return nullptr;
    // A known session is not enough: the body must name the same player, so a request cannot
    // change another player's line-up.
    if (engine::readInt(ctx.body, uIdField) != ctx.session->uId) return nullptr;
    auto role = ctx.state.findRole(ctx.session->accId, ctx.session->serverId);
    if (!role) return nullptr;
    // A reference into the game state, so what a handler writes through the returned pointer is
    // still there for the next request.
    json& player = ctx.state.playerData(*role);
    return player.is_object() ? &player : nullptr;
}

// Turns an id into the text that keys guardCard and equipCard. The value is wrapped in a small
// object because readDouble() reads a field by name. Fractions are cut, so 12.0 gives "12"; zero
// and negative ids give an empty string, which owns() refuses.
std::string idText(const json& value) {
    const double id = engine::readDouble(json{{"v", value}}, "v");
    return id > 0 ? std::to_string(static_cast<long long>(id)) : "";
}

// The line-up as 20 slot ids (0 for empty), from the "cardList" text.
std::vector<long long> slots(const json& player) {
    // Starting from zeros leaves the slots of a short text empty: "5,0,7" gives 5, 0, 7 and
    // seventeen zeros. Entries past the twentieth are dropped, and atoll reads an empty part as 0.
    std::vector<long long> out(kLines, 0);
    const std::string text = engine::readString(player, "cardList");
    std::size_t start = 0;
    for (int i = 0; i < kLines && start <= text.size(); ++i) {
        const std::size_t comma = text.find(',', start);
        const std::string part = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        out[static_cast<std::size_t>(i)] = std::atoll(part.c_str());
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return out;
}

// Zeros are written too, because a card's slot is its position in the text.
void setSlots(json& player, const std::vector<long long>& ids) {
    std::string text;
    for (std::size_t i = 0; i < ids.size(); ++i) text += (i ? "," : "") + std::to_string(ids[i]);
    player["cardList"] = text;
}

// The placement as 20 lines of 3 ids; a malformed one reads as empty.
json& placement(json& player) {
    // A missing equipList is added here as null, which fails the check below and is replaced by
    // empty lines.
    json& lines = player["equipList"];
    bool good = lines.is_array() && lines.size() == kLines;
    // One bad line discards the whole placement, so callers can index 20 lines of 3 without
    // checking again. Only the shape is tested, not the ids, hence the is_number() tests in the
    // callers.
    for (std::size_t i = 0; good && i < lines.size(); ++i) good = lines[i].is_array() && lines[i].size() == kPlaces;
    if (!good) {
        lines = json::array();
        for (int i = 0; i < kLines; ++i) lines.push_back(json::array({0, 0, 0}));
    }
    return lines;
}

bool owns(const json& player, const char* key, const std::string& id) {
    const json& copies = engine::readObject(player, key);
    return !id.empty() && copies.contains(id);
}

// Leads from a player's own copy to its template: id names the copy under key, and field holds the
// template's id. A copy without that field gives an empty string.
std::string templateOf(const json& player, const char* key, const char* field, const std::string& id) {
    const json& copy = engine::readObject(engine::readObject(player, key), id);
    return idText(copy.value(field, json(0)));
}

// The slots open at the player's level: the per-level row's "cardSlot".
int slotCount(RequestContext& ctx, const json& player) {
    const int level = engine::readInt(engine::readObject(player, "user"), "level", 1);
    // The clamp keeps the positions updateLayout() accepts, and the range autoCardLayout()
    // searches, inside the 20 entries of slots().
    return std::clamp(ctx.state.tables().levelRow(level).attribute("cardSlot").as_int(), 0, kLines);
}

// Experience cards (card type 1) are fodder: the one-key line-up leaves them out.
bool isExpCard(RequestContext& ctx, const std::string& cardId) {
    return ctx.state.tables().card(cardId).attribute("cardType").as_int() == 1;
}

// The place a piece goes to (0 weapon, 1 armour, 2 accessory), or -1 for a template the
// equipment table lacks.
int equipTypeOf(RequestContext& ctx, const std::string& equipId) {
    const pugi::xml_node row = ctx.state.tables().equip(equipId);
    return row ? row.attribute("equipType").as_int() : -1;
}

// The line-up handlers all end here and send the same five parts, whichever of them changed.
Reply lineUp(const json& player) {
    return Reply::ok({{"cardList", player["cardList"]}, {"equipList", player["equipList"]},
                      {"guardCard", player["guardCard"]}, {"equipCard", player["equipCard"]}, {"user", player["user"]}});
}

Reply updateLayout(RequestContext& ctx) {
    json* player = sessionPlayer(ctx, "uId");
    const std::string id = idText(ctx.body.value("userCardId", json(0)));
    const int pos = engine::readInt(ctx.body, "pos");
    if (!player || !owns(*player, "guardCard", id) || pos < 1 || pos > slotCount(ctx, *player))
        return Reply::error(error_id::kRefused);
    auto ids = slots(*player);
    const long long card = std::atoll(id.c_str());
    // A card takes one slot: moving it empties the slot it came from.
    std::replace(ids.begin(), ids.end(), card, 0LL);
    ids[static_cast<std::size_t>(pos - 1)] = card;
    setSlots(*player, ids);
    return lineUp(*player);
}

Reply removeLayout(RequestContext& ctx) {
    json* player = sessionPlayer(ctx, "uId");
    const int pos = engine::readInt(ctx.body, "pos");
    // The limit is all 20 slots, not slotCount(), so a card beyond the slots open at the player's
    // level can still be removed. The slot alone decides; userCardId is not read.
    if (!player || pos < 1 || pos > kLines) return Reply::error(error_id::kRefused);
    auto ids = slots(*player);
    ids[static_cast<std::size_t>(pos - 1)] = 0;
    setSlots(*player, ids);
    return lineUp(*player);
}

// Sets each occurrence of the piece to 0. Ids are compared as numbers, so 7 and 7.0 are the same
// piece.
void takeOffEverywhere(json& lines, long long piece) {
    for (auto& line : lines)
        for (auto& id : line)
            if (id.is_number() && static_cast<long long>(id.get<double>()) == piece) id = 0;
}

Reply updatEquip(RequestContext& ctx) {
    json* player = sessionPlayer(ctx, "uId");
    const std::string id = idText(ctx.body.value("userCardId", json(0)));
    const int line = engine::readInt(ctx.body, "layout_line");
    const int place = engine::readInt(ctx.body, "layout_pos");
    if (!player || !owns(*player, "equipCard", id) || line < 1 || line > kLines || place < kFirstPlace ||
        place >= kFirstPlace + kPlaces)
        return Reply::error(error_id::kRefused);
    const int type = equipTypeOf(ctx, templateOf(*player, "equipCard", "equipId", id));
    // Types above 2 share the accessory place: type 3 becomes 2 and fits layout_pos 4, since 4 - 2
    // is 2. A template missing from the table has type -1 and is refused.
    if (type < 0 || std::min(type, 2) != place - kFirstPlace) return Reply::error(error_id::kRefused);
    json& lines = placement(*player);
    const long long piece = std::atoll(id.c_str());
    // This must come before the write below, or it would take off the piece just placed. It also
    // keeps a piece on one line at a time.
    takeOffEverywhere(lines, piece);
    lines[static_cast<std::size_t>(line - 1)][static_cast<std::size_t>(place - kFirstPlace)] = piece;
    return lineUp(*player);
}

Reply removeEquip(RequestContext& ctx) {
    json* player = sessionPlayer(ctx, "uId");
    const std::string id = idText(ctx.body.value("userCardId", json(0)));
    if (!player || id.empty()) return Reply::error(error_id::kRefused);
    // The piece is found by its id on whichever line it lies, so layout_line and layout_pos are
    // not needed. A piece that is not worn changes nothing and still gets a normal answer.
    takeOffEverywhere(placement(*player), std::atoll(id.c_str()));
    return lineUp(*player);
}

Reply autoCardLayout(RequestContext& ctx) {
    json* player = sessionPlayer(ctx, "uId");
    if (!player) return Reply::error(error_id::kRefused);
    auto ids = slots(*player);
    std::set<long long> placed(ids.begin(), ids.end());
    // Templates already in the line-up. Two copies of one template have different ids, so the
    // placed set alone would let both in.
    std::set<std::string> kinds;
    for (long long c : ids)
        if (c > 0) kinds.insert(templateOf(*player, "guardCard", "cardId", std::to_string(c)));
    const int count = slotCount(ctx, *player);
    const json& copies = engine::readObject(*player, "guardCard");
    for (auto it = copies.begin(); it != copies.end(); ++it) {
        const long long card = std::atoll(it.key().c_str());
        const std::string kind = templateOf(*player, "guardCard", "cardId", it.key());
        if (card <= 0 || placed.count(card) || kinds.count(kind) || isExpCard(ctx, kind)) continue;
        // Only the slots open at this level are searched, and cards already placed stay where they
        // are. With no empty slot left, or a count of 0, the search returns its end and the loop
        // stops.
        auto empty = std::find(ids.begin(), ids.begin() + count, 0LL);
        if (empty == ids.begin() + count) break;
        *empty = card;
        placed.insert(card);
        kinds.insert(kind);
    }
    setSlots(*player, ids);
    return lineUp(*player);
}

Reply autoEquipLayout(RequestContext& ctx) {
    json* player = sessionPlayer(ctx, "uId");
    const int line = engine::readInt(ctx.body, "layout_line");
    if (!player || line < 1 || line > kLines) return Reply::error(error_id::kRefused);
    json& lines = placement(*player);
    // Pieces worn on any line, not just the requested one, so that filling this line does not take
    // equipment from another.
    std::set<long long> worn;
    for (const auto& l : lines)
        for (const auto& id : l)
            if (id.is_number()) worn.insert(static_cast<long long>(id.get<double>()));
    json& target = lines[static_cast<std::size_t>(line - 1)];
    const json& copies = engine::readObject(*player, "equipCard");
    for (int place = 0; place < kPlaces; ++place) {
        // A filled place is kept; the one-key equip fills gaps and replaces nothing.
        if (target[static_cast<std::size_t>(place)].is_number() && target[static_cast<std::size_t>(place)].get<double>() > 0)
            continue;
        for (auto it = copies.begin(); it != copies.end(); ++it) {
            const long long piece = std::atoll(it.key().c_str());
            const int type = equipTypeOf(ctx, templateOf(*player, "equipCard", "equipId", it.key()));
            // The first fitting piece is taken, with no comparison of strength. The type is folded
            // as in updatEquip(), so both accept the same pieces for a place.
            if (piece <= 0 || type < 0 || worn.count(piece) || std::min(type, 2) != place) continue;
            target[static_cast<std::size_t>(place)] = piece;
            worn.insert(piece);
            break;
        }
    }
    return lineUp(*player);
}

Reply updateIcon(RequestContext& ctx) {
    // This request spells the field "uid", unlike the "uId" of the others, and its tid field
    // differs in the same way.
    json* player = sessionPlayer(ctx, "uid");
    const int icon = engine::readInt(ctx.body, "icon");
    if (!player || icon <= 0) return Reply::error(error_id::kRefused);
    (*player)["user"]["icon"] = icon;
    return Reply::ok({{"user", (*player)["user"]}});
}

}  // namespace

void TeamInterfaces::addTo(InterfaceTable& table) {
    // Each entry gives the name, the body fields that go into the request key, the field holding
    // the tid, and the handler. Because a tid field is named, the server looks up the session
    // before it calls the handler.
    table.add({"updateLayout", {"uId", "tId", "userCardId", "pos"}, "tId", updateLayout});
    table.add({"removeLayout", {"uId", "tId", "userCardId", "pos"}, "tId", removeLayout});
    table.add({"updatEquip", {"uId", "tId", "userCardId", "layout_line", "layout_pos"}, "tId", updatEquip});
    table.add({"removeEquip", {"uId", "tId", "userCardId", "layout_line", "layout_pos"}, "tId", removeEquip});
    table.add({"autoCardLayout", {"uId", "tId"}, "tId", autoCardLayout});
    table.add({"autoEquipLayout", {"uId", "tId", "layout_line"}, "tId", autoEquipLayout});
    table.add({"updateIcon", {"uid", "tid", "icon"}, "tid", updateIcon});
}

}  // namespace testserver
