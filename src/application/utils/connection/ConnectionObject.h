#pragma once
// What one exchange sends: the base address, the interface path and the body fields.

#include <string>

#include <nlohmann/json.hpp>

namespace dorvane {

class ConnectionObject {
 public:
  // The base address; the interface path is appended to it as it stands.
  std::string path;
  std::string command;
  // Body fields, name to value, before encoding.
  nlohmann::json sendParams = nlohmann::json::object();

  std::string url() const { return path + command; }
};

}  // namespace dorvane
