#pragma once
// What the fight suites share: the game tables and the layout as the build ships them with this
// feature's fragments in, a clean fight state around each test, and the clock advanced in frames.

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "application/GameConfig.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "application/event/GameSignals.h"
#include "application/model/CardProxy.h"
#include "application/model/FightProxy.h"
#include "application/model/MonsterProxy.h"
#include "application/model/TutorialProxy.h"
#include "application/model/UserUpgradeProxy.h"
#include "application/view/fight/LoadingCloud.h"
#include "engine/anim/TweenEngine.h"
#include "engine/data/XmlDocument.h"
#include "system/utils/tcontrol/UIMediator.h"
#include "tests/client/support/ClientTestSupport.h"

namespace dorvane::testing {

// The built file with this feature's fragment joined in, for builds whose package does not join
// fragments yet: the fragment's rows go before the closing tag of the built root.
inline std::string withFragment(const std::string& built, const std::filesystem::path& fragment,
                                const std::string& marker) {
  if (built.find(marker) != std::string::npos) return built;
  const char* source = std::getenv("DORVANE_SOURCE_DIR");
  if (!source) return built;
  // Table fragments wait outside the shipped folders until the package joins fragments.
  std::filesystem::path file = std::filesystem::path(source) / fragment;
  if (!std::filesystem::exists(file)) file = std::filesystem::path(source) / "package/.pending" / fragment.lexically_relative("package");
  std::string part = readFile(file);
  const std::size_t open = part.find('>', part.find('<', part.find("?>") == std::string::npos ? 0 : part.find("?>") + 2));
  const std::size_t close = part.rfind("</");
  const std::size_t end = built.rfind("</");
  if (open == std::string::npos || close == std::string::npos || end == std::string::npos) return built;
  std::string rows = part.substr(open + 1, close - open - 1);
  if (const std::size_t v = rows.find("<version>"); v != std::string::npos)
    rows.erase(v, rows.find("</version>", v) + 10 - v);
  return built.substr(0, end) + rows + built.substr(end);
}

inline std::shared_ptr<const engine::XmlDocument> fightTable(const std::string& name, const std::string& marker) {
  const std::string built = readFile(builtAppDir() / "config" / (name + ".xml"));
  return std::make_shared<engine::XmlDocument>(engine::XmlDocument::parse(
      withFragment(built, std::filesystem::path("package/config") / name / "fight-intake.xml", marker)));
}

inline void loadFightTables() {
  CardProxy::getInstance().setCardList(fightTable("bsxml", "cardId=\"110503\""));
  MonsterProxy::getInstance().setMonsterList(shippedTable("monsterxml"));
  auto& config = GameConfig::getInstance();
  config.setImgXml(fightTable("imagexml", "imageId=\"15052005\""));
  config.setPVPArenafBgXml(shippedTable("pvpArenaxml"));
  config.setFightFinishConfig(shippedTable("fightFinishMessagexml"));
  config.setSystem(shippedTable("configxml"));
  config.setSystemSever(8001);
}

inline void loadFightLayout() {
  const std::string built = readFile(builtAppDir() / "xml" / "ui3030.xml");
  UIMediator::getInstance().loadLayoutData(std::make_shared<engine::XmlDocument>(engine::XmlDocument::parse(
      withFragment(built, "package/xml/ui3030/fight-intake.xml", "name=\"fightResult_panel\""))));
}

// No cloud, no fight, no tutorial and no level-up left over from another test.
inline void resetFight() {
  if (auto cloud = LoadingCloud::current()) cloud->hide(nullptr);
  engine::TweenEngine::getInstance().killAll();
  while (auto cloud = LoadingCloud::current()) {
    // A cloud whose timeline was killed never ends by itself: drop it as the login screen does.
    GameSignals::scenesViewSignal.dispatch(Payload::named("scenes_login_view"));
    if (LoadingCloud::current() == cloud) break;
  }
  FightProxy::getInstance().dispose();
  TutorialProxy::getInstance().isRun = false;
  UserUpgradeProxy::getInstance().dispose();
}

// The screens asked for while it lives, with their requests.
struct ScreenLog {
  explicit ScreenLog(GameSignals::Named& signal)
      : c(signal.add([this](const Payload& p) {
          names.push_back(p.name());
          payloads.push_back(p);
        })) {}
  std::vector<std::string> names;
  std::vector<Payload> payloads;
  engine::Connection c;
};

inline void advance(double seconds) {
  for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) engine::TweenEngine::getInstance().advanceTime(1.0 / 60);
}

}  // namespace dorvane::testing
