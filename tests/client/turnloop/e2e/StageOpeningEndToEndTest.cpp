// The opening of a story stage as a player meets it, against the local test server in-process:
// from the fight request to the first turn every picture the battle shows is decoded from its bytes
// once (its grey and tinted copies made from that one decoding), no frame decodes as much as its
// biggest atlas on the main thread (that work is done on the decoding thread under the clouds), the
// battle shows in the frame its day picture arrives, pictures read before that frame are decoded
// on the decoding threads, and by the first turn no decoded pixels are kept.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "application/utils/debug/DebugStatement.h"
#include "engine/display/Image.h"
#include "engine/display/PictureDecoder.h"
#include "engine/display/TextureData.h"
#include "tests/client/support/BattleTestSupport.h"

namespace dorvane {
namespace {

// The root pictures of every image under `node`.
void collectRoots(const engine::DisplayObjectPtr& node, std::vector<std::shared_ptr<engine::TextureData>>& out) {
  if (auto image = std::dynamic_pointer_cast<engine::Image>(node); image && image->texture()) {
    const auto& root = image->texture()->root();
    if (root && std::find(out.begin(), out.end(), root) == out.end()) out.push_back(root);
  }
  if (auto box = std::dynamic_pointer_cast<engine::DisplayObjectContainer>(node))
    for (const auto& child : box->children()) collectRoots(child, out);
}

class StageOpening : public testing::LiveBattleFixture {};

TEST_F(StageOpening, EachPictureIsDecodedOnceSpreadOverTheFramesUnderTheClouds) {
  world.server.withState([](testserver::GameState& s) {
    s.playerData(*s.findRole(1003, 8001))["cardList"] = "1,11,12,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0";
  });
  ASSERT_TRUE(testing::enterHallAs(world, entry, "veteran01", "secret03")) << "the hall did not open";
  GameConfig::getInstance().isOpenAutoFight = false;
  world.driver.runFrames(60);

  auto& stats = engine::TextureStats::getInstance();
  const std::uint64_t firstOfTheFight = stats.nextId;
  DebugStatement::getInstance().fightStarter(1, {{"pid", 810101}, {"plevel", 1}});
  std::shared_ptr<FightSceneView> view;
  long long mostInAFrame = 0, inTheDayPicturesFrame = 0;
  long long madeInTheDayPicturesFrame = 0;
  int frame = 0, dayPictureAt = -1, shownAt = -1;
  for (; frame < 1500 && !(view && testing::turnReady(*view)); ++frame) {
    // The decoding thread finishes what it was given between frames, as a display's pace lets it
    // on a player's machine.
    engine::PictureDecoder::waitUntilIdle();
    const long long before = stats.decodedPixels - stats.decodedPixelsAhead;
    const std::uint64_t firstMade = stats.nextId;
    world.driver.runFrames(1);
    const long long here = stats.decodedPixels - stats.decodedPixelsAhead - before;
    mostInAFrame = std::max(mostInAFrame, here);
    if (!view) view = battle();
    if (view && dayPictureAt < 0 && view->propertyView && view->propertyView->timeBgAImg) {
      dayPictureAt = frame;
      inTheDayPicturesFrame = here;
      std::vector<std::shared_ptr<engine::TextureData>> shown;
      collectRoots(world.driver.stage(), shown);
      for (const auto& root : shown)
        if (root->id() >= firstMade && root->id() < stats.nextId)
          madeInTheDayPicturesFrame += static_cast<long long>(root->width()) * root->height();
    }
    if (view && shownAt < 0 && view->visible()) shownAt = frame;
  }
  ASSERT_TRUE(view && testing::turnReady(*view)) << "the first turn never came";
  EXPECT_GE(dayPictureAt, 0);
  EXPECT_EQ(shownAt, dayPictureAt) << "the battle shows in the frame its day picture arrives";
  // Pictures whose files the store read in the frames before it answers are made and decoded on
  // the decoding threads then: the frame that shows the battle decodes on the main thread at most
  // the pictures made in it.
  EXPECT_LE(inTheDayPicturesFrame, madeInTheDayPicturesFrame);

  std::vector<std::shared_ptr<engine::TextureData>> roots;
  collectRoots(world.driver.stage(), roots);
  long long biggest = 0;
  int decoded = 0;
  for (const auto& root : roots) {
    if (root->id() < firstOfTheFight || root->decodes() == 0) continue;
    SCOPED_TRACE(std::to_string(root->width()) + " x " + std::to_string(root->height()));
    ++decoded;
    EXPECT_EQ(root->decodes(), 1);
    EXPECT_EQ(root->surface(), nullptr) << "its decoded pixels went once its copies were made";
    biggest = std::max(biggest, static_cast<long long>(root->width()) * root->height());
  }
  EXPECT_GE(decoded, 6) << "the atlases of the panel and the cards, the backdrop, the opponents";
  EXPECT_LT(mostInAFrame, biggest) << "the biggest atlas was decoded on the main thread";
}

}  // namespace
}  // namespace dorvane
