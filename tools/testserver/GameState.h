#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <utility>

#include "engine/data/Json.h"
#include "tools/testserver/Fixtures.h"
#include "tools/testserver/ShippedTables.h"

namespace testserver {

// A live login token and whom it stands for.
struct Session {
    std::string tid;
    int accId = 0;
    int serverId = 0;
    int uId = 0;
};

// The server's state over its fixtures: accounts, server areas, roles and each role's player
// data, and the login tokens handed out. Not thread-safe: the server calls it under one lock.
//
// Fixture files it reads (see tools/testserver/data/README.md):
//   accounts.json   {"accounts": [{"accId", "name", "pwd"} or {"accId", "channel", "channelUid"}]}
//   servers.json    {"servers": [server area rows]}
//   roles.json      {"blockedWords": [...], "roles": [{"accId", "serverId", "uId", "uName", "gender"}]}
//   player.json     the update block of a new role: "user", "propCard", "cardList", "equipList"
//   cards.json      owned cards of a new role: user card id -> card block
//   equipment.json  owned equipment of a new role: user equipment id -> equipment block
// and, of every other fixture, an object "roles": {uId: blocks} laid over that role's data.
class GameState {
public:
    explicit GameState(Fixtures& fixtures);

    // The shipped game tables every template's facts come from.
    const ShippedTables& tables() const { return tables_; }
    void loadTables(const std::filesystem::path& appDir) { tables_.load(appDir); }

    // Any fixture document by name, for interfaces that need one of their own.
    engine::json& fixture(const std::string& name);

    std::optional<engine::json> findAccount(int accId);
    std::optional<engine::json> findAccountByName(const std::string& name);
    int addAccount(const std::string& name, const std::string& pwd);
    // The account of a channel user, made on first sight.
    int channelAccount(int channel, const std::string& channelUid);

    // The server area rows as the fixture writes them (placeholders are filled when sent).
    engine::json serverRows();
    std::optional<engine::json> findServer(int serverId);

    std::optional<engine::json> findRole(int accId, int serverId);
    std::optional<engine::json> findRoleById(int uId);
    bool roleNameTaken(int serverId, const std::string& name);
    bool nameBlocked(const std::string& name);
    engine::json addRole(int accId, int serverId, const std::string& name, int gender);

    // The role's player data as an update block ("user", "guardCard", "equipCard", "propCard",
    // "cardList", "equipList"), made from the player, cards and equipment fixtures on first use
    // and kept, so later requests can change it.
    engine::json& playerData(const engine::json& role);
    // Lays the role's own values over its player data, once, at its first entry into the game:
    // the row's "user" and "blocks" in roles.json, then, in fixture-name order, the blocks of
    // "roles": {"<uId>": {block: value}} in any other fixture. A "user" block sets its fields
    // one by one; any other block replaces the block of that name.
    void layRoleBlocks(int uId, engine::json& player);

    // A player's scratch state of one key, an empty object at first: what a feature remembers
    // between requests (a fight under way, bandits met). Kept for the server's life.
    engine::json& scratch(int uId, const std::string& key);

    // The source of the game's chances (sweeps, drops). Random unless seeded: the same seed
    // gives the same values in the same order. Login tokens come from a source of their own,
    // so logging in does not shift the game's values.
    void setSeed(std::uint64_t seed);
    std::mt19937_64& random() { return random_; }

    // A new login token for the account; the account's earlier token stops working, as when it
    // logs in elsewhere.
    std::string openSession(int accId, int serverId, int uId);
    std::optional<Session> findSession(const std::string& tid) const;

    // Everything a player left on this server, as one document: every fixture document as it
    // stands (accounts and roles made), the player data and the scratch state. A server given it
    // back by restore() goes on where the other one stopped, as a server does between a
    // player's sessions; login tokens are not kept.
    engine::json snapshot() const;
    void restore(const engine::json& state);

private:
    engine::json& list(const std::string& fixtureName, const char* key);

    Fixtures& fixtures_;
    ShippedTables tables_;
    std::map<int, engine::json> players_;
    std::map<std::string, Session> sessions_;
    std::map<std::pair<int, std::string>, engine::json> scratch_;
    std::set<int> laid_;
    std::mt19937_64 random_;
    std::mt19937_64 tokens_;
};

}  // namespace testserver
