/*
 * Brings the tables up to date and later hands them, parsed, to their owners. start() fills
 * entries_ and asks ChangeController for the server's versions; versionsArrived first settles the
 * stored copies, then sorts each entry into a download or into localPaths_. With or without
 * downloads the path leads to queueLocalTables, which dispatches the complete event. initConfig is
 * a separate step that needs the store to have loaded the queue. pending_ refers to entries_ by
 * index, so entries_ must keep its order until downloadsEnded has run.
 */
#include "application/controller/resources/ConfigXMLController.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>

#include "application/GameConfig.h"
#include "application/controller/resources/ChangeController.h"
#include "application/controller/resources/HttpBytesLoader.h"
#include "application/model/ActionEffectProxy.h"
#include "application/model/CardProxy.h"
#include "application/model/EquipProxy.h"
#include "application/model/ItemProxy.h"
#include "application/model/MonsterProxy.h"
#include "application/model/SkillProxy.h"
#include "application/utils/asset/BasisAssetsManager.h"
#include "application/utils/connection/AnalyzeJson.h"
#include "engine/data/Json.h"
#include "engine/data/XmlDocument.h"
#include "engine/io/FileSystem.h"
#include "system/event/GameEvent.h"

namespace dorvane {

namespace {

using json = nlohmann::json;
using Table = TableKeeper::Table;
using Owner = void (*)(const std::string& name, const Table& table);

// The folder of application storage that downloaded tables are written into.
constexpr const char* kTablesFolder = "config";
// Added to the name of a stored copy that is no whole table: kept for a look, never read.
constexpr const char* kSetAsideSuffix = ".rejected";

// Has the signature of Owner, so it can stand in the map below like any other owner.
void keep(const std::string& name, const Table& table) { TableKeeper::getInstance().keep(name, table); }

// Table name -> owner. Owners that this build does not have yet keep the table for them.
const std::map<std::string, Owner, std::less<>>& owners() {
  // Built on first use and read by both assignConfigFun and hasOwner, so a name added here becomes
  // known to both. The lookup goes by name alone; an owner picks the xml or the value side of the
  // table itself.
  static const std::map<std::string, Owner, std::less<>> table = {
      {"errorxml", [](const std::string&, const Table& t) { GameConfig::getInstance().setErrorXml(t.xml); }},
      {"bsxml", [](const std::string&, const Table& t) { CardProxy::getInstance().setCardList(t.xml); }},
      {"zbxml", [](const std::string&, const Table& t) { EquipProxy::getInstance().setCardList(t.xml); }},
      {"skillxml", [](const std::string&, const Table& t) { SkillProxy::getInstance().setSkillList(t.xml); }},
      {"imagexml", [](const std::string&, const Table& t) { GameConfig::getInstance().setImgXml(t.xml); }},
      {"setting", keep},
      {"mapxml", keep},
      {"pointxml", keep},
      {"configxml", [](const std::string&, const Table& t) { GameConfig::getInstance().setSystem(t.xml); }},
      {"numxml", [](const std::string&, const Table& t) { GameConfig::getInstance().setUserConfigXml(t.xml); }},
      {"monsterxml", [](const std::string&, const Table& t) { MonsterProxy::getInstance().setMonsterList(t.xml); }},
      {"monsterGroupxml",
       [](const std::string&, const Table& t) { MonsterProxy::getInstance().setMonsterTeamList(t.xml); }},
      {"actionEffect", [](const std::string&, const Table& t) { ActionEffectProxy::getInstance().setEffectList(t.xml); }},
      {"pvpArenaxml", [](const std::string&, const Table& t) { GameConfig::getInstance().setPVPArenafBgXml(t.xml); }},
      {"defaultAtk",
       [](const std::string&, const Table& t) {
         // Only the "skill" member is the default attack; without it nothing is set.
         if (!t.value) return;
         // findKey gives a pointer into t.value, so the member is read only while the table is
         // alive.
         if (const json* skill = engine::findKey(*t.value, "skill")) SkillProxy::getInstance().setDefaultAtkSkill(*skill);
       }},
      {"goodsxml", keep},
      {"payxml", keep},
      {"payWelfarexml", keep},
      {"achievementxml", keep},
      {"helpxml", keep},
      {"loginAwardxml", keep},
      {"propxml", [](const std::string&, const Table& t) { ItemProxy::getInstance().setItemList(t.xml); }},
      {"quack", keep},
      {"instancexml", keep},
      {"expressGoodsxml", keep},
      {"plotDialogueXml", keep},
      {"tutorial", [](const std::string&, const Table& t) { GameConfig::getInstance().setTutorialConfig(t.xml); }},
      {"fightFinishMessagexml",
       [](const std::string&, const Table& t) { GameConfig::getInstance().setFightFinishConfig(t.xml); }},
      // The activity screens and the login reward both read it; neither is built yet.
      {"awardActivexml", keep},
      {"levelConfigxml", [](const std::string&, const Table& t) { GameConfig::getInstance().setLevelConfig(t.xml); }},
      {"getNameLibJson", keep},
      {"tollgateLevelxml", keep},
      {"payVipxml",
       [](const std::string& name, const Table& t) {
         GameConfig::getInstance().setPayVipXml(t.xml);
         keep(name, t);  // for the VIP screens
       }},
      {"rankAwardxml", keep},
      {"pontAwardxml", keep},
  };
  return table;
}

std::optional<std::string> versionText(const json& object, std::string_view key) {
  const json* v = engine::findKey(object, key);
  // Only a string or a number counts as a version. A missing key, null, a boolean, a list or an
  // object gives nullopt, which isNewer treats as not newer.
  if (!v || v->is_null() || !(v->is_string() || v->is_number())) return std::nullopt;
  return engine::asString(*v);
}

// Overload for an entry's own version, which is present even when its text is empty: "" has the
// number 0, so a version with a positive number is newer than it.
std::optional<std::string> versionText(const std::string& text) { return text; }

// A stored table file that must not be used: deleted, so the shipped copy is read instead.
void deleteStored(const std::string& path) {
  // useCachedCopies also passes paths taken from the table list, which may name files elsewhere;
  // the prefix test keeps the deletion inside the "config" folder.
  if (path.rfind(std::string(kTablesFolder) + "/", 0) != 0) return;
  engine::FileSystem& fs = engine::FileSystem::getInstance();
  if (!fs.existsStorage(path)) return;
  std::fprintf(stderr, "[tables] the stored %s is not newer than the shipped one; deleted\n", path.c_str());
  fs.removeStorage(path);
}

// A sevPath "cards" of type "xml" gives "config/cards.xml". This has to agree with the place where
// the store writes a download, or the copy is not found at the next start.
std::string storedPath(const ConfigXMLController::Entry& e) {
  return std::string(kTablesFolder) + "/" + e.sevPath + "." + e.type;
}

// The txt and json tables whose owners read a JSON object.
bool readsObject(const std::string& name) {
  // A name in this list makes wholeTableFault refuse other kinds of JSON for it. An entry of type
  // "xml" never gets this far, whatever its name.
  return name == "defaultAtk" || name == "quack" || name == "awardActivexml" || name == "getNameLibJson";
}

// The root element's name of the shipped file; "" when there is no shipped file to go by.
std::string shippedRoot(const ConfigXMLController::Entry& e) {
  const auto bytes = engine::FileSystem::getInstance().readApp(e.shippedPath);
  if (!bytes) return "";
  const engine::XmlDocument doc = engine::XmlDocument::parse(*bytes);
  // An empty name switches off the root comparison in wholeTableFault, so a missing or malformed
  // shipped file does not cause a good download to be refused.
  return doc.ok() ? doc.root().name() : "";
}

}  // namespace

ConfigXMLController& ConfigXMLController::getInstance() {
  static ConfigXMLController instance;
  return instance;
}

ConfigXMLController::ConfigXMLController() {
  // Tables are read whole within the queue step; the asset stage switches this off again for the
  // pictures of the start-up queue.
  GameConfig::getInstance().assetManager().isFile = true;
}

void ConfigXMLController::setComplete(ProgressFun downloadProgress, ProgressFun loadProgress) {
  downloadProgress_ = std::move(downloadProgress);
  loadProgress_ = std::move(loadProgress);
}

// Each step multiplies the sum by 1000 and adds the next piece: "1.2.3" goes 1, 1002, 1002003. The
// weight of the first piece depends on how many follow, so two versions compare by their leading
// pieces only when they have equally many: "2.0" is 2000, below "1.0.0" at 1000000. Pieces should
// also stay below 1000, since "1.1000" and "2.0" both give 2000.
std::int32_t ConfigXMLController::versionNumber(const std::string& text) {
  std::uint32_t sum = 0;
  std::size_t begin = 0;
  while (true) {
    const std::size_t dot = text.find('.', begin);
    const std::string_view piece = std::string_view(text).substr(begin, dot == std::string::npos ? std::string::npos : dot - begin);
    std::uint32_t value = 0;
    bool negative = false;
    std::size_t i = 0;
    if (!piece.empty() && (piece[0] == '-' || piece[0] == '+')) {
      negative = piece[0] == '-';
      i = 1;
    }
    // False for an empty piece and for a sign alone, which then count as 0: "1..2" goes 1, 1000,
    // 1000002.
    bool number = i < piece.size();
    for (; i < piece.size(); ++i) {
      if (piece[i] < '0' || piece[i] > '9') {
        number = false;
        break;
      }
      value = value * 10u + static_cast<std::uint32_t>(piece[i] - '0');
    }
    if (!number) value = 0;
    if (negative) value = 0u - value;
    // Unsigned arithmetic wraps as the signed 32-bit sum does, without undefined overflow.
    sum = sum * 1000u + value;
    if (dot == std::string::npos) break;
    begin = dot + 1;
  }
  return static_cast<std::int32_t>(sum);
}

bool ConfigXMLController::isNewer(const std::optional<std::string>& a, const std::optional<std::string>& b) {
  // Strictly greater: with equal versions the shipped file wins over a stored copy, and a table is
  // not downloaded again.
  return a && b && versionNumber(*a) > versionNumber(*b);
}

bool ConfigXMLController::hasOwner(const std::string& name) { return owners().count(name) > 0; }

// Judges both sources of outside bytes: downloads before the store keeps them, through the check
// given in versionsArrived, and stored copies before useCachedCopies adopts them. The text
// returned goes into the log.
std::string ConfigXMLController::wholeTableFault(const Entry& entry, std::string_view bytes) {
  if (entry.type == "xml") {
    const engine::XmlDocument doc = engine::XmlDocument::parse(bytes);
    if (!doc.ok()) return "not well-formed XML: " + doc.error();
    // The parser takes several top-level elements; a whole table has one.
    int roots = 0;
    for (const pugi::xml_node& node : doc.document().children())
      if (node.type() == pugi::node_element) ++roots;
    if (roots != 1) return "not one root element but " + std::to_string(roots);
    // The shipped file serves as the model, so the expected root needs no list of its own here and
    // follows the package.
    const std::string expected = shippedRoot(entry);
    const std::string root = doc.root().name();
    if (!expected.empty() && root != expected) return "the root element is <" + root + ">, not <" + expected + ">";
    return "";
  }
  if (entry.type == "txt" || entry.type == "json") {
    std::string error;
    const auto value = engine::parseJson(bytes, error);
    if (!value) return "not JSON: " + error;
    if (readsObject(entry.name) && !value->is_object()) return "not a JSON object";
    return "";
  }
  // Other types are not judged here; initConfig logs them as unknown and hands their owner
  // nothing.
  return "";
}

void ConfigXMLController::assignConfigFun(const std::string& name, const TableKeeper::Table& table) {
  auto it = owners().find(name);
  if (it == owners().end()) return;
  it->second(name, table);
}

void ConfigXMLController::start(const json& entries) {
  // Stays true until queueLocalTables runs. When the server names a newer package, versionsArrived
  // is never called and the flag remains set.
  running_ = true;
  entries_.clear();
  localPaths_.clear();
  downloads_.clear();
  pending_.clear();
  if (!entries.is_array()) std::fprintf(stderr, "[tables] the table list is not a list; no table is loaded\n");
  // The conditional yields a temporary, which the range-for keeps alive for the whole loop.
  // Anything but a list gives an empty one, so the stage still runs to its end with no tables.
  for (const json& e : entries.is_array() ? entries : json::array()) {
    if (!e.is_object()) {
      std::fprintf(stderr, "[tables] skipped a table entry that is not an object\n");
      continue;
    }
    const std::string path = engine::readString(e, "path");
    // The path goes in twice: the first may later be turned to a stored copy, the last,
    // shippedPath, keeps naming the packaged file for the root comparison.
    entries_.push_back({engine::readString(e, "name"), engine::readString(e, "type"), path,
                        engine::readString(e, "sevPath"), engine::readString(e, "version"), path});
  }
  // Read before the request, because versionsArrived relies on it. The part used is the object
  // "data", which maps each sevPath to the version of its stored copy.
  localVersions_ = AnalyzeJson::getInstance().getObject(VERSION_FILE);
  Payload data;
  data.with("version", GameConfig::getInstance().mainVersion);
  // Wrapped as CompleteFun, the same function type that ChangeController::start asks the payload
  // for.
  data.withAny("completeFun", ChangeController::CompleteFun([this](const json& urlArr) { versionsArrived(urlArr); }));
  ChangeController::getInstance().start(data);
}

void ConfigXMLController::useCachedCopies() {
  const json& cached = engine::readObject(localVersions_, "data");
  // hasKey is tested first because operator[] on a missing key would insert a null "data" into the
  // record.
  const bool haveRecord = engine::hasKey(localVersions_, "data") && localVersions_["data"].is_object();
  engine::FileSystem& fs = engine::FileSystem::getInstance();
  // Taken before the loop, since setAside erases from the record; a different size afterwards
  // means the version file has to be written again.
  const std::size_t recorded = haveRecord ? cached.size() : 0;
  for (Entry& e : entries_) {
    if (e.sevPath.empty()) {
      // Never updated, so never read from storage.
      deleteStored(e.path);
      continue;
    }
    const std::string stored = storedPath(e);
    const auto version = versionText(cached, e.sevPath);
    // With "1.0.2" shipped and "1.0.3" recorded, 1000003 > 1000002 and the copy is kept. Once a
    // package ships "1.0.3" itself, the copy is no longer newer and the else branch deletes it.
    if (haveRecord && isNewer(version, versionText(e.version)) && fs.existsStorage(stored)) {
      // A copy an earlier build stored without checking it, or one damaged on the disk.
      if (std::string fault = wholeTableFault(e, fs.readStorage(stored).value_or("")); !fault.empty()) {
        // The entry keeps its shipped version and path, so versionsArrived compares the server
        // with the shipped version and can fetch the table anew in this same start.
        setAside(e, stored, fault);
        continue;
      }
      // From here on the entry stands for the stored copy: the server's version is compared with
      // this one, and localPaths_ receives the stored path.
      e.version = *version;
      e.path = stored;
    } else {
      deleteStored(stored);
      // The listed path may itself lie in the tables folder; when it equals the stored path, it
      // has just been dealt with.
      if (e.path != stored) deleteStored(e.path);
    }
  }
  if (haveRecord && localVersions_["data"].size() != recorded &&
      !AnalyzeJson::getInstance().writeObject(localVersions_, VERSION_FILE))
    std::fprintf(stderr, "[tables] %s could not be written\n", VERSION_FILE);
}

void ConfigXMLController::setAside(const Entry& e, const std::string& stored, const std::string& fault) {
  std::fprintf(stderr, "[tables] the stored %s is not a whole table (%s); set aside as %s%s, the shipped one is used\n",
               stored.c_str(), fault.c_str(), stored.c_str(), kSetAsideSuffix);
  engine::FileSystem& fs = engine::FileSystem::getInstance();
  // When the file cannot be renamed it is removed instead, so that the next start does not find it
  // under its usable name.
  if (!fs.renameStorage(stored, stored + kSetAsideSuffix)) fs.removeStorage(stored);
  // Its version goes with it, so the record names only copies that are there to use.
  localVersions_["data"].erase(e.sevPath);
}

void ConfigXMLController::versionsArrived(const json& urlArr) {
  // Has to come first: it raises entry versions to those of the stored copies. Compared with the
  // shipped versions, tables already stored would be downloaded again.
  useCachedCopies();
  const std::string& base = GameConfig::getInstance().apiMainPath;
  std::vector<GameAssetManager::DownloadEntry> list;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const Entry& e = entries_[i];
    if (!e.sevPath.empty() && urlArr.is_object() && isNewer(versionText(urlArr, e.sevPath), versionText(e.version))) {
      const std::string url = base + e.sevPath;
      // The entry is captured by value, so the check holds its own copy and does not depend on
      // entries_ while the downloads run.
      list.push_back({url, e.type, [e](std::string_view bytes) {
                        const std::string fault = wholeTableFault(e, bytes);
                        if (!fault.empty())
                          std::fprintf(stderr, "[tables] the download of %s is not a whole table: %s\n", e.name.c_str(),
                                       fault.c_str());
                        return fault.empty();
                      }});
      // downloads_ remains readable after the run, while pending_ exists to match the report with
      // the entries and is cleared by queueLocalTables.
      downloads_.push_back(url);
      pending_.emplace_back(url, i);
    } else {
      localPaths_.push_back(e.path);
    }
  }
  if (list.empty()) {
    queueLocalTables();
    return;
  }
  BasisAssetsManager& store = GameConfig::getInstance().assetManager();
  store.setUrlLoader(std::make_shared<HttpBytesLoader>());
  store.setPath(std::move(list));
  // urlArr is copied into the callback, because the reference belongs to the reply and may be gone
  // when the downloads end.
  store.startLoad(kTablesFolder, downloadProgress_, [this, urlArr](const GameAssetManager::DownloadReport& report) {
    downloadsEnded(report.written, urlArr);
  });
}

void ConfigXMLController::downloadsEnded(const std::vector<std::string>& written, const json& urlArr) {
  // The network side is needed for the table download only.
  GameConfig::getInstance().assetManager().setUrlLoader(nullptr);
  // Changes go into a copy that replaces the record only if a table was written; a run in which
  // each download fails leaves the version file untouched.
  json data = engine::readObject(localVersions_, "data");
  bool recorded = false;
  for (const auto& [url, index] : pending_) {
    const Entry& e = entries_[index];
    if (std::find(written.begin(), written.end(), url) != written.end()) {
      // The dereference holds because an entry enters pending_ only after isNewer found this same
      // version present in urlArr.
      data[e.sevPath] = *versionText(urlArr, e.sevPath);
      recorded = true;
    } else {
      std::fprintf(stderr, "[tables] %s was not downloaded; its local copy is used\n", e.name.c_str());
      // The recorded version is left as it was, so it still describes the older copy that is
      // queued here.
      localPaths_.push_back(e.path);
    }
  }
  if (recorded) {
    localVersions_["data"] = std::move(data);
    if (!AnalyzeJson::getInstance().writeObject(localVersions_, VERSION_FILE))
      std::fprintf(stderr, "[tables] %s could not be written\n", VERSION_FILE);
  }
  queueLocalTables();
}

void ConfigXMLController::queueLocalTables() {
  pending_.clear();
  BasisAssetsManager& store = GameConfig::getInstance().assetManager();
  // Plain enqueue: each start queues its tables once anyway, while the store's list of unique
  // paths lasts the whole process.
  for (const std::string& path : localPaths_) store.enqueue(std::string_view(path));
  // Cleared before the event goes out, so listeners already see the stage as ended.
  running_ = false;
  GameEvent complete(GameEvent::COMPLETE, {}, false);
  dispatchEvent(complete);
}

void ConfigXMLController::initConfig() {
  BasisAssetsManager& store = GameConfig::getInstance().assetManager();
  for (const Entry& e : entries_) {
    TableKeeper::Table table;
    if (e.type == "xml") {
      if (auto doc = store.getXml(e.name)) table.xml = std::move(doc);
    } else if (e.type == "txt" || e.type == "json") {
      table.value = store.getJson(e.name);
    } else {
      std::fprintf(stderr, "[tables] %s has the unknown type \"%s\"\n", e.name.c_str(), e.type.c_str());
    }
    // An owner is called only with a parsed table. The branches below tell bytes that arrived but
    // did not parse from bytes that never arrived.
    if (table.xml || table.value) {
      assignConfigFun(e.name, table);
    } else if (store.hasXml(e.name) || store.hasJson(e.name)) {
      std::fprintf(stderr, "[tables] %s does not parse; its owner gets nothing\n", e.name.c_str());
    } else {
      std::fprintf(stderr, "[tables] %s was not loaded; its owner gets nothing\n", e.name.c_str());
    }
    // Runs for failed entries as well. A second initConfig() therefore needs the tables loaded
    // into the store again.
    store.disposeXmlOrJson(e.name);
  }
}

}  // namespace dorvane
