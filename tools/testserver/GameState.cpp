/*
 * Keeps the server's changing state. Account and role rows live inside the fixture documents and
 * are reached through list(), while player data, scratch values and sessions have maps of their
 * own. playerData() builds a role's block from its row and the templates, and layRoleBlocks() puts
 * the role's special values over it. The finders return copies, whereas fixture(), scratch() and
 * playerData() return references whose changes stay. snapshot() and restore() carry all this
 * across servers, except the sessions and the state of the random sources.
 */
#include "tools/testserver/GameState.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace testserver {

namespace {

using engine::json;

// One above the highest id in use, but not below the floor: with floor 1001, no rows give 1001,
// and rows 1001 and 1004 give 1005. Gaps are not filled.
int nextFreeId(const json& rows, const char* field, int floor) {
    int next = floor;
    for (const auto& row : rows) next = std::max(next, engine::readInt(row, field) + 1);
    return next;
}

// The row is copied out, so changing a finder's result does not change the fixture.
std::optional<json> firstWhere(const json& rows, const auto& test) {
    for (const auto& row : rows) {
        if (test(row)) return row;
    }
    return std::nullopt;
}

// A "user" block sets its fields one by one; any other block replaces its namesake.
void layBlocks(const json& blocks, json& player) {
    if (!blocks.is_object()) return;
    for (auto it = blocks.begin(); it != blocks.end(); ++it) {
        if (it.key() == "user" && it.value().is_object()) {
            json& user = player["user"];
            if (!user.is_object()) user = json::object();
            for (auto f = it.value().begin(); f != it.value().end(); ++f) user[f.key()] = f.value();
        } else {
            player[it.key()] = it.value();
        }
    }
}

}  // namespace

GameState::GameState(Fixtures& fixtures)
    : fixtures_(fixtures), random_(std::random_device{}()), tokens_(std::random_device{}()) {}

void GameState::setSeed(std::uint64_t seed) { random_.seed(seed); }

json& GameState::scratch(int uId, const std::string& key) {
    // Indexing creates a null value for a new pair, which becomes an object so that callers can
    // set fields at once.
    json& value = scratch_[{uId, key}];
    if (value.is_null()) value = json::object();
    return value;
}


json& GameState::fixture(const std::string& name) { return fixtures_.get(name); }

// Repairs the shape in place: a document that is no object becomes an empty one, and a key without
// an array gets an empty array, so callers can loop and append without checks. The reference
// points into the stored document, so an appended row is seen by later lookups and by snapshot().
json& GameState::list(const std::string& fixtureName, const char* key) {
    json& doc = fixtures_.get(fixtureName);
    if (!doc.is_object()) doc = json::object();
    json& rows = doc[key];
    if (!rows.is_array()) rows = json::array();
    return rows;
}

std::optional<json> GameState::findAccount(int accId) {
    return firstWhere(list("accounts", "accounts"),
                      [&](const json& a) { return engine::readInt(a, "accId") == accId; });
}

std::optional<json> GameState::findAccountByName(const std::string& name) {
    return firstWhere(list("accounts", "accounts"), [&](const json& a) {
        // Rows made by channelAccount() carry no "name"; the key test keeps them out of a search
        // by name.
        return engine::hasKey(a, "name") && engine::readString(a, "name") == name;
    });
}

int GameState::addAccount(const std::string& name, const std::string& pwd) {
    json& rows = list("accounts", "accounts");
    const int accId = nextFreeId(rows, "accId", 1001);
    rows.push_back({{"accId", accId}, {"name", name}, {"pwd", pwd}});
    return accId;
}

int GameState::channelAccount(int channel, const std::string& channelUid) {
    json& rows = list("accounts", "accounts");
    // Both parts must match: user "u7" of channel 1 and user "u7" of channel 2 get separate
    // accounts. The key test leaves out rows made with a name and password.
    auto known = firstWhere(rows, [&](const json& a) {
        return engine::hasKey(a, "channel") && engine::readInt(a, "channel") == channel &&
               engine::readString(a, "channelUid") == channelUid;
    });
    if (known) return engine::readInt(*known, "accId");
    const int accId = nextFreeId(rows, "accId", 1001);
    rows.push_back({{"accId", accId}, {"channel", channel}, {"channelUid", channelUid}});
    return accId;
}

std::optional<json> GameState::findRoleById(int uId) {
    return firstWhere(list("roles", "roles"), [&](const json& r) { return engine::readInt(r, "uId") == uId; });
}

// The return type makes this a copy, so placeholders can be filled in without altering the
// fixture.
json GameState::serverRows() { return list("servers", "servers"); }

std::optional<json> GameState::findServer(int serverId) {
    return firstWhere(list("servers", "servers"),
                      [&](const json& s) { return engine::readInt(s, "sId") == serverId; });
}

std::optional<json> GameState::findRole(int accId, int serverId) {
    return firstWhere(list("roles", "roles"), [&](const json& r) {
        return engine::readInt(r, "accId") == accId && engine::readInt(r, "serverId") == serverId;
    });
}

// Names are compared within one server area, so the same name may be used once in each. addRole()
// does not check this itself; the caller has to ask first.
bool GameState::roleNameTaken(int serverId, const std::string& name) {
    return firstWhere(list("roles", "roles"), [&](const json& r) {
               return engine::readInt(r, "serverId") == serverId &&
                      engine::readString(r, "uName") == name;
           }).has_value();
}

bool GameState::nameBlocked(const std::string& name) {
    for (const auto& word : engine::readArray(fixtures_.get("roles"), "blockedWords")) {
        const std::string w = engine::asString(word);
        // A blocked word counts anywhere in the name and in exact case: "bad" blocks "xbadx" but
        // not "Bad". Empty words are skipped because find() would match them in every name.
        if (!w.empty() && name.find(w) != std::string::npos) return true;
    }
    return false;
}

json GameState::addRole(int accId, int serverId, const std::string& name, int gender) {
    json& rows = list("roles", "roles");
    // The uId is counted over the roles of all areas, since player data and scratch state are
    // keyed by uId without the area. The first role in an empty list gets 80011.
    json role = {{"accId", accId},
                 {"serverId", serverId},
                 {"uId", nextFreeId(rows, "uId", 80011)},
                 {"uName", name},
                 {"gender", gender}};
    rows.push_back(role);
    return role;
}

json& GameState::playerData(const json& role) {
    const int uId = engine::readInt(role, "uId");
    auto it = players_.find(uId);
    // A block built earlier is returned unchanged, so later edits to the role row or the templates
    // do not reach it here.
    if (it != players_.end()) return it->second;

    const json& tmpl = fixtures_.get("player");
    json data = tmpl.is_object() ? tmpl : json::object();
    json& user = data["user"];
    if (!user.is_object()) user = json::object();
    // These four fields come from the role row and override whatever the template's "user" holds.
    user["uId"] = uId;
    user["uName"] = engine::readString(role, "uName");
    user["gender"] = engine::readInt(role, "gender");
    user["serverId"] = engine::readInt(role, "serverId");
    // Owned copies carry their owner.
    for (const auto& [key, fixtureName] : {std::pair{"guardCard", "cards"}, {"equipCard", "equipment"}}) {
        json owned = json::object();
        const json& copies = fixtures_.get(fixtureName);
        if (copies.is_object()) {
            for (auto c = copies.begin(); c != copies.end(); ++c) {
                owned[c.key()] = c.value();
                if (owned[c.key()].is_object()) owned[c.key()]["uId"] = uId;
            }
        }
        // Replaces a block of the same name from the player template, even when the card or
        // equipment fixture is empty.
        data[key] = std::move(owned);
    }
    return players_.emplace(uId, std::move(data)).first->second;
}

// The two sources repeat differently. Values in the role's row are erased as they are laid, so
// values put there later are laid at the next call. Blocks from the other fixtures stay in their
// documents, and laid_ keeps them from being applied a second time.
void GameState::layRoleBlocks(int uId, json& player) {
    // The row's own values are taken out once laid, so later changes to the player block
    // (stamina, purchases) are not undone by the next entry.
    json& roles = fixtures_.get("roles")["roles"];
    if (roles.is_array()) {
        for (json& row : roles) {
            if (!row.is_object() || engine::readInt(row, "uId") != uId) continue;
            if (auto own = row.find("user"); own != row.end()) {
                layBlocks(json{{"user", *own}}, player);
                row.erase(own);
            }
            if (auto blocks = row.find("blocks"); blocks != row.end()) {
                if (blocks->is_object()) {
                    for (auto it = blocks->begin(); it != blocks->end(); ++it) player[it.key()] = it.value();
                }
                row.erase(blocks);
            }
            break;
        }
    }
    // The feature fixtures' blocks: at the first entry only, the files left as they are.
    if (!laid_.insert(uId).second) return;
    const std::string who = std::to_string(uId);
    for (const auto& name : fixtures_.names()) {
        // The role rows were handled above.
        if (name == "roles") continue;
        const json& doc = fixtures_.get(name);
        const json* byRole = doc.is_object() ? engine::findKey(doc, "roles") : nullptr;
        if (byRole == nullptr || !byRole->is_object()) continue;
        // Names come in sorted order, so if "arena" and "tower" both give this role the same
        // block, the one from "tower" stands; "user" blocks merge field by field.
        if (const json* blocks = engine::findKey(*byRole, who)) layBlocks(*blocks, player);
    }
}

std::string GameState::openSession(int accId, int serverId, int uId) {
    // The match is on the account alone, so entering a second server area also ends the session in
    // the first.
    std::erase_if(sessions_, [&](const auto& entry) { return entry.second.accId == accId; });
    // Two 64-bit values at 16 hex digits each, plus the terminating zero.
    char tid[33];
    std::snprintf(tid, sizeof tid, "%016llx%016llx", static_cast<unsigned long long>(tokens_()),
                  static_cast<unsigned long long>(tokens_()));
    sessions_[tid] = Session{tid, accId, serverId, uId};
    return tid;
}

std::optional<Session> GameState::findSession(const std::string& tid) const {
    auto it = sessions_.find(tid);
    if (it == sessions_.end()) return std::nullopt;
    return it->second;
}

// Player ids become text because JSON object keys are strings, and scratch entries become a list
// because their key is a pair. "laid" is kept so that a restored player does not get the fixture
// blocks laid over later progress.
json GameState::snapshot() const {
    json docs = json::object();
    for (const auto& name : fixtures_.names()) docs[name] = fixtures_.value(name);
    json players = json::object();
    for (const auto& [uId, data] : players_) players[std::to_string(uId)] = data;
    json scratch = json::array();
    for (const auto& [key, value] : scratch_) scratch.push_back({{"uId", key.first}, {"key", key.second}, {"value", value}});
    return {{"fixtures", std::move(docs)}, {"players", std::move(players)}, {"scratch", std::move(scratch)},
            {"laid", json(laid_)}};
}

// Documents are set by name, so a fixture the state does not mention stays as it is, while
// players, scratch values and laid marks are replaced whole. References taken earlier from
// playerData() or scratch() are no longer valid afterwards, and players must log in again.
void GameState::restore(const json& state) {
    for (const auto& [name, doc] : engine::readObject(state, "fixtures").items()) fixtures_.set(name, doc);
    players_.clear();
    // The keys must be decimal ids as snapshot() writes them; std::stoi throws on text that does
    // not start with a number.
    for (const auto& [uId, data] : engine::readObject(state, "players").items()) players_[std::stoi(uId)] = data;
    scratch_.clear();
    for (const json& entry : engine::readArray(state, "scratch"))
        scratch_[{engine::readInt(entry, "uId"), engine::readString(entry, "key")}] = entry.value("value", json::object());
    laid_.clear();
    for (const json& uId : engine::readArray(state, "laid")) laid_.insert(engine::asInt(uId, 0));
    sessions_.clear();
}

}  // namespace testserver
