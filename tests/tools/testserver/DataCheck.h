#pragma once

// Every id a shipped table or a test-server fixture names must have its row in the shipped
// tables: a card, equipment, prop, monster, group, skill, stage, map or picture that is named
// but missing shows as nothing (or not at all) in the client.

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/data/Json.h"

namespace testserver::test {

enum class IdKind { Card, Equip, Prop, Monster, MonsterGroup, Skill, Stage, Map, Image, CardOrEquip, Drop };

// One id that does not resolve: the file that names it, where in the file, and the id.
struct Unresolved {
    std::string file;
    std::string where;
    std::string id;
};

class DataCheck {
public:
    // Reads the built application directory's tables (config/*.xml, the fragments joined).
    bool loadTables(const std::filesystem::path& configDir, std::string& error);

    // Every reference that the shipped tables make among themselves.
    std::vector<Unresolved> checkTables() const;
    // Every id a fixture document names (by its keys, its reward strings and its lists).
    std::vector<Unresolved> checkFixture(const std::string& file, const engine::json& doc) const;
    // Every *.json of a fixture folder.
    std::vector<Unresolved> checkFixtureFolder(const std::filesystem::path& folder) const;

    static std::string describe(const std::vector<Unresolved>& found);

private:
    bool resolves(IdKind kind, const std::string& id) const;
    void need(std::vector<Unresolved>& out, IdKind kind, const std::string& id, const std::string& file,
              const std::string& where) const;
    // "kind,id,count" entries joined by ";" (activity packs also join groups with "##").
    void needItems(std::vector<Unresolved>& out, const std::string& text, const std::string& file,
                   const std::string& where) const;
    void walk(std::vector<Unresolved>& out, const engine::json& value, const std::string& file,
              const std::string& path) const;

    std::map<IdKind, std::set<std::string>> ids_;
    std::filesystem::path configDir_;
};

}  // namespace testserver::test
