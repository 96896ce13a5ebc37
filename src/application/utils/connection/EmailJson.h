#pragma once
// The local mail cache "bin/config/userData.json" in application storage: one JSON object, kept
// whole in memory once read and written back whole. A file that is not a JSON object reads as an
// empty object and is rewritten at once, so a damaged cache never stops the mailbox.

#include <string>

#include <nlohmann/json.hpp>

namespace dorvane {

class EmailJson {
 public:
  using json = nlohmann::json;

  static constexpr const char* kPath = "bin/config/userData.json";

  static EmailJson& getInstance();
  static EmailJson& getAnalyzeJson() { return getInstance(); }
  EmailJson(const EmailJson&) = delete;
  EmailJson& operator=(const EmailJson&) = delete;

  void setpath(const std::string& path) { path_ = path; }
  const std::string& path() const { return path_; }
  // Reads the file anew and keeps it; the value under key (an empty object put there when it has
  // none, not written). The reference stays valid until the next getObject.
  json& getObject(const std::string& key);
  // The kept value under key, without reading the file again.
  json& kept(const std::string& key) { return root_[key]; }
  // Writes the kept object to the file, replacing it.
  bool writeObject() const;

 private:
  EmailJson() = default;
  std::string path_ = kPath;
  json root_ = json::object();
};

}  // namespace dorvane
