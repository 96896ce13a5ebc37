#include "application/model/GutProxy.h"

namespace dorvane {

GutProxy& GutProxy::getInstance() {
  static GutProxy instance;
  return instance;
}

void GutProxy::dispose() { gutData = nlohmann::json::object(); }

}  // namespace dorvane
