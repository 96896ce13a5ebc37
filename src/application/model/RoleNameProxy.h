#pragma once
// The name library of role creation (config/getNameLibJson.json): surnames and given names for
// male and female roles, from which a random role name is proposed. Filled once at start-up.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace dorvane {

class RoleNameProxy {
 public:
  using json = nlohmann::json;

  static RoleNameProxy& getInstance();
  RoleNameProxy(const RoleNameProxy&) = delete;
  RoleNameProxy& operator=(const RoleNameProxy&) = delete;

  // Keeps the three lists "lastName", "firsBoytName" and "firstGirlName"; entries that are not
  // texts are skipped, a missing list is empty.
  void setNameObj(const json& obj);

  // A surname followed by a given name of the gender's list: 0 male, any other value female.
  // Empty while a list it needs is empty. Every call draws afresh.
  std::string getMathName(int gender);

  const std::vector<std::string>& lastNames() { adoptKept(); return lastName_; }
  const std::vector<std::string>& boyNames() { adoptKept(); return boyName_; }
  const std::vector<std::string>& girlNames() { adoptKept(); return girlName_; }

  void clear();

 private:
  RoleNameProxy() = default;
  // The library the start-up kept for this owner.
  void adoptKept();

  std::vector<std::string> lastName_;
  std::vector<std::string> boyName_;
  std::vector<std::string> girlName_;
};

}  // namespace dorvane
