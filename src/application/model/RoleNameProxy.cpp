/*
 * Proposes random role names by joining a surname and a given name drawn independently from lists
 * in memory. The lists come from the table keeper on the first ask after it holds them, or
 * directly through setNameObj, which replaces all three at once.
 */
#include "application/model/RoleNameProxy.h"

#include <cstddef>

#include "application/controller/resources/TableKeeper.h"
#include "engine/data/Json.h"
#include "engine/time/Random.h"

namespace dorvane {

namespace {

std::vector<std::string> texts(const nlohmann::json& obj, std::string_view key) {
  std::vector<std::string> out;
  for (const auto& v : engine::readArray(obj, key)) {
    if (v.is_string()) out.push_back(v.get<std::string>());
  }
  return out;
}

// index = integer part of (uniform [0, 1) × size); held inside the list should the source ever
// give 1.
const std::string& draw(const std::vector<std::string>& list) {
  // The cast drops the fraction: 0.5 with 7 names gives 3.5, so index 3. The list must not be
  // empty, because size() - 1 would then wrap around.
  auto index = static_cast<std::size_t>(engine::Random::getInstance().next() * static_cast<double>(list.size()));
  if (index >= list.size()) index = list.size() - 1;
  return list[index];
}

}  // namespace

RoleNameProxy& RoleNameProxy::getInstance() {
  static RoleNameProxy instance;
  return instance;
}

void RoleNameProxy::setNameObj(const json& obj) {
  lastName_ = texts(obj, "lastName");
  boyName_ = texts(obj, "firsBoytName");
  girlName_ = texts(obj, "firstGirlName");
}

std::string RoleNameProxy::getMathName(int gender) {
  adoptKept();
  const auto& given = gender == 0 ? boyName_ : girlName_;
  // Keeps draw away from an empty list.
  if (lastName_.empty() || given.empty()) return {};
  std::string name = draw(lastName_);
  name += draw(given);
  return name;
}

void RoleNameProxy::clear() {
  lastName_.clear();
  boyName_.clear();
  girlName_.clear();
}

void RoleNameProxy::adoptKept() {
  auto kept = TableKeeper::getInstance().take("getNameLibJson");
  if (kept && kept->value) setNameObj(*kept->value);
}

}  // namespace dorvane
