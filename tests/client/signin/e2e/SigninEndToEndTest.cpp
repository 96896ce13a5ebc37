// The sign-in list as the veteran reaches it, against the local test server in-process: the
// hall's sign-in entry opens the list, day 1 is claimed, and the silver rises in the status bar.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "application/GameConfig.h"
#include "application/model/SigninProxy.h"
#include "application/view/ApplicationMediator.h"
#include "application/view/PopupViewManager.h"
#include "application/view/ui/components/mian/CentreUpMenuView.h"
#include "application/view/ui/components/mian/MainSceneManager.h"
#include "application/view/ui/components/signin/SigninListItemClass.h"
#include "application/view/ui/components/signin/SigninListPopuoView.h"
#include "engine/display/Image.h"
#include "engine/display/TextField.h"
#include "system/utils/tcontrol/TText.h"
#include "system/utils/tcontrol/UIMediator.h"
#include "tests/client/hall/HallTestSupport.h"
#include "tests/client/support/LiveClientSupport.h"

namespace dorvane {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// What the generated art says each atlas region shows.
class LabelList {
 public:
  LabelList() {
    const json list = json::parse(testing::readFile(testing::builtAppDir().parent_path() / "appdir" / "art-labels.json"),
                                  nullptr, false);
    if (list.is_object())
      for (const json& entry : list["pictures"]) entries_.push_back(entry);
  }
  bool empty() const { return entries_.empty(); }
  const json* of(const engine::Texture& texture) const {
    for (const json& e : entries_) {
      auto t = UIMediator::getInstance().getTexture(e["name"].get<std::string>(),
                                                    fs::path(e["file"].get<std::string>()).stem().string());
      if (t && t->root() == texture.root() && static_cast<int>(texture.region().x) == e["x"].get<int>() &&
          static_cast<int>(texture.region().y) == e["y"].get<int>())
        return &e;
    }
    return nullptr;
  }

 private:
  std::vector<json> entries_;
};

struct Drawn {
  engine::DisplayObjectPtr object;
  engine::Rectangle bounds;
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

engine::Rectangle onStage(const json& box, const json& entry, const engine::Rectangle& image) {
  const float sx = image.width / entry["w"].get<float>(), sy = image.height / entry["h"].get<float>();
  return {image.x + box[0].get<float>() * sx, image.y + box[1].get<float>() * sy, box[2].get<float>() * sx,
          box[3].get<float>() * sy};
}

// No placeholder picture under a text of the popup draws its name or its words there.
void expectNothingUnderTexts(const engine::DisplayObjectPtr& root, const LabelList& labels) {
  std::vector<Drawn> drawn;
  collect(root, root.get(), drawn);
  int checked = 0;
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    auto text = std::dynamic_pointer_cast<engine::TextField>(drawn[i].object);
    if (!text || text->text().empty() || drawn[i].bounds.width <= 0) continue;
    for (std::size_t j = i; j-- > 0;) {
      auto image = std::dynamic_pointer_cast<engine::Image>(drawn[j].object);
      if (!image || !image->texture() || !intersects(drawn[j].bounds, drawn[i].bounds)) continue;
      const json* entry = labels.of(*image->texture());
      if (!entry) continue;
      ++checked;
      for (const char* box : {"cornerName", "wordsBox"}) {
        if (entry->contains(box)) {
          EXPECT_FALSE(intersects(onStage((*entry)[box], *entry, drawn[j].bounds), drawn[i].bounds))
              << "the " << box << " of " << (*entry)["name"] << " lies under the text \"" << text->text() << "\"";
        }
      }
      const auto& b = drawn[j].bounds;
      const auto& t = drawn[i].bounds;
      if (b.x <= t.x && b.y <= t.y && b.x + b.width >= t.x + t.width && b.y + b.height >= t.y + t.height) break;
    }
  }
  EXPECT_GT(checked, 0) << "no placeholder under any text was found to check";
}

class SigninEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(world.started) << world.server.lastError();
    testing::resetHallState();
    testing::prepareLiveStartup(world);
  }
  void TearDown() override {
    testing::resetHallState();
    testing::keepBottomBar();
  }
  std::string barText(const std::string& name) const {
    auto t = world.driver.findAs<TText>("UserInfoView/" + name);
    return t ? t->text() : "<missing " + name + ">";
  }

  testing::StartupWorld world;
  LabelList labels;
  std::shared_ptr<vollun> entry;
};

TEST_F(SigninEndToEnd, TheVeteranClaimsDayOneFromTheHallAndSeesTheSilverRise) {
  ASSERT_FALSE(labels.empty()) << "no label list beside the application directory";
  world.server.setTime(1798000000);
  ASSERT_TRUE(testing::enterHallAs(world, entry, "veteran01", "secret03"));
  auto app = GameConfig::getInstance().appView.lock();
  auto hall = app ? std::dynamic_pointer_cast<MainSceneManager>(app->sceneView->currteSprite) : nullptr;
  ASSERT_TRUE(hall && hall->centreUpMenuView());
  EXPECT_EQ(SigninProxy::getInstance().signinLeng, 1) << "the login block's \"1,0,…\"";
  EXPECT_TRUE(hall->centreUpMenuView()->badgeShown("popup_signin_view"));
  const std::string silverBefore = barText("coin_txt");

  ASSERT_TRUE(world.driver.tap(hall->centreUpMenuView()->button("leijiqiandao_btn")));
  std::shared_ptr<SigninListPopuoView> list;
  ASSERT_TRUE(world.driver.runUntil(
      [&] { return (list = std::dynamic_pointer_cast<SigninListPopuoView>(app->popView->baseSprite)) && list->panel(); },
      900, 15));
  world.driver.runFrames(40);  // past the pop-in
  EXPECT_TRUE(list->missingControls().empty()) << list->missingControls().front();
  ASSERT_EQ(list->shownDays().size(), 20u);
  std::vector<std::string> titles;
  std::shared_ptr<SigninListItemClass> first;
  for (const auto& r : list->list()->listPanel->visibleRenderers()) {
    auto row = std::dynamic_pointer_cast<SigninListItemClass>(r);
    if (!row) continue;
    if (!first) first = row;
    auto t = std::dynamic_pointer_cast<TText>(row->itemPanel->sonDisplay("title_txt"));
    titles.push_back(t ? t->text() : "");
  }
  ASSERT_GE(titles.size(), 3u);
  for (std::size_t i = 0; i < titles.size(); ++i) EXPECT_EQ(titles[i], "签到第" + std::to_string(i + 1) + "天");
  ASSERT_TRUE(first && !first->greyed());
  expectNothingUnderTexts(app->popView, labels);
  const fs::path shot = fs::temp_directory_path() / "dorvane_signin_list.png";
  ASSERT_TRUE(world.driver.screenshot(shot.string()));
  EXPECT_GT(fs::file_size(shot), 1000u);
  if (!std::getenv("DORVANE_KEEP_SHOTS")) fs::remove(shot);

  ASSERT_TRUE(world.driver.tap(first->getButton()));
  ASSERT_TRUE(world.driver.runUntil([&] { return world.server.requestCount("getCheckLogin") == 1; }, 600, 10));
  ASSERT_TRUE(world.driver.runUntil([&] { return list->shownDays().size() == 19u; }, 600, 10));
  ASSERT_TRUE(world.driver.runUntil([&] { return barText("coin_txt") != silverBefore; }, 600, 10));
  EXPECT_EQ(SigninProxy::getInstance().signinLeng, 0);
  ASSERT_TRUE(world.driver.tap(world.driver.find("SigninListPopuoView/suit_panel/close_btn")));
  world.driver.runFrames(30);
  EXPECT_EQ(app->popView->numChildren(), 0) << "the list leaves the popup layer";
}

}  // namespace
}  // namespace dorvane
