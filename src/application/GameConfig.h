#pragma once
// The process-wide configuration: build switches, versions, the design and device sizes, server
// addresses, the state of the current login, local file paths, settings, the shared asset store,
// the per-server rules, the interface path table and the game tables the configuration answers
// lookups from. The start-up pipeline fills it; everything else reads it.
//
// The values the game reads without an instance live on the one instance here; there is exactly
// one, reached through getInstance().

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "application/vo/object/PVPArenafBgObject.h"
#include "application/vo/object/SystemObject.h"
#include "application/vo/object/UserConfigObject.h"
#include "application/vo/object/UserObject.h"
#include "application/vo/object/VipObject.h"
#include "application/vo/object/error/ErrorObject.h"
#include "engine/data/XmlDocument.h"

namespace engine {
class Application;
}

namespace dorvane {

class ApplicationMediator;
class BasisAssetsManager;

class GameConfig {
 public:
  using json = nlohmann::json;
  using XmlPtr = std::shared_ptr<const engine::XmlDocument>;

  static GameConfig& getInstance();
  GameConfig(const GameConfig&) = delete;
  GameConfig& operator=(const GameConfig&) = delete;
  ~GameConfig();

  // Reads the build's settings file "config/client.json" of the application directory: the
  // client signing key and the address of the remote version list. A missing or unreadable file,
  // or an address that does not parse, keeps the value held. The key is never written anywhere.
  void loadClientSettings();

  // --- build values, versions, sizes, addresses
  int accId = 0;
  std::string mainVersion = "1.0.0";
  std::string configVersion = "0001";
  int stageWidth = 768;
  int stageHeight = 1024;
  int stageFullWidth = 768;
  int stageFullHeight = 1024;
  bool isOpen = false;
  bool isMove = false;
  bool isCloseTutorial = false;
  bool isOpenAutoFight = false;
  bool loadFight = false;
  std::function<void()> loadFightErrorFun;
  bool isDebug = false;
  std::string languageVersion = "zh";
  // The build's channel (CMake DORVANE_CHANNEL).
  int loginType;
  // Appended to a request's key fields before the MD5 request key is taken. Read from the
  // settings file; never logged or shown.
  std::string CLIENT_KEY;
  std::string apiMainPath = "http://127.0.0.1:18080/";
  // Empty while unset: the channel-verify requests then use apiMainPath.
  std::string apiLoginPath;
  std::string noticeUrl = "http://127.0.0.1:18080/notice.html";
  std::string versionUrl = "http://127.0.0.1:18080/versionList";
  std::string staticConfigPath = "config/";
  std::string socketHost = "127.0.0.1";
  std::string socketPort = "8080";
  int teamMaxNum = 20;
  int movieNum = 20;
  // Pictures are png; no compressed texture files are built.
  std::string resType = ".png";

  // --- state of the run
  // The GPU display list; set by the entry object, cleared when it goes.
  engine::Application* displayEngine = nullptr;
  // The layer stack root, set when it is built.
  std::weak_ptr<ApplicationMediator> appView;
  // 1 on iOS, 2 on every other system.
  int system = 0;
  std::string tid;
  bool isStartGame = false;
  int areaid = 0;
  bool codeTrue = false;
  std::string loginPath = "bin/config/loginData.json";
  std::string path = "bin/config/userData.json";
  std::string musicPath = "bin/config/musicData.json";
  std::string xmlPath = "config";
  bool isShakeScreen = true;
  bool isPataShowTips = true;
  bool isRequestServer = false;
  bool isLoadEnd = false;
  int payVipXmllength = 0;
  json musicUrl = {{"bg_music", "res/sound/bg_music.mp3"},
                   {"button_music", "res/sound/button_music.mp3"},
                   {"fight_music", "res/sound/fight_music.mp3"}};
  json initActivity = json::object();
  std::shared_ptr<UserObject> initUserInfo;
  std::shared_ptr<SystemObject> initSystemInfo;

  // The shared asset store, created with the configuration.
  BasisAssetsManager& assetManager() { return *assetManager_; }

  // --- scale rules, computed from the design and device sizes each time they are asked
  double widthFactor() const;
  double heightFactor() const;
  // The larger of the two: a design-size picture under it covers the whole screen, centred.
  double coverFactor() const;
  double coverX() const;
  double coverY() const;
  // The factor of the game area (stageWidth × g by stageHeight × g).
  double gameAreaFactor() const;

  // --- interface paths
  void setHttpInterface(json table);
  // The request path of an interface, or nothing.
  std::optional<std::string> getHttpInterface(const std::string& name) const;
  void setSocketInterface(json table);

  // --- tables and lookups. Keys are compared as text with the decimal text of the number asked
  // for, and the first row in document order wins: an attribute "05" does not match 5. A lookup
  // before its table is handed over, or for a key without a row, gives nothing.
  void setErrorXml(XmlPtr xml);
  std::optional<ErrorObject> getErrorObj(int eid) const;

  void setImgXml(XmlPtr xml);
  // {id, name, url} of the image row.
  std::optional<json> getImgObj(long long id) const;

  void setSystem(XmlPtr xml);
  // Replaces initSystemInfo by a new record from the server's row; without a table or a row the
  // current record stays. True when it was replaced.
  bool setSystemSever(int serverId);

  // Keeps the per-level table and hands it to the stage proxy for its sweep card list.
  void setUserConfigXml(XmlPtr xml);
  std::shared_ptr<UserConfigObject> getUserConfigObj(int level) const;
  int getCardSlot(int level) const;
  // The first player level whose card slots reach `slot`; the last level read when none does;
  // 0 for a slot of 0 or less or without a table.
  int getLevelSlot(int slot) const;

  void setPVPArenafBgXml(XmlPtr xml);
  std::shared_ptr<PVPArenafBgObject> getPVPArenafBgObj(long long id) const;

  void setTutorialConfig(XmlPtr xml);
  int getTXmlListLenght() const;
  // The tutorial element with its step children; a null node when there is none. Valid while the
  // table is held.
  pugi::xml_node getTutorialConfig(int id) const;

  void setFightFinishConfig(XmlPtr xml);
  // {finishId: the id asked for, zhMessage: the row's text}.
  std::optional<json> getFightFinishConfig(int id) const;

  void setLevelConfig(XmlPtr xml);
  pugi::xml_node getLevelConfig(int level) const;

  // Keeps the VIP table and counts its rows into payVipXmllength.
  void setPayVipXml(XmlPtr xml);
  std::shared_ptr<VipObject> getPayVipObj(int level) const;

 private:
  GameConfig();

  std::unique_ptr<BasisAssetsManager> assetManager_;
  json httpInterface_;
  json socketInterface_;
  XmlPtr errorXml_;
  XmlPtr imgXml_;
  XmlPtr systemXml_;
  XmlPtr userConfigXml_;
  XmlPtr pvpArenaXml_;
  XmlPtr tutorialXml_;
  XmlPtr fightFinishXml_;
  XmlPtr levelConfigXml_;
  XmlPtr payVipXml_;
};

}  // namespace dorvane
