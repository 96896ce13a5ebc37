/*
 * Keeps the client's settings and XML tables and answers lookups by finding the row in the stored
 * document on each call. A setter replaces its whole table; a lookup in a table that is absent or
 * did not parse gives an empty result or 0. setSystemSever works differently: it copies one row
 * into a record, so it has to run after setSystem and again whenever that table changes. The scale
 * rules are computed from the design and full stage sizes at each call, so they follow a change of
 * size at once.
 */
#include "application/GameConfig.h"

#include <cstdio>
#include <string_view>

#include "application/model/TollgateProxy.h"
#include "application/utils/asset/BasisAssetsManager.h"
#include "engine/data/Json.h"
#include "engine/data/Xml.h"
#include "engine/io/FileSystem.h"

#ifndef DORVANE_CHANNEL
// A build that defines no channel gets 0, which becomes the starting loginType.
#define DORVANE_CHANNEL 0
#endif

namespace dorvane {

namespace {

using json = nlohmann::json;

// An address as scheme://host[:port]/path, http or https, with a port in 1 to 65535.
bool isUsableAddress(std::string_view url) {
  std::string_view rest;
  if (url.substr(0, 7) == "http://") rest = url.substr(7);
  else if (url.substr(0, 8) == "https://") rest = url.substr(8);
  else return false;
  // Without a path, query or fragment this is npos, and substr then takes all that remains.
  const auto end = rest.find_first_of("/?#");
  std::string_view authority = rest.substr(0, end);
  if (authority.empty() || authority.find('@') != std::string_view::npos) return false;
  if (authority.find_first_of(" \t\r\n") != std::string_view::npos) return false;
  std::string_view host = authority;
  // A bracketed host contains colons of its own, so it is cut at the bracket instead: [::1]:8080
  // gives the host [::1] and leaves :8080.
  if (authority.front() == '[') {
    const auto close = authority.find(']');
    if (close == std::string_view::npos) return false;
    host = authority.substr(0, close + 1);
    authority = authority.substr(close + 1);
    if (!authority.empty() && authority.front() != ':') return false;
  } else if (const auto colon = authority.rfind(':'); colon != std::string_view::npos) {
    host = authority.substr(0, colon);
    // From here authority holds only the colon and the port, or nothing when no port was written.
    authority = authority.substr(colon);
  } else {
    authority = {};
  }
  if (host.empty()) return false;
  if (!authority.empty()) {
    const std::string_view port = authority.substr(1);
    // A colon with nothing after it is refused. At most five digits also keeps value below 100000,
    // so the sum cannot overflow before the range check.
    if (port.empty() || port.size() > 5) return false;
    long value = 0;
    for (char c : port) {
      if (c < '0' || c > '9') return false;
      value = value * 10 + (c - '0');
    }
    if (value < 1 || value > 65535) return false;
  }
  return true;
}

// The attributes of a table row as a plain object, for the copy rule of a record.
json attributesOf(pugi::xml_node row) {
  json obj = json::object();
  // Values go in as text, so a number in the row arrives as a string such as "5". A repeated
  // attribute name keeps its last value.
  for (pugi::xml_attribute a : row.attributes()) obj[a.name()] = a.value();
  return obj;
}

pugi::xml_node findRow(const GameConfig::XmlPtr& xml, std::string_view element, std::string_view attr,
                       long long key) {
  // An empty node tests false, so callers need one check for both a missing table and a missing
  // row.
  if (!xml || !xml->ok()) return {};
  return engine::findByAttr(xml->document(), element, attr, static_cast<std::int64_t>(key));
}

// The attribute text as an integer with the fraction dropped; absent or unreadable gives 0.
int wholeAttr(pugi::xml_node row, const char* name) {
  return FieldTableBase::toInt32(json(engine::attrString(row, name)));
}

}  // namespace

GameConfig& GameConfig::getInstance() {
  static GameConfig instance;
  return instance;
}

// initSystemInfo starts as a real record, so it is not null before the first successful
// setSystemSever.
GameConfig::GameConfig()
    : loginType(DORVANE_CHANNEL),
      initUserInfo(UserObject::makePlayerRecord()),
      initSystemInfo(std::make_shared<SystemObject>()),
      assetManager_(std::make_unique<BasisAssetsManager>()) {}

// Defined here because deleting through the unique_ptr needs the complete BasisAssetsManager type,
// which this file includes.
GameConfig::~GameConfig() = default;

// Each failure only logs and returns, leaving the earlier values in force. The two settings are
// taken independently, so a refused address does not undo the key.
void GameConfig::loadClientSettings() {
  auto text = engine::FileSystem::getInstance().readApp("config/client.json");
  if (!text) {
    std::fprintf(stderr, "[config] config/client.json is missing; the signing key stays unset\n");
    return;
  }
  auto settings = engine::parseJson(*text);
  if (!settings || !settings->is_object()) {
    std::fprintf(stderr, "[config] config/client.json is not a JSON object; it is ignored\n");
    return;
  }
  const std::string key = engine::readString(*settings, "clientKey");
  if (!key.empty()) CLIENT_KEY = key;
  const std::string url = engine::readString(*settings, "versionUrl");
  // An empty address keeps the default silently; only a filled but unusable one is reported.
  if (isUsableAddress(url)) versionUrl = url;
  else if (!url.empty()) std::fprintf(stderr, "[config] versionUrl in config/client.json does not parse; kept the default\n");
}

// --- scale rules

// A size of 0 or less (a broken start-up configuration) scales by 1 rather than to infinity.
double GameConfig::widthFactor() const {
  if (stageWidth <= 0 || stageFullWidth <= 0) return 1.0;
  // The growth relative to the design width, plus one: a design width of 800 on a full width of
  // 1200 gives 400 / 800 + 1 = 1.5.
  return static_cast<double>(stageFullWidth - stageWidth) / stageWidth + 1.0;
}

double GameConfig::heightFactor() const {
  if (stageHeight <= 0 || stageFullHeight <= 0) return 1.0;
  return static_cast<double>(stageFullHeight - stageHeight) / stageHeight + 1.0;
}

double GameConfig::coverFactor() const {
  const double sx = widthFactor(), sy = heightFactor();
  // The larger factor makes a picture fill both directions, with the excess running over the
  // edges. A design of 800x600 on 1200x600 has factors 1.5 and 1, so it scales by 1.5.
  return sy >= sx ? sy : sx;
}

double GameConfig::coverX() const { return (stageFullWidth - stageWidth * coverFactor()) / 2.0; }

// Centres the scaled picture, so the offset is negative where it overflows: at 1.5 a design height
// of 600 becomes 900, and on a full height of 600 that gives -150.
double GameConfig::coverY() const { return (stageFullHeight - stageHeight * coverFactor()) / 2.0; }

double GameConfig::gameAreaFactor() const {
  const double sx = widthFactor(), sy = heightFactor();
  if (stageHeight <= 0 || stageFullHeight <= 0) return sx;
  // With positive sizes, a proportionally wider screen has sx at least as large as sy and takes
  // the larger, while a narrower one takes the smaller, so the result follows the width. For an
  // 800x600 design, 1200x600 gives 1.5 and 800x900 gives 1, although sy is 1.5 there.
  const bool wider = static_cast<double>(stageFullWidth) / stageFullHeight >= static_cast<double>(stageWidth) / stageHeight;
  return wider ? (sx > sy ? sx : sy) : (sx < sy ? sx : sy);
}

// --- interface paths

void GameConfig::setHttpInterface(json table) { httpInterface_ = std::move(table); }

std::optional<std::string> GameConfig::getHttpInterface(const std::string& name) const {
  const json* v = engine::findKey(httpInterface_, name);
  // A name stored with a JSON null counts as absent, not as an empty path.
  if (!v || v->is_null()) return std::nullopt;
  return engine::asString(*v);
}

void GameConfig::setSocketInterface(json table) { socketInterface_ = std::move(table); }

// --- tables

void GameConfig::setErrorXml(XmlPtr xml) { errorXml_ = std::move(xml); }

std::optional<ErrorObject> GameConfig::getErrorObj(int eid) const {
  pugi::xml_node row = findRow(errorXml_, "error", "eid", eid);
  if (!row) return std::nullopt;
  ErrorObject e;
  e.eid = eid;
  e.msg = engine::attrString(row, "message");
  return e;
}

void GameConfig::setImgXml(XmlPtr xml) { imgXml_ = std::move(xml); }

std::optional<json> GameConfig::getImgObj(long long id) const {
  pugi::xml_node row = findRow(imgXml_, "image", "imageId", id);
  if (!row) return std::nullopt;
  // The id is read back from the row as an int, not copied from the wider argument.
  return json{{"id", wholeAttr(row, "imageId")},
              {"name", engine::attrString(row, "imageName")},
              {"url", engine::attrString(row, "imagePath")}};
}

void GameConfig::setSystem(XmlPtr xml) { systemXml_ = std::move(xml); }

bool GameConfig::setSystemSever(int serverId) {
  pugi::xml_node row = findRow(systemXml_, "config", "configId", serverId);
  // An unknown server leaves the current record in place, so the caller has to look at the result.
  if (!row) return false;
  // A new record each time, so no value of an earlier server survives the change.
  auto rules = std::make_shared<SystemObject>();
  auto whole = [&](const char* name, int& field) { field = wholeAttr(row, name); };
  auto text = [&](const char* name, std::string& field) { field = engine::attrString(row, name); };
  // The table holds these rates in hundredths: 150 gives 1.5, and 12.7 loses its fraction first
  // and gives 0.12.
  auto hundredth = [&](const char* name, double& field) { field = wholeAttr(row, name) / 100.0; };
  auto real = [&](const char* name, double& field) { field = FieldTableBase::toReal(json(engine::attrString(row, name))); };
  whole("configId", rules->configId);
  whole("expRate", rules->expRate);
  whole("userLevelMax", rules->userLevelMax);
  whole("cardsMax", rules->cardsMax);
  whole("teamMax", rules->teamMax);
  whole("expendVitBase", rules->expendVitBase);
  whole("expendVitPoint", rules->expendVitPoint);
  whole("vitTime", rules->vitTime);
  whole("vitAdd", rules->vitAdd);
  whole("vitBuy", rules->vitBuy);
  whole("vitBuyAdd", rules->vitBuyAdd);
  text("rankExp", rules->rankExp);
  whole("coinExpRate", rules->coinExpRate);
  hundredth("upgradeExpRate", rules->upgradeExpRate);
  hundredth("sellCoinRate", rules->sellCoinRate);
  hundredth("fightMoneyRate", rules->fightMoneyRate);
  whole("fightMoneyBase", rules->fightMoneyBase);
  whole("rankMatchNumMoneyRate", rules->rankMatchNumMoneyRate);
  whole("rankClearCDCost", rules->rankClearCDCost);
  text("cardHeapNum", rules->cardHeapNum);
  text("cardFightNum", rules->cardFightNum);
  text("tutorialLevelCard", rules->tutorialLevelCard);
  text("noticeUrl", rules->noticeUrl);
  whole("autoFightState", rules->autoFightState);
  whole("autoFightRank", rules->autoFightRank);
  real("storeGoodsStartDateLong", rules->storeGoodsStartDateLong);
  real("storeGoodsEndDateLong", rules->storeGoodsEndDateLong);
  text("fundConfig", rules->fundConfig);
  real("storeEquStartDateLong", rules->storeEquStartDateLong);
  real("storeEquEndDateLong", rules->storeEquEndDateLong);
  // Swapped in only when filled. Code still holding the earlier pointer goes on seeing the earlier
  // server's values.
  initSystemInfo = std::move(rules);
  return true;
}

void GameConfig::setUserConfigXml(XmlPtr xml) {
  // Copied here and moved on the next line, so both owners share one document; in the other order
  // this field would get an empty pointer.
  userConfigXml_ = xml;
  TollgateProxy::getInstance().setTollgateSaoDang(std::move(xml));
}

std::shared_ptr<UserConfigObject> GameConfig::getUserConfigObj(int level) const {
  pugi::xml_node row = findRow(userConfigXml_, "user", "sysIndex", level);
  if (!row) return nullptr;
  // Built anew on each call, so changes to the returned record do not reach the table.
  return std::make_shared<UserConfigObject>(attributesOf(row));
}

int GameConfig::getCardSlot(int level) const {
  pugi::xml_node row = findRow(userConfigXml_, "user", "sysIndex", level);
  return row ? wholeAttr(row, "cardSlot") : 0;
}

// Finds the lowest level whose cardSlot reaches the wanted slot. If levels 1 to 3 have 3, 3 and 4
// slots, slot 4 gives level 3; slot 9 also gives 3, because the last level found stands in when
// none is enough.
int GameConfig::getLevelSlot(int slot) const {
  if (slot <= 0 || !userConfigXml_ || !userConfigXml_->ok()) return 0;
  // The row count limits the levels tried, so the table should number them from 1 without gaps:
  // rows 1, 2 and 5 would be searched only up to 3.
  const auto rows = engine::descendants(userConfigXml_->document(), "user").size();
  int lastLevel = 0;
  for (std::size_t level = 1; level <= rows; ++level) {
    pugi::xml_node row = findRow(userConfigXml_, "user", "sysIndex", static_cast<long long>(level));
    if (!row) continue;
    lastLevel = static_cast<int>(level);
    if (wholeAttr(row, "cardSlot") >= slot) break;
  }
  return lastLevel;
}

void GameConfig::setPVPArenafBgXml(XmlPtr xml) { pvpArenaXml_ = std::move(xml); }

std::shared_ptr<PVPArenafBgObject> GameConfig::getPVPArenafBgObj(long long id) const {
  pugi::xml_node row = findRow(pvpArenaXml_, "PvpArena", "arenaId", id);
  if (!row) return nullptr;
  return std::make_shared<PVPArenafBgObject>(attributesOf(row));
}

void GameConfig::setTutorialConfig(XmlPtr xml) { tutorialXml_ = std::move(xml); }

int GameConfig::getTXmlListLenght() const {
  if (!tutorialXml_ || !tutorialXml_->ok()) return 0;
  return static_cast<int>(engine::descendants(tutorialXml_->document(), "tutorial").size());
}

// The node points into the stored document and does not keep it alive, so do not hold it across a
// setTutorialConfig call.
pugi::xml_node GameConfig::getTutorialConfig(int id) const { return findRow(tutorialXml_, "tutorial", "id", id); }

void GameConfig::setFightFinishConfig(XmlPtr xml) { fightFinishXml_ = std::move(xml); }

std::optional<json> GameConfig::getFightFinishConfig(int id) const {
  pugi::xml_node row = findRow(fightFinishXml_, "finishMessage", "finishId", id);
  if (!row) return std::nullopt;
  return json{{"finishId", id}, {"zhMessage", engine::attrString(row, "zhMessage")}};
}

void GameConfig::setLevelConfig(XmlPtr xml) { levelConfigXml_ = std::move(xml); }

// As with the tutorial rows, the node is usable only while its document lives.
pugi::xml_node GameConfig::getLevelConfig(int level) const { return findRow(levelConfigXml_, "levelConfig", "levelId", level); }

void GameConfig::setPayVipXml(XmlPtr xml) {
  payVipXml_ = std::move(xml);
  // Counted when the table is set, and back to 0 for a null or unparsed one, so the field never
  // describes an earlier table.
  payVipXmllength = (payVipXml_ && payVipXml_->ok())
                        ? static_cast<int>(engine::descendants(payVipXml_->document(), "payVip").size())
                        : 0;
}

std::shared_ptr<VipObject> GameConfig::getPayVipObj(int level) const {
  pugi::xml_node row = findRow(payVipXml_, "payVip", "vipLevel", level);
  // A level without a row gives null, not a default record, so callers must check.
  if (!row) return nullptr;
  return std::make_shared<VipObject>(attributesOf(row));
}

}  // namespace dorvane
