#pragma once
// One row of the error-message table, as the error prompt reads it.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace dorvane {

class ErrorObject {
 public:
  int eid = 0;
  std::string msg;
  // Carried for the prompt boxes; the error table fills none of them.
  int code = 0;
  nlohmann::json button = nlohmann::json::array();
  int uiType = 0;
  std::string icon;
  nlohmann::json data = nlohmann::json::array();
};

}  // namespace dorvane
