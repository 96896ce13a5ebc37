#pragma once
// The reader and writer of the small JSON files in application storage (the login file, the
// settings file, the version cache). Each holds one JSON object. Every writer reads the file,
// changes only its own keys and writes the whole object back at once; nobody keeps a copy to
// write later.

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace dorvane {

class AnalyzeJson {
 public:
  using json = nlohmann::json;

  static AnalyzeJson& getInstance();
  static AnalyzeJson& getAnalyzeJson() { return getInstance(); }
  AnalyzeJson(const AnalyzeJson&) = delete;
  AnalyzeJson& operator=(const AnalyzeJson&) = delete;

  // The object stored at the path below the storage folder; a new empty object when the file is
  // missing, unreadable or not a JSON object. Reading the login file also moves a password that
  // an earlier version left in it into the credential store, and rewrites the file without it.
  json getObject(std::string_view path) const;
  // Replaces the file with the compact JSON text of obj (folders made as needed; the write is
  // atomic). False when it could not be written.
  bool writeObject(const json& obj, std::string_view path) const;

 private:
  AnalyzeJson() = default;
};

}  // namespace dorvane
