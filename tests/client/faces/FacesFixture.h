#pragma once
// A headless stage with the built application's layout, the atlases of the faces (card frames,
// digits, card pictures), the "cardTips" particle, the skill and image tables and the fonts, all
// in a store of the fixture's own; plus records built as the tables and the server would give
// them, and a recorder of what a signal carried.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "application/model/AppModelList.h"
#include "application/model/ParticleTextureProxy.h"
#include "application/model/SkillProxy.h"
#include "application/utils/asset/AssetTextureManager.h"
#include "application/utils/asset/BasisAssetsManager.h"
#include "application/vo/object/CardObject.h"
#include "application/vo/object/EquipObject.h"
#include "application/vo/object/MonsterObject.h"
#include "application/vo/object/PromptObject.h"
#include "engine/anim/TweenEngine.h"
#include "engine/display/FontRegistry.h"
#include "engine/io/FileSystem.h"
#include "engine/testing/TestDriver.h"
#include "system/utils/tcontrol/NumberWordMediator.h"
#include "system/utils/tcontrol/TPanel.h"
#include "system/utils/tcontrol/TText.h"
#include "system/utils/tcontrol/UIMediator.h"
#include "tests/client/support/ClientTestSupport.h"
#include "tests/client/support/LayerStackTestSupport.h"

namespace dorvane::testing {

using json = nlohmann::json;

// Every request a named signal carries while the recorder lives.
struct Seen {
  explicit Seen(GameSignals::Named& signal) : c(signal.add([this](const Payload& p) { all.push_back(p); })) {}
  std::vector<Payload> all;
  engine::Connection c;
};

// Every prompt shown while the recorder lives.
struct Prompts {
  Prompts()
      : c(GameSignals::promptSignal.add([this](const std::shared_ptr<PromptObject>& p) {
          if (p) texts.push_back(p->content);
        })) {}
  std::vector<std::string> texts;
  engine::Connection c;
};

inline CardPtr makeCard(json fields) {
  json row = {{"cardId", 100101}, {"cardName", "趟子手"}, {"cardCamp", 0}, {"cardRank", 1}, {"cardCost", 3},
              {"level", 1},       {"hpBase", 103},       {"hpUpgrade", 12}, {"atkBase", 21}, {"atkUpgrade", 4},
              {"cardSkills", "0"}, {"cardIconidB", 10500101}, {"cardDescription", "走镖多年的老趟子手，熟知各条镖路。"}};
  if (fields.is_object()) row.update(fields);
  return std::make_shared<CardObject>(row);
}

inline EquipPtr makeEquip(json fields) {
  json row = {{"equipId", 201001}, {"equipName", "铁剑"}, {"equipType", 0}, {"equipRank", 1}, {"equipCamp", 0},
              {"level", 1},        {"hpBase", 0},        {"hpUpgrade", 0}, {"atkBase", 30}, {"atkUpgrade", 3},
              {"equipIconidB", 20501001}, {"equipEffect", "攻击+少许"}, {"equipDescription", "铁剑，江湖中人人想要的兵器。"}};
  if (fields.is_object()) row.update(fields);
  return std::make_shared<EquipObject>(row);
}

inline MonsterPtr makeMonster(json fields) {
  json row = {{"monsterId", 1}, {"monsterName", "山贼"}, {"monsterCamp", 1}, {"monsterRank", 2}, {"monsterLevel", 7},
              {"monsterHp", 640}, {"monsterAtt", 75}, {"monsterIconidB", 30500001}};
  if (fields.is_object()) row.update(fields);
  return std::make_shared<MonsterObject>(row);
}

// The number drawn into an area, read back from the names of its digit pictures ("numberB0004"
// is a 4); "" when the area shows none. Hidden areas count as showing none.
inline std::string digitsIn(const engine::DisplayObjectPtr& area) {
  auto box = std::dynamic_pointer_cast<engine::DisplayObjectContainer>(area);
  if (!box) return "";
  for (engine::DisplayObject* up = box.get(); up; up = up->parent())
    if (!up->visible()) return "";
  for (const auto& child : box->children()) {
    auto digits = std::dynamic_pointer_cast<engine::Sprite>(child);
    if (!digits || digits->numChildren() == 0 || digits->getChildAt(0)->name().rfind("number", 0) != 0) continue;
    std::string out;
    for (const auto& d : digits->children()) out += d->name().back();
    return out;
  }
  return "";
}

// A part of a face element by a path of names ("CIHp_panel/hpNum_panel").
inline engine::DisplayObjectPtr partOf(const TPanelPtr& element, const std::string& path) {
  engine::DisplayObjectPtr at = element;
  std::size_t start = 0;
  while (at && start <= path.size()) {
    const std::size_t slash = path.find('/', start);
    const std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    auto panel = std::dynamic_pointer_cast<TPanel>(at);
    at = panel ? panel->sonDisplay(name) : nullptr;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return at;
}

inline bool shown(const TPanelPtr& element, const std::string& path) {
  auto part = partOf(element, path);
  if (!part) return false;
  for (engine::DisplayObject* up = part.get(); up && up != element.get(); up = up->parent())
    if (!up->visible()) return false;
  return true;
}

class FacesFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& fs = engine::FileSystem::getInstance();
    oldApp_ = fs.appDir();
    oldStorage_ = fs.storageDir();
    fs.setAppDir(builtAppDir());
    fs.setStorageDir(storage_.path());

    for (const char* atlas : {"commonUi", "number", "cardUi", "equipIcon"})
      store.addMTexture(atlas, readFile(builtAppDir() / "res" / "ui" / (std::string(atlas) + ".xml")),
                        readFile(builtAppDir() / "res" / "ui" / (std::string(atlas) + ".png")));
    store.addMTexture("cardTips", readFile(builtAppDir() / "res" / "particle" / "cardTips.xml"),
                      readFile(builtAppDir() / "res" / "particle" / "cardTips.png"));
    UIMediator::getInstance().setUiTextureList(&store);
    NumberWordMediator::getInstance().loadTextureImage(&store);
    AssetTextureManager::getInstance().setAssetManager(&store);
    ParticleTextureProxy::getInstance().setParticleObjectList(json{{"cardTips", {{"name", "cardTips"}}}});
    ParticleTextureProxy::getInstance().setTextureList(&store);
    loadShippedLayout();
    SkillProxy::getInstance().setSkillList(shippedTable("skillxml"));
    GameConfig::getInstance().setImgXml(shippedTable("imagexml"));

    const std::string font = (builtAppDir() / "fonts" / "default.ttc").string();
    engine::FontRegistry::getInstance().setDefaultFont(font);
    engine::FontRegistry::getInstance().registerFont("nameFont", font);

    host = TPanel::create();
    host->setName("host");
    host->wwidth = 300;
    host->hheight = 430;
    driver.stage()->addChild(host);
  }

  void TearDown() override {
    // Pictures still on their way would be answered from this store after it is gone.
    auto& pictures = AssetTextureManager::getInstance();
    EXPECT_TRUE(driver.runUntil([&] { return !pictures.isRun() && pictures.pending() == 0; }, 300));
    engine::TweenEngine::getInstance().killAll();
    auto& model = AppModelList::getInstance().cdataModel();
    model.equipArray.clear();
    model.userObject.reset();
    driver.stage()->removeChildren(0, -1, true);
    ParticleTextureProxy::getInstance().setTextureList(nullptr);
    ParticleTextureProxy::getInstance().setParticleObjectList(json::object());
    AssetTextureManager::getInstance().setAssetManager(nullptr);
    NumberWordMediator::getInstance().loadTextureImage(nullptr);
    UIMediator::getInstance().setUiTextureList(nullptr);
    auto& fs = engine::FileSystem::getInstance();
    fs.setAppDir(oldApp_);
    fs.setStorageDir(oldStorage_);
  }

  // Puts the equipment on line `line`, at its position, as the placement reply would.
  static void wear(const EquipPtr& e, int line, int pos) {
    e->layout_line = line;
    e->layout_pos = pos;
    AppModelList::getInstance().cdataModel().equipArray.push_back(e);
  }
  static void setPlayerLevel(int level) {
    auto& model = AppModelList::getInstance().cdataModel();
    model.userObject = std::make_shared<UserObject>();
    model.userObject->setLevel(level);
  }


  engine::TestDriver driver;
  TempDir storage_;
  BasisAssetsManager store;
  TPanelPtr host;

 private:
  std::filesystem::path oldApp_, oldStorage_;
};

}  // namespace dorvane::testing
