#pragma once
// What the fight suites share: the game tables and the layout as the build ships them, a clean
// fight state around each test, and the clock advanced in frames.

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
#include "tests/client/support/LayerStackTestSupport.h"

namespace dorvane::testing {

inline void loadFightTables() {
  CardProxy::getInstance().setCardList(shippedTable("bsxml"));
  MonsterProxy::getInstance().setMonsterList(shippedTable("monsterxml"));
  auto& config = GameConfig::getInstance();
  config.setImgXml(shippedTable("imagexml"));
  config.setPVPArenafBgXml(shippedTable("pvpArenaxml"));
  config.setFightFinishConfig(shippedTable("fightFinishMessagexml"));
  config.setSystem(shippedTable("configxml"));
  config.setSystemSever(8001);
}

inline void loadFightLayout() { loadShippedLayout(); }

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
