/*
 * Reads and writes whole JSON objects in application storage; an unreadable file or one without an
 * object reads as {}, so callers cannot tell these from a stored empty object.
 */
#include "application/utils/connection/AnalyzeJson.h"

#include <cstdio>
#include <string>

#include "application/GameConfig.h"
#include "application/utils/connection/LoginDataFile.h"
#include "engine/data/Json.h"
#include "engine/io/FileSystem.h"

namespace dorvane {

AnalyzeJson& AnalyzeJson::getInstance() {
  static AnalyzeJson instance;
  return instance;
}

AnalyzeJson::json AnalyzeJson::getObject(std::string_view path) const {
  auto bytes = engine::FileSystem::getInstance().readStorage(path);
  if (!bytes) return json::object();
  auto parsed = engine::parseJson(*bytes);
  // Valid JSON such as [1] or 5 is refused too.
  if (!parsed || !parsed->is_object()) {
    std::fprintf(stderr, "[files] %.*s does not hold a JSON object; read as empty\n", static_cast<int>(path.size()),
                 path.data());
    return json::object();
  }
  // For the login path alone, a true result rewrites the file during the read; if that write
  // fails, it is only logged and the object is still returned.
  if (path == GameConfig::getInstance().loginPath && LoginDataFile::takeOldPassword(*parsed)) {
    writeObject(*parsed, path);
  }
  // Without the move, returning *parsed would copy the object.
  return std::move(*parsed);
}

bool AnalyzeJson::writeObject(const json& obj, std::string_view path) const {
  if (engine::FileSystem::getInstance().writeStorage(path, engine::dumpJson(obj))) return true;
  std::fprintf(stderr, "[files] %.*s could not be written\n", static_cast<int>(path.size()), path.data());
  return false;
}

}  // namespace dorvane
