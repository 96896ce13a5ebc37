#pragma once
// The table stage of the start-up. It asks the game server, with the "version" request, for the
// current table versions (or a newer package, which ends the start in the package updater),
// downloads the tables the server has newer into the storage folder "config", records their
// versions in "version/versionData.json", and puts every other table file into the shared asset
// queue, a stored copy in place of the shipped one while its recorded version is newer. At full
// queue progress initConfig() parses every table and hands it to its owner.
//
// Stored copies are trusted only while their version is newer than the shipped one: a stored
// copy that is not, or one of a table that is never updated, is deleted at start. A version is
// recorded only for a table whose file was written; a table whose download failed is loaded from
// its local copy. A downloaded or stored file counts only when it is a whole table of its kind
// (see wholeTableFault); a download that is not is dropped, so the next start asks for it again,
// and a stored copy that is not is set aside for the shipped file.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "application/controller/resources/TableKeeper.h"
#include "engine/event/EventDispatcher.h"

namespace dorvane {

class ConfigXMLController : public engine::EventDispatcher {
 public:
  using json = nlohmann::json;
  using ProgressFun = std::function<void(double)>;

  // One element of the "config" list of the start-up configuration.
  struct Entry {
    std::string name;
    // "xml", "txt" or "json"; a txt file holds JSON text.
    std::string type;
    std::string path;
    // The table's name on the server; empty for a table that is never updated.
    std::string sevPath;
    std::string version;
    // The packaged file, also once `path` names a stored copy.
    std::string shippedPath;
  };

  static constexpr const char* VERSION_FILE = "version/versionData.json";

  static ConfigXMLController& getInstance();
  ConfigXMLController(const ConfigXMLController&) = delete;
  ConfigXMLController& operator=(const ConfigXMLController&) = delete;

  // The loading bar's progress functions: the table downloads (0 to 1, then -1 once at the end)
  // and the table loading (never called).
  void setComplete(ProgressFun downloadProgress, ProgressFun loadProgress);
  // Runs the stage over the "config" list; dispatches "complete" when every table file is queued.
  void start(const json& entries);
  // Parses every table and hands it to its owner, then frees the table's bytes in the store.
  void initConfig();
  // Hands one parsed table to the owner of its name; a name without an owner in this build keeps
  // its value in the TableKeeper, and "language" and unknown names are dropped.
  static void assignConfigFun(const std::string& name, const TableKeeper::Table& table);
  // Whether the name has an owner (built or kept for).
  static bool hasOwner(const std::string& name);
  // Why the bytes are not a whole table file of the entry's kind, or "" when they are: an xml
  // table is well-formed with one root element, the one of the shipped file; a txt or json table
  // is JSON, an object where its owner reads an object. A half file, an empty answer or an error
  // page fails this.
  static std::string wholeTableFault(const Entry& entry, std::string_view bytes);

  // The number of a version text: the pieces between the dots read as whole numbers (a piece that
  // is not one counts as 0), weighted by powers of 1000, summed in 32 bits with wrap-around:
  // "1.2.3" -> 1002003, "1.2" -> 1002.
  static std::int32_t versionNumber(const std::string& text);
  // a is newer than b: both present and the number of a greater.
  static bool isNewer(const std::optional<std::string>& a, const std::optional<std::string>& b);

  const std::vector<Entry>& entries() const { return entries_; }
  const std::vector<std::string>& localPaths() const { return localPaths_; }
  // The download addresses of the last run.
  const std::vector<std::string>& downloads() const { return downloads_; }
  bool running() const { return running_; }

 private:
  ConfigXMLController();
  void versionsArrived(const json& urlArr);
  void useCachedCopies();
  // Moves a stored copy that is no whole table out of the way and forgets its version.
  void setAside(const Entry& e, const std::string& stored, const std::string& fault);
  void downloadsEnded(const std::vector<std::string>& written, const json& urlArr);
  void queueLocalTables();

  std::vector<Entry> entries_;
  std::vector<std::string> localPaths_;
  std::vector<std::string> downloads_;
  // Download address -> the entry's index.
  std::vector<std::pair<std::string, std::size_t>> pending_;
  json localVersions_ = json::object();
  ProgressFun downloadProgress_;
  ProgressFun loadProgress_;
  bool running_ = false;
};

}  // namespace dorvane
