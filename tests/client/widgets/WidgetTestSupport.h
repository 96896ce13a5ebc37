#pragma once
// A headless client world for the shared widgets, award popups and the level-up show: the layer
// stack on a test stage, the shipped layout, tables and generated atlases of the built
// application directory in a store of the test's own, and a record of the detail popups asked for.

#include <memory>
#include <string>
#include <vector>

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "application/model/AppModelList.h"
#include "application/model/CardProxy.h"
#include "application/model/EquipProxy.h"
#include "application/model/ItemProxy.h"
#include "application/model/MCTextureProxy.h"
#include "application/model/MonsterProxy.h"
#include "application/model/ParticleTextureProxy.h"
#include "application/model/SkillProxy.h"
#include "application/model/TutorialProxy.h"
#include "application/model/UserUpgradeProxy.h"
#include "application/utils/asset/AssetTextureManager.h"
#include "application/utils/asset/BasisAssetsManager.h"
#include "engine/anim/Juggler.h"
#include "engine/anim/TweenEngine.h"
#include "engine/display/FontRegistry.h"
#include "engine/testing/TestDriver.h"
#include "system/utils/tcontrol/NumberWordMediator.h"
#include "system/utils/tcontrol/UIMediator.h"
#include "tests/client/support/LayerStackTestSupport.h"

namespace dorvane::testing {

// One detail popup request: the card or equipment record it carried and its scenes value.
struct DetailRequest {
  CardPtr card;
  EquipPtr equip;
  int scenes = -1;
};

class WidgetWorld {
 public:
  WidgetWorld() : oldApp_(engine::FileSystem::getInstance().appDir()) {
    engine::FileSystem::getInstance().setAppDir(builtAppDir());
    engine::FontRegistry::getInstance().setDefaultFont((builtAppDir() / "fonts" / "default.ttc").string());
    loadShippedLayout();
    for (const char* atlas : {"HeadUi", "commonUi", "number", "itemIcon", "cardUi", "equipIcon"})
      addAtlas(atlas, "res/ui/" + std::string(atlas));
    addAtlas("jsjm", "res/mc/jsjm");
    for (const char* burst : {"shengjitx01", "shengjitx02", "shengjitx03"})
      store.addMTexture(burst, readFile(builtAppDir() / "res/particle" / (std::string(burst) + ".xml")),
                        readFile(builtAppDir() / "res/particle" / (std::string(burst) + ".png")));
    UIMediator::getInstance().setUiTextureList(&store);
    NumberWordMediator::getInstance().loadTextureImage(&store);
    MCTextureProxy::getInstance().setTextureList(&store);
    ParticleTextureProxy::getInstance().setTextureList(&store);
    AssetTextureManager::getInstance().setAssetManager(nullptr);

    GameConfig& c = GameConfig::getInstance();
    c.setImgXml(shippedTable("imagexml"));
    c.setLevelConfig(shippedTable("levelConfigxml"));
    CardProxy::getInstance().setCardList(shippedTable("bsxml"));
    EquipProxy::getInstance().setCardList(shippedTable("zbxml"));
    ItemProxy::getInstance().setItemList(shippedTable("propxml"));
    MonsterProxy::getInstance().setMonsterList(shippedTable("monsterxml"));
    SkillProxy::getInstance().setSkillList(shippedTable("skillxml"));
    AppModelList::getInstance().cdataModel().userObject = UserObject::makePlayerRecord();

    stack = std::make_unique<LayerStack>();
    driver.stage()->addChild(stack->app);
    details_ = GameSignals::popupViewSignal.add([this](const Payload& p) {
      if (p.name() != "popup_card_info_view") return;
      DetailRequest r;
      if (const Payload* request = p.get<Payload>("data")) {
        r.card = request->shared<CardObject>("data");
        r.equip = request->shared<EquipObject>("data");
        r.scenes = request->plain().value("scenes", -1);
      }
      details.push_back(r);
    });
  }
  ~WidgetWorld() {
    details_.disconnect();
    UserUpgradeProxy::getInstance().dispose();
    engine::TweenEngine::getInstance().killAll();
    stack.reset();
    AssetTextureManager::getInstance().setAssetManager(nullptr);
    ParticleTextureProxy::getInstance().setTextureList(nullptr);
    MCTextureProxy::getInstance().setTextureList(nullptr);
    NumberWordMediator::getInstance().loadTextureImage(nullptr);
    UIMediator::getInstance().setUiTextureList(&GameConfig::getInstance().assetManager());
    AppModelList::getInstance().cdataModel().userObject.reset();
    TutorialProxy::getInstance().dispose();
    engine::FileSystem::getInstance().setAppDir(oldApp_);
  }
  WidgetWorld(const WidgetWorld&) = delete;
  WidgetWorld& operator=(const WidgetWorld&) = delete;

  // Frames on the fixed clock for about that many seconds.
  void advance(double seconds) { driver.runFrames(static_cast<int>(seconds * 60 + 0.5)); }
  // A touch that begins at one point and ends at another, each on its own frame.
  void touchFromTo(float x0, float y0, float x1, float y1) {
    driver.dragAt(x0, y0, x1 - x0, y1 - y0, 2);
  }
  const std::shared_ptr<ApplicationMediator>& app() const { return stack->app; }
  UserObject& player() { return *AppModelList::getInstance().cdataModel().userObject; }

  engine::TestDriver driver;
  // The shared store: the star rows and the icon loader read it.
  BasisAssetsManager& store = GameConfig::getInstance().assetManager();
  std::unique_ptr<LayerStack> stack;
  std::vector<DetailRequest> details;

 private:
  void addAtlas(const std::string& name, const std::string& rel) {
    store.addMTexture(name, readFile(builtAppDir() / (rel + ".xml")), readFile(builtAppDir() / (rel + ".png")));
  }

  std::filesystem::path oldApp_;
  engine::Connection details_;
};

}  // namespace dorvane::testing
