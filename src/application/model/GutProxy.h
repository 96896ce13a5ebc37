#pragma once
// The plot-dialogue state. For now it holds the seen marks of the stages' scenes; the plot work
// fills in the dialogue table.

#include <nlohmann/json.hpp>

namespace dorvane {

class GutProxy {
 public:
  static GutProxy& getInstance();
  GutProxy(const GutProxy&) = delete;
  GutProxy& operator=(const GutProxy&) = delete;

  // Stage id → the scenes already seen this login.
  nlohmann::json gutData = nlohmann::json::object();

  // Logout: forgets the seen marks.
  void dispose();

 private:
  GutProxy() = default;
};

}  // namespace dorvane
