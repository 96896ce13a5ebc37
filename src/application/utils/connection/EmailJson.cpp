/*
 * Keeps the mail cache as one object in memory: getObject() reads it from the file, callers change
 * it through the returned reference, and writeObject() saves the whole of it. Changes not yet
 * written are lost at the next getObject().
 */
#include "application/utils/connection/EmailJson.h"

#include <cstdio>

#include "application/utils/connection/AnalyzeJson.h"
#include "engine/data/Json.h"
#include "engine/io/FileSystem.h"

namespace dorvane {

EmailJson& EmailJson::getInstance() {
  static EmailJson instance;
  return instance;
}

EmailJson::json& EmailJson::getObject(const std::string& key) {
  root_ = json::object();
  if (auto bytes = engine::FileSystem::getInstance().readStorage(path_)) {
    auto parsed = engine::parseJson(*bytes);
    if (parsed && parsed->is_object()) {
      root_ = std::move(*parsed);
    } else {
      std::fprintf(stderr, "[mail] %s is unreadable; it starts again empty\n", path_.c_str());
      // root_ is still the empty object here, so this replaces the damaged file with {}. A missing
      // file is not created.
      writeObject();
    }
  }
  json& value = root_[key];
  if (!value.is_object()) value = json::object();
  return value;
}

bool EmailJson::writeObject() const { return AnalyzeJson::getInstance().writeObject(root_, path_); }

}  // namespace dorvane
