// The screens a new player meets, taken as a player takes them against the local test server:
// the login screen, the registration dialog, the server list, the main hall and the exit prompt
// over it, each passing the screen checks (which the hall, doctored, is shown to fail). Each is written as a headless screenshot (kept in DORVANE_SCREENSHOTS when set: the
// README's pictures, see scripts/screenshots), its texts are read from the display tree, the words
// of its worded buttons from the generated art's label list, and no placeholder may show its
// name or words under a text.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <unistd.h>
#include <filesystem>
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
#include "engine/display/Texture.h"
#include "engine/display/TextField.h"
#include "engine/web/HttpPageFetcher.h"
#include "system/utils/tcontrol/UIMediator.h"
#include "tests/client/loginflow/LoginFlowSupport.h"
#include "tests/client/screens/ScreenChecks.h"
#include "tests/client/support/ArtLabelChecks.h"
#include "tests/client/support/FreshStartSupport.h"
#include "tests/client/support/LiveClientSupport.h"

namespace dorvane {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

class Screens : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(world.started) << world.server.lastError();
    ASSERT_FALSE(labels.empty()) << "no label list beside the application directory (build dorvane_appdir)";
    testing::prepareFreshStartup(world, *pages);
  }
  void TearDown() override { testing::endFreshStartup(); }

  template <typename S, typename V>
  std::shared_ptr<V> waitForView(int frames = 3000) {
    return testing::waitForSceneView<S, V>(world, frames, 40);
  }

  // The screenshot, kept where DORVANE_SCREENSHOTS says, else in a scratch file.
  void shot(const std::string& name) { testing::keptScreenshot(world.driver, "screens", name); }

  // The one text shown under the object at the path, empty when none or several.
  std::string shown(const std::string& path) const {
    const auto texts = testing::textsUnder(world.driver.find(path));
    return texts.size() == 1 ? *texts.begin() : "";
  }

  // No placeholder draws its name or its words where a text lies over it, on the stage or the
  // overlay above it.
  void expectNothingUnderTexts(const std::string& screen) {
    testing::expectNothingUnderTexts(
        std::vector<engine::DisplayObjectPtr>{world.driver.stage(), world.driver.overlay()}, labels, screen);
  }

  // The screen checks on what shows, `view` being the view on top.
  void expectReadable(const std::string& screen, const engine::DisplayObjectPtr& view) {
    const testing::Faults faults =
        testing::screenFaults({world.driver.stage(), world.driver.overlay()}, view, labels);
    EXPECT_TRUE(faults.empty()) << screen << ":" << testing::joined(faults);
  }

  // The worded buttons: the picture each shows carries the words the finished art has.
  void expectWords(const std::string& screen, const engine::DisplayObjectPtr& root,
                   const std::vector<std::pair<std::string, std::string>>& buttons) {
    for (const auto& [name, words] : buttons) {
      auto button = engine::TestDriver::findIn(root, name);
      ASSERT_TRUE(button) << screen << ": no " << name;
      std::vector<testing::DrawnObject> drawn;
      testing::collectDrawn(button, button.get(), drawn);
      const json* entry = nullptr;
      for (const testing::DrawnObject& d : drawn)
        if (auto image = std::dynamic_pointer_cast<engine::Image>(d.object); image && image->texture())
          if ((entry = labels.of(*image->texture()))) break;
      ASSERT_TRUE(entry) << screen << ": " << name << " shows no generated picture";
      EXPECT_EQ((*entry)["words"], words) << screen << ": " << name << " shows " << (*entry)["name"];
    }
  }

  testing::StartupWorld world;
  testing::ArtLabels labels;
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
  EXPECT_TRUE(testing::textsUnder(engine::TestDriver::findIn(login, "loginGame_btn")).count("登录"));
  EXPECT_TRUE(testing::textsUnder(engine::TestDriver::findIn(login, "register_btn")).count("注册"));
  EXPECT_TRUE(testing::textsUnder(login).count("tester01")) << "the remembered account";
  expectNothingUnderTexts("login");
  expectReadable("login", login);

  // Registration, and back.
  ASSERT_TRUE(world.driver.tap(engine::TestDriver::findIn(login, "register_btn")));
  auto reg = waitForView<LoginSceneManager, RegisterPopuoView>(120);
  ASSERT_TRUE(reg);
  shot("register");
  const auto regTexts = testing::textsUnder(reg);
  EXPECT_TRUE(regTexts.count("注册账号"));
  EXPECT_TRUE(testing::textsUnder(engine::TestDriver::findIn(reg, "register_btn")).count("注册"));
  EXPECT_TRUE(testing::textsUnder(engine::TestDriver::findIn(reg, "close_btn")).count("X"));
  expectNothingUnderTexts("register");
  expectReadable("register", reg);
  ASSERT_TRUE(world.driver.tap(engine::TestDriver::findIn(reg, "close_btn")));
  login = waitForView<LoginSceneManager, LoginPopuoView>(120);
  ASSERT_TRUE(login);

  // The server list, its recent server preselected.
  ASSERT_TRUE(world.driver.tap(engine::TestDriver::findIn(login, "loginGame_btn")));
  auto area = waitForView<SelectAreaSceneManager, AreaListPopuoView>();
  ASSERT_TRUE(area);
  shot("server-list");
  EXPECT_TRUE(testing::textsUnder(engine::TestDriver::findIn(area, "ensure_btn")).count("进入"));
  // Every row shows its server's name (a server under maintenance with a mark after it).
  const auto areaTexts = testing::textsUnder(area);
  ASSERT_FALSE(ServerProxy::getInstance().getServerList().empty());
  for (const auto& server : ServerProxy::getInstance().getServerList()) {
    const bool shown = std::any_of(areaTexts.begin(), areaTexts.end(),
                                   [&](const std::string& t) { return t.rfind(server->sName, 0) == 0; });
    EXPECT_TRUE(shown) << "no row shows " << server->sName;
  }
  EXPECT_EQ(labels.wordsOf("zuijin.png"), "最近登录");
  EXPECT_EQ(labels.wordsOf("word2_Image.png"), "全部服务器");
  expectNothingUnderTexts("server list");
  expectReadable("server list", area);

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
  const auto hallView = world.driver.find("UserInfoView") ? world.driver.find("UserInfoView")->parent()->shared_from_this() : nullptr;
  expectReadable("hall", hallView);
  {
    // The same checks on the same hall, doctored: the player's name moved out of its panel, then
    // the portrait without its picture. Each is found, and the hall put right passes again.
    const auto checks = [&] { return testing::screenFaults({world.driver.stage(), world.driver.overlay()}, hallView, labels); };
    auto nameText = world.driver.find("UserInfoView/name_txt");
    ASSERT_TRUE(nameText);
    const float x = nameText->x();
    nameText->setX(x - 400);
    EXPECT_THAT(checks(), ::testing::Contains(::testing::AllOf(::testing::HasSubstr(user->uName),
                                                               ::testing::HasSubstr("outside the panel"))));
    nameText->setX(x);
    auto portrait = std::dynamic_pointer_cast<engine::Image>(world.driver.find("UserInfoView/avatar"));
    ASSERT_TRUE(portrait && portrait->texture());
    const auto picture = portrait->texture();
    const std::uint8_t clear[4] = {0, 0, 0, 0};
    portrait->setTexture(engine::Texture::fromPixels(1, 1, clear));
    EXPECT_THAT(checks(), ::testing::Contains(::testing::HasSubstr("avatar shows no picture")));
    portrait->setTexture(picture);
    EXPECT_TRUE(checks().empty()) << testing::joined(checks());
  }

  // The exit prompt over the hall.
  ExitAlert::getInstance().show();
  ASSERT_TRUE(world.driver.runUntil([&] { return world.driver.find("silverinsufficient_panel") != nullptr; }, 120, 5));
  world.driver.runFrames(40);
  auto prompt = world.driver.find("silverinsufficient_panel");
  shot("prompt");
  EXPECT_TRUE(testing::textsUnder(prompt).count(ExitAlert::kMessage));
  expectWords("prompt", prompt, {{"ok_btn", "确定"}, {"no_btn", "取消"}});
  expectNothingUnderTexts("prompt");
  expectReadable("prompt", prompt);
}

}  // namespace
}  // namespace dorvane
