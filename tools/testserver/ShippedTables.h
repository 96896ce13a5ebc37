#pragma once

#include <filesystem>
#include <map>
#include <string>

#include <pugixml.hpp>

namespace testserver {

// The game tables the client ships, read from a built application directory (config/*.xml,
// the fragments joined), so that the server prices and types every template as the client
// shows it: card and equipment rows (type, rank, base values), the per-level rows, the
// per-server system rows, the stages, monsters, monster groups, tower levels and sign-in days.
// A table the folder lacks reads as empty: every lookup then finds no row.
class ShippedTables {
public:
    // DORVANE_APP_DIR when set, else the build's application directory.
    static std::filesystem::path defaultAppDir();

    void load(const std::filesystem::path& appDir);
    const std::filesystem::path& appDir() const { return appDir_; }

    // The first row whose key attribute equals the id as text, or an empty node.
    pugi::xml_node card(const std::string& cardId) const;
    pugi::xml_node equip(const std::string& equipId) const;
    pugi::xml_node monster(const std::string& monsterId) const;
    pugi::xml_node monsterGroup(const std::string& groupId) const;
    pugi::xml_node point(const std::string& pointId) const;
    pugi::xml_node levelRow(int level) const;     // numxml, by sysIndex
    pugi::xml_node levelConfig(int level) const;  // levelConfigxml, by levelId
    pugi::xml_node towerLevel(int level) const;   // tollgateLevelxml, by tollgateLevel
    pugi::xml_node loginDay(int day) const;       // loginAwardxml, by loginDay
    pugi::xml_node vipRow(int vipLevel) const;    // payVipxml, by vipLevel
    // The system row of a server area; the first row when the area has none.
    pugi::xml_node systemRow(int serverId) const;

    // Base experience of a star rank from a system row's "rankExp" (0 outside the list).
    static int rankExp(const pugi::xml_node& system, int rank);

private:
    pugi::xml_node find(const char* table, const char* element, const char* key, const std::string& id) const;

    std::filesystem::path appDir_;
    std::map<std::string, pugi::xml_document> docs_;
};

}  // namespace testserver
