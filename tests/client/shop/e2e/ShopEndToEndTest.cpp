// The shop as the veteran reaches it, against the local test server in-process: the bottom bar's
// shop button fetches the counts and opens the shop, the ten-card draw reveals its grid, and the
// return leads back to the draws tab.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "application/view/BottomManager.h"
#include "application/view/ui/components/mian/MainSceneManager.h"
#include "application/view/ui/components/shop/ShopChouPopuoView.h"
#include "application/view/ui/components/shop/ShopListPopuoView.h"
#include "engine/ui/Button.h"
#include "system/utils/tcontrol/TText.h"
#include "tests/client/hall/HallTestSupport.h"
#include "tests/client/support/LiveClientSupport.h"
#include "tests/client/support/LiveHallFixture.h"
#include "tests/client/support/ScreenshotSupport.h"

namespace dorvane {
namespace {

namespace fs = std::filesystem;

// Drives the shop's screens as a player would: it signs in, taps the bar's shop button, draws ten
// cards and returns. A tap only starts the change of screen, so the test then runs frames until
// the next screen and its contents exist before reading them. Client and server share one process,
// which lets the test count the requests received and compare the balance shown with the price
// charged. The steps build on one another, and a failed ASSERT ends the run.
class ShopEndToEnd : public testing::LiveHallFixture {
 protected:
  bool enterHall(const std::string& name, const std::string& pwd) {
    return testing::enterHallAs(world, entry, name, pwd);
  }
  // A wrong path comes back as readable text, so the comparison fails with the path in its message
  // instead of dereferencing a null pointer.
  std::string textAt(const std::string& path) const {
    auto t = world.driver.findAs<TText>(path);
    return t ? t->text() : "<missing " + path + ">";
  }

};

TEST_F(ShopEndToEnd, TheVeteranDrawsTenCardsFromTheBarsShopAndReturnsToTheDrawsTab) {
  ASSERT_TRUE(enterHall("veteran01", "secret03"));
  std::shared_ptr<CueBtnView> shopBtn;
  for (const auto& b : BottomManager::getInstance().buttons())
    if (b->name() == "mainShop_btn") shopBtn = b;
  ASSERT_TRUE(shopBtn);
  ASSERT_TRUE(world.driver.tap(shopBtn));
  std::shared_ptr<ShopListPopuoView> shop;
  // The condition stores the view on each poll and also waits for panel(), since finding the view
  // does not yet mean its contents are there.
  ASSERT_TRUE(world.driver.runUntil(
      [&] { return (shop = world.driver.findAs<ShopListPopuoView>("ShopListPopuoView")) && shop->panel(); }, 900, 15));
  EXPECT_EQ(world.server.requestCount("getDrawGoods"), 1u);
  EXPECT_TRUE(shop->missingControls().empty());
  // The label names run against the model's fields: money1_txt shows silver and money2_txt ingots.
  EXPECT_EQ(textAt("ShopListPopuoView/money1_txt"), "250000");
  EXPECT_EQ(textAt("ShopListPopuoView/money2_txt"), "5000");
  EXPECT_EQ(shop->captions()[0]->description()->text(), "每天登陆\n免费抽取2次");
  const fs::path listShot = dorvane::testing::tempShot("dorvane_shop_list.png");
  ASSERT_TRUE(world.driver.screenshot(listShot.string()));

  // The third draw goods draws ten cards for 2580 ingots at 90 %.
  ASSERT_TRUE(world.driver.tap(world.driver.find("ShopListPopuoView/card3_btn")));
  std::shared_ptr<ShopChouPopuoView> result;
  ASSERT_TRUE(world.driver.runUntil(
      [&] { return (result = world.driver.findAs<ShopChouPopuoView>("ShopChouPopuoView")) && result->items(); }, 900,
      15));
  // The cards appear over time, so the grid is counted only once the screen allows the return.
  ASSERT_TRUE(world.driver.runUntil([&] { return result->returnAllowed(); }, 1200, 60))
      << result->count() << " built, " << result->items()->numChildren() << " shown, stage " << (result->stage() != nullptr);
  ASSERT_EQ(result->items()->numChildren(), 10);
  EXPECT_TRUE(result->missingControls().empty());
  EXPECT_EQ(textAt("ShopChouPopuoView/money1_txt"), "250000");
  // 2580 at 90 % is 2322, and 5000 - 2322 leaves 2678; the silver above is untouched.
  EXPECT_EQ(textAt("ShopChouPopuoView/money2_txt"), "2678");
  for (const auto& [button, label] : {std::pair{"return_btn", "返回"}, {"two_btn", "再抽一次"}}) {
    auto b = world.driver.findAs<engine::Button>(std::string("ShopChouPopuoView/") + button);
    ASSERT_TRUE(b) << button;
    EXPECT_EQ(b->label(), label);
  }
  for (int i = 0; i < 10; ++i) {
    auto item = std::dynamic_pointer_cast<ShopOneCardView>(result->items()->getChildAt(i));
    ASSERT_TRUE(item && item->card()) << i;
    EXPECT_EQ(item->nameText()->text(), item->card()->cardName);
    EXPECT_FALSE(item->nameText()->text().empty());
  }
  const fs::path shot = dorvane::testing::tempShot("dorvane_shop_draw_grid.png");
  ASSERT_TRUE(world.driver.screenshot(shot.string()));
  EXPECT_GT(fs::file_size(shot), 0u);

  ASSERT_TRUE(world.driver.tap(world.driver.find("ShopChouPopuoView/return_btn")));
  std::shared_ptr<ShopListPopuoView> back;
  ASSERT_TRUE(world.driver.runUntil(
      [&] { return (back = world.driver.findAs<ShopListPopuoView>("ShopListPopuoView")) && back->panel(); }, 900, 15));
  EXPECT_EQ(back->tabBar()->selectedIndex(), 0);
  EXPECT_TRUE(back->cardPanel()->visible());
  // Fatal assertions above return before this point, so pictures taken up to then stay on disk
  // even without the variable.
  if (!std::getenv("DORVANE_KEEP_SHOTS")) {
    fs::remove(shot);
    fs::remove(listShot);
  }
}

}  // namespace
}  // namespace dorvane
