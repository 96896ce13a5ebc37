// The card detail in the running client: after a real start-up against the local test server,
// the routing name opens it with the atlases, the particle and the pictures the start-up
// configuration lists, for a hero and for a piece of equipment of the shipped tables.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "application/model/CardProxy.h"
#include "application/model/EquipProxy.h"
#include "application/view/ui/CardPopupManager.h"
#include "application/view/ui/components/card/CardImgView.h"
#include "application/view/ui/components/card/CardInfoView.h"
#include "application/view/ui/components/card/EquipImgView.h"
#include "tests/client/faces/FacesFixture.h"
#include "tests/client/support/LiveClientSupport.h"
#include "tests/client/support/ScreenshotSupport.h"

namespace dorvane {
namespace {

namespace fs = std::filesystem;

// Starts a whole client against a test server, dispatches the popup signal once for a hero and
// once for a piece of equipment, and reads the result from the display tree. The helper walks from
// the application view to the popup host and gives null when a link on the way is missing or the
// view there is of another kind. It is asked again after each dispatch, because the second request
// must close the first detail.
std::shared_ptr<CardInfoView> shownDetail() {
  auto app = GameConfig::getInstance().appView.lock();
  if (!app || !app->infoView) return nullptr;
  auto host = std::dynamic_pointer_cast<CardPopupManager>(app->infoView->baseSprite);
  return host ? host->cardInfoView() : nullptr;
}

TEST(DetailInTheClient, TheRoutingNameOpensAHeroAndAPieceOfEquipmentWithTheirPictures) {
  testing::StartupWorld world;
  ASSERT_TRUE(world.started) << world.server.lastError();
  testing::prepareLiveStartup(world);
  auto entry = testing::startLiveClient(world);
  ASSERT_TRUE(testing::runUntilSceneShown(world));

  auto card = CardProxy::getInstance().getCard(101005);
  ASSERT_TRUE(card) << "the card table is read at start-up";
  // The record travels two levels deep: the request's data is itself a payload, which holds the
  // record under data and the display mode under scenes.
  GameSignals::popupViewSignal.dispatch(Payload::named("popup_card_info_view")
                                            .withAny("data", Payload().withAny("data", card).with("scenes", 0)));
  world.driver.runFrames(30);
  auto hero = shownDetail();
  ASSERT_TRUE(hero && hero->cardFace() && hero->cardFace()->cardImg_Panel);
  auto face = hero->cardFace()->cardImg_Panel;
  auto big = std::dynamic_pointer_cast<engine::DisplayObjectContainer>(testing::partOf(face, "cardBigImg_panel"));
  ASSERT_TRUE(big);
  EXPECT_TRUE(big->getChildByName("cardBigImg"));
  EXPECT_TRUE(hero->cardFace()->hasParticle()) << "a five-star hero glitters";
  EXPECT_EQ(testing::digitsIn(testing::partOf(face, "CIHp_panel/hpNum_panel")), std::to_string(card->hp));
  const fs::path shot = dorvane::testing::tempShot("dorvane-card-detail-client.png");
  ASSERT_TRUE(world.driver.screenshot(shot.string()));

  auto equip = EquipProxy::getInstance().getEquip(211106);
  ASSERT_TRUE(equip);
  GameSignals::popupViewSignal.dispatch(Payload::named("popup_card_info_view")
                                            .withAny("data", Payload().withAny("data", equip).with("scenes", 0)));
  auto piece = shownDetail();
  ASSERT_TRUE(piece && piece->equipFace() && piece->equipFace()->cardImg_Panel);
  // No frame has run since the second dispatch, so the switch must happen within the dispatch
  // itself. The pointer held here keeps the closed detail alive to be asked.
  EXPECT_TRUE(hero->closed());
  auto equipBig = std::dynamic_pointer_cast<engine::DisplayObjectContainer>(
      testing::partOf(piece->equipFace()->cardImg_Panel, "cardBigImg_panel"));
  ASSERT_TRUE(equipBig);
  EXPECT_TRUE(world.driver.runUntil([&] { return equipBig->getChildByName("cardBigImg") != nullptr; }, 300, 10))
      << "the equipment picture is loaded on demand from the image table's path";
  // Any value of the variable keeps the picture, even an empty one; a failed ASSERT above returns
  // first and leaves it too.
  if (!std::getenv("DORVANE_KEEP_SHOTS")) fs::remove(shot);
}

}  // namespace
}  // namespace dorvane
