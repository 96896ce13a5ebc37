// The screens a new player meets, taken as a player takes them against the local test server:
// the login screen, the registration dialog, the server list, the main hall and the exit prompt
// over it. Each is written as a headless screenshot (kept in DORVANE_SCREENSHOTS when set: the
// README's pictures, see scripts/screenshots), its texts are read from the display tree, the words
// of its worded buttons from the generated art's label list, and no placeholder may show its
// name or words under a text.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <tuple>
#include <unistd.h>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "application/model/ServerProxy.h"
#include "application/utils/ExitAlert.h"
#include "application/utils/connection/LoginDataFile.h"
#include "application/view/ApplicationMediator.h"
#include "application/view/ui/components/area/AreaListPopuoView.h"
#include "application/view/ui/components/area/SelectAreaSceneManager.h"
#include "application/view/ui/components/login/LoginPopuoView.h"
#include "application/view/ui/components/login/LoginSceneManager.h"
#include "application/view/ui/components/login/RegisterPopuoView.h"
#include "application/view/ui/components/notice/NoticeManager.h"
#include "engine/display/FontRegistry.h"
#include "engine/display/Image.h"
#include "engine/display/TextField.h"
#include "engine/web/HttpPageFetcher.h"
#include "system/utils/tcontrol/UIMediator.h"
#include "tests/client/loginflow/LoginFlowSupport.h"
#include "tests/client/support/LiveClientSupport.h"

namespace dorvane {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// What the generated art says each atlas region shows, found from the textures on screen.
class LabelList {
 public:
  LabelList() {
    const fs::path file = testing::builtAppDir().parent_path() / "appdir" / "art-labels.json";
    const json list = json::parse(testing::readFile(file), nullptr, false);
    if (list.is_object())
      for (const json& entry : list["pictures"]) entries_.push_back(entry);
  }
  bool empty() const { return entries_.empty(); }

  // The entry of the atlas region a texture shows, among the atlases loaded now; null if none.
  const json* of(const engine::Texture& texture) {
    index();
    auto it = byPlace_.find(Place{texture.root().get(), static_cast<int>(texture.region().x),
                                  static_cast<int>(texture.region().y)});
    return it == byPlace_.end() ? nullptr : it->second;
  }
  std::string wordsOf(const std::string& name) const {
    for (const json& e : entries_)
      if (e["name"] == name) return e["words"].get<std::string>();
    return "<no " + name + ">";
  }

 private:
  struct Place {
    const void* root;
    int x, y;
    bool operator<(const Place& o) const { return std::tie(root, x, y) < std::tie(o.root, o.x, o.y); }
  };
  // Rebuilt each time: atlases load as screens open.
  void index() {
    byPlace_.clear();
    for (const json& e : entries_) {
      const std::string file = e["file"];
      const std::string atlas = fs::path(file).stem().string();
      auto texture = UIMediator::getInstance().getTexture(e["name"].get<std::string>(), atlas);
      if (!texture || !texture->root()) continue;
      byPlace_[Place{texture->root().get(), e["x"].get<int>(), e["y"].get<int>()}] = &e;
    }
  }
  std::vector<json> entries_;
  std::map<Place, const json*> byPlace_;
};

// A display object drawn on screen, in drawing order.
struct Drawn {
  std::shared_ptr<engine::DisplayObject> object;
  engine::Rectangle bounds;  // on the stage
};

void collect(const engine::DisplayObjectPtr& node, const engine::DisplayObject* stage, std::vector<Drawn>& out) {
  if (!node || !node->visible() || node->alpha() <= 0) return;
  if (std::dynamic_pointer_cast<engine::TextField>(node) || std::dynamic_pointer_cast<engine::Image>(node))
    out.push_back(Drawn{node, node->getBounds(stage)});
  if (auto container = std::dynamic_pointer_cast<engine::DisplayObjectContainer>(node))
    for (int i = 0; i < container->numChildren(); ++i) collect(container->getChildAt(i), stage, out);
}

bool intersects(const engine::Rectangle& a, const engine::Rectangle& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// A box of the label list (relative to its region) on the stage, where the image shows it.
engine::Rectangle onStage(const json& box, const json& entry, const engine::Rectangle& image) {
  const float sx = image.width / entry["w"].get<float>(), sy = image.height / entry["h"].get<float>();
  return engine::Rectangle{image.x + box[0].get<float>() * sx, image.y + box[1].get<float>() * sy,
                           box[2].get<float>() * sx, box[3].get<float>() * sy};
}

std::string textOf(const engine::DisplayObjectPtr& node) {
  auto t = std::dynamic_pointer_cast<engine::TextField>(node);
  return t ? t->text() : "";
}

// Every text shown under a node.
std::set<std::string> textsUnder(const engine::DisplayObjectPtr& root) {
  if (!root) return {};
  std::vector<Drawn> drawn;
  collect(root, root.get(), drawn);
  std::set<std::string> out;
  for (const Drawn& d : drawn)
    if (!textOf(d.object).empty()) out.insert(textOf(d.object));
  return out;
}

class Screens : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(world.started) << world.server.lastError();
    ASSERT_FALSE(labels.empty()) << "no label list beside the application directory (build dorvane_appdir)";
    engine::CredentialStore::setInstance(std::make_unique<engine::MemoryStore>());
    testing::prepareLiveStartup(world);
    engine::WebServices::getInstance().setFetcher(pages->fetcher());
    engine::FontRegistry::getInstance().setDefaultFont((testing::builtAppDir() / "fonts" / "default.ttc").string());
    GameConfig::getInstance().areaid = 0;
    GameConfig::getInstance().tid.clear();
    AppModelList::getInstance().cdataModel().userObject.reset();
  }
  void TearDown() override {
    NoticeManager::getInstance().show(false);
    engine::WebServices::getInstance().setFetcher(nullptr);
    engine::CredentialStore::setInstance(nullptr);
  }

  template <typename S, typename V>
  std::shared_ptr<V> waitForView(int frames = 3000) {
    std::shared_ptr<V> view;
    world.driver.runUntil(
        [&] {
          auto app = GameConfig::getInstance().appView.lock();
          auto scene = app ? std::dynamic_pointer_cast<S>(app->sceneView->baseSprite) : nullptr;
          view = scene ? std::dynamic_pointer_cast<V>(scene->baseSprite) : nullptr;
          return view && view->numChildren() > 0;
        },
        frames, 30);
    world.driver.runFrames(40);  // past the pop-in
    return view;
  }

  // The screenshot, kept where DORVANE_SCREENSHOTS says, else in a scratch file.
  void shot(const std::string& name) {
    world.driver.runFrames(2);
    const char* keep = std::getenv("DORVANE_SCREENSHOTS");
    const fs::path dir = keep ? fs::path(keep) : fs::temp_directory_path();
    fs::create_directories(dir);
    const fs::path file = dir / (keep ? name + ".png" : "dorvane-screens-" + std::to_string(::getpid()) + "-" + name + ".png");
    EXPECT_TRUE(world.driver.screenshot(file.string())) << name;
    EXPECT_GT(fs::file_size(file), 1000u) << name;
    if (!keep) fs::remove(file);
  }

  // The one text shown under the object at the path, empty when none or several.
  std::string shown(const std::string& path) const {
    const auto texts = textsUnder(world.driver.find(path));
    return texts.size() == 1 ? *texts.begin() : "";
  }

  // No placeholder draws its name or its words where a text lies over it.
  void expectNothingUnderTexts(const std::string& screen) {
    std::vector<Drawn> drawn;
    collect(world.driver.stage(), world.driver.stage().get(), drawn);
    collect(world.driver.overlay(), world.driver.overlay().get(), drawn);
    int texts = 0, checked = 0;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
      const std::string text = textOf(drawn[i].object);
      if (text.empty() || drawn[i].bounds.width <= 0) continue;
      ++texts;
      // From the text down: a picture that holds the whole text hides what lies beneath it.
      for (std::size_t j = i; j-- > 0;) {
        auto image = std::dynamic_pointer_cast<engine::Image>(drawn[j].object);
        if (!image || !image->texture() || !intersects(drawn[j].bounds, drawn[i].bounds)) continue;
        const engine::Rectangle& b = drawn[j].bounds;
        const engine::Rectangle& t = drawn[i].bounds;
        const bool hidesBelow = b.x <= t.x && b.y <= t.y && b.x + b.width >= t.x + t.width && b.y + b.height >= t.y + t.height;
        const json* entry = labels.of(*image->texture());
        if (!entry) continue;
        ++checked;
        const std::string name = (*entry)["name"];
        for (const char* box : {"cornerName", "wordsBox"}) {
          if (!entry->contains(box)) continue;
          EXPECT_FALSE(intersects(onStage((*entry)[box], *entry, drawn[j].bounds), drawn[i].bounds))
              << screen << ": the " << box << " of " << name << " lies under the text \"" << text << "\"";
        }
        if (hidesBelow) break;
      }
    }
    EXPECT_GT(texts, 0) << screen;
    EXPECT_GT(checked, 0) << screen << ": no placeholder under any text was found to check";
  }

  // The worded buttons: the picture each shows carries the words the finished art has.
  void expectWords(const std::string& screen, const engine::DisplayObjectPtr& root,
                   const std::vector<std::pair<std::string, std::string>>& buttons) {
    for (const auto& [name, words] : buttons) {
      auto button = engine::TestDriver::findIn(root, name);
      ASSERT_TRUE(button) << screen << ": no " << name;
      std::vector<Drawn> drawn;
      collect(button, button.get(), drawn);
      const json* entry = nullptr;
      for (const Drawn& d : drawn)
        if (auto image = std::dynamic_pointer_cast<engine::Image>(d.object); image && image->texture())
          if ((entry = labels.of(*image->texture()))) break;
      ASSERT_TRUE(entry) << screen << ": " << name << " shows no generated picture";
      EXPECT_EQ((*entry)["words"], words) << screen << ": " << name << " shows " << (*entry)["name"];
    }
  }

  testing::StartupWorld world;
  LabelList labels;
  std::shared_ptr<engine::HttpPageFetcher> pages = engine::HttpPageFetcher::create();
  std::shared_ptr<vollun> entry;
};

TEST_F(Screens, LoginRegistrationServerListHallAndExitPromptShowTheirTextsAndWords) {
  world.roots.storage.write(GameConfig::getInstance().loginPath,
                            engine::dumpJson(json{{"login", {{"name", "tester01"}}}, {"areaArr", {8001}}}));
  engine::CredentialStore::getInstance().save(LoginDataFile::kCredentialService, "tester01", "secret01");
  entry = testing::startLiveClient(world);

  // Login.
  auto login = waitForView<LoginSceneManager, LoginPopuoView>();
  ASSERT_TRUE(login) << "the login view after start-up";
  shot("login");
  EXPECT_EQ(shown("title_txt"), "账号登录");
  EXPECT_EQ(shown("nameLabel_txt"), "账号");
  EXPECT_EQ(shown("passwordLabel_txt"), "密码");
  EXPECT_TRUE(textsUnder(engine::TestDriver::findIn(login, "loginGame_btn")).count("登录"));
  EXPECT_TRUE(textsUnder(engine::TestDriver::findIn(login, "register_btn")).count("注册"));
  EXPECT_TRUE(textsUnder(login).count("tester01")) << "the remembered account";
  expectNothingUnderTexts("login");

  // Registration, and back.
  ASSERT_TRUE(world.driver.tap(engine::TestDriver::findIn(login, "register_btn")));
  auto reg = waitForView<LoginSceneManager, RegisterPopuoView>(120);
  ASSERT_TRUE(reg);
  shot("register");
  const auto regTexts = textsUnder(reg);
  EXPECT_TRUE(regTexts.count("注册账号"));
  EXPECT_TRUE(textsUnder(engine::TestDriver::findIn(reg, "register_btn")).count("注册"));
  EXPECT_TRUE(textsUnder(engine::TestDriver::findIn(reg, "close_btn")).count("X"));
  expectNothingUnderTexts("register");
  ASSERT_TRUE(world.driver.tap(engine::TestDriver::findIn(reg, "close_btn")));
  login = waitForView<LoginSceneManager, LoginPopuoView>(120);
  ASSERT_TRUE(login);

  // The server list, its recent server preselected.
  ASSERT_TRUE(world.driver.tap(engine::TestDriver::findIn(login, "loginGame_btn")));
  auto area = waitForView<SelectAreaSceneManager, AreaListPopuoView>();
  ASSERT_TRUE(area);
  shot("server-list");
  EXPECT_TRUE(textsUnder(engine::TestDriver::findIn(area, "ensure_btn")).count("进入"));
  // Every row shows its server's name (a server under maintenance with a mark after it).
  const auto areaTexts = textsUnder(area);
  ASSERT_FALSE(ServerProxy::getInstance().getServerList().empty());
  for (const auto& server : ServerProxy::getInstance().getServerList()) {
    const bool shown = std::any_of(areaTexts.begin(), areaTexts.end(),
                                   [&](const std::string& t) { return t.rfind(server->sName, 0) == 0; });
    EXPECT_TRUE(shown) << "no row shows " << server->sName;
  }
  EXPECT_EQ(labels.wordsOf("zuijin.png"), "最近登录");
  EXPECT_EQ(labels.wordsOf("word2_Image.png"), "全部服务器");
  expectNothingUnderTexts("server list");

  // Through the notice page into the main hall.
  ASSERT_TRUE(world.driver.tap(engine::TestDriver::findIn(area, "ensure_btn")));
  ASSERT_TRUE(world.driver.runUntil([] { return NoticeManager::getInstance().isOpen(); }, 1200, 20));
  ASSERT_TRUE(world.driver.tap(engine::TestDriver::findIn(NoticeManager::getInstance().noticeUi(), "jinruyouxi_btn")));
  ASSERT_TRUE(world.driver.runUntil([&] { return world.driver.find("UserInfoView") != nullptr; }, 1200, 20));
  world.driver.runFrames(60);
  shot("hall");
  const auto& user = AppModelList::getInstance().cdataModel().userObject;
  ASSERT_TRUE(user);
  EXPECT_EQ(shown("UserInfoView/name_txt"), user->uName);
  EXPECT_EQ(shown("UserInfoView/level_txt"), std::to_string(user->level()));
  EXPECT_FALSE(shown("UserInfoView/coin_txt").empty());
  EXPECT_FALSE(shown("UserInfoView/gold_txt").empty());
  EXPECT_FALSE(shown("UserInfoView/vit_txt").empty());
  expectWords("hall", world.driver.stage(),
              {{"leijiqiandao_btn", "签到"}, {"gift_btn", "礼包"}, {"activity_btn", "活动"}, {"notice_btn", "公告"},
               {"jifen_btn", "积分"}, {"chat_btn", "聊天"}, {"mainSocial_btn", "好友"}, {"mail_btn", "邮件"},
               {"yabiao_btn", "押镖"}, {"mianMenu_btn", "设置"}, {"main_btn", "主页"}, {"mainLineUp_btn", "阵容"},
               {"mianBrightdart_btn", "关卡"}, {"mianBackpack_btn", "背包"}, {"mianAthletics_btn", "竞技"},
               {"mainShop_btn", "商城"}});
  expectNothingUnderTexts("hall");

  // The exit prompt over the hall.
  ExitAlert::getInstance().show();
  ASSERT_TRUE(world.driver.runUntil([&] { return world.driver.find("silverinsufficient_panel") != nullptr; }, 120, 5));
  world.driver.runFrames(40);
  auto prompt = world.driver.find("silverinsufficient_panel");
  shot("prompt");
  EXPECT_TRUE(textsUnder(prompt).count(ExitAlert::kMessage));
  expectWords("prompt", prompt, {{"ok_btn", "确定"}, {"no_btn", "取消"}});
  expectNothingUnderTexts("prompt");
}

}  // namespace
}  // namespace dorvane
