#pragma once
// The plot dialogue: the plot table (kept as parsed XML, it is large; only the lines of one scene
// become records, reused from query to query) and the seen marks that tell which scene is due.

#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "application/model/LogoutReset.h"
#include "application/vo/object/GutObject.h"
#include "engine/data/XmlDocument.h"

namespace dorvane {

class GutProxy {
 public:
  using XmlPtr = std::shared_ptr<const engine::XmlDocument>;

  static GutProxy& getInstance();
  GutProxy(const GutProxy&) = delete;
  GutProxy& operator=(const GutProxy&) = delete;

  // Stage id → 1 once its first clear has made the after-fight scene due; this login only.
  nlohmann::json gutData = nlohmann::json::object();

  void setGutList(const XmlPtr& xml);
  // The lines of the stage's scene of that type (0 before, 1 after) in file order. The list is
  // shared: the next query overwrites it.
  const std::vector<GutPtr>& getGutArr(int pointId, int dialogueType);

  // Logout: forgets the seen marks.
  void dispose();

 private:
  GutProxy() = default;
  void takeTable();

  XmlPtr gutXml_;
  std::vector<GutPtr> gutArr_;
  LogoutReset logoutReset_{*this};
};

}  // namespace dorvane
