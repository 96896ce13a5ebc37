// The start-up asset queue: the texture lists go to their holders and the UI kit, every listed
// file is queued once, progress climbs to 1, and at full progress the layout, the texture
// holders, the number builder and the nine-slice atlas get the loaded store, once.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "application/GameConfig.h"
#include "application/controller/resources/AssetsController.h"
#include "application/model/BgTextureProxy.h"
#include "application/model/MCTextureProxy.h"
#include "application/model/OtherTextureProxy.h"
#include "engine/testing/TestDriver.h"
#include "system/event/GameEvent.h"
#include "system/utils/tcontrol/TImage.h"
#include "system/utils/tcontrol/TPanel.h"
#include "tests/client/tcontrol/KitFixture.h"

namespace dorvane {
namespace {

using json = nlohmann::json;

// Writes an atlas pair into the package folder.
void shipAtlas(testing::TempDir& app, const std::string& path, const std::string& name,
               const std::vector<testing::Region>& regions) {
  // atlasXml fills in w and h with the sheet size its regions need, and the image is then made to
  // that size. The XML therefore has to be written first, or the picture would be 0 by 0.
  int w = 0, h = 0;
  app.write(path + ".xml", testing::atlasXml(name, regions, w, h));
  app.write(path + ".png", testing::pngBytes(w, h));
}

struct QueueRun {
  std::vector<double> progress;
  // A count and not a flag, so that a second completion shows.
  int completions = 0;
};

class AssetQueue : public ::testing::Test {
 protected:
  AssetQueue() {
    // The hooks are set before a test calls start, so the very first progress report is caught
    // too.
    assets.setUiComplete([this](double p) { run.progress.push_back(p); });
    completeConn = assets.addEventListener(GameEvent::COMPLETE, [this](engine::Event&) { ++run.completions; });
  }
  // The controller is a singleton and outlives the fixture, while the callback captures this. Left
  // in place, it would write into a destroyed run at the next report.
  ~AssetQueue() override { assets.setUiComplete(nullptr); }

  // Starts the stage and runs frames until it completes.
  bool startAndWait(const json& config) {
    assets.start(config);
    // Gives false if the stage has not completed within the limit of 300. completions is not set
    // back to 0 here, so a second call in the same test would return at once on the earlier
    // completion.
    return driver.runUntil([&] { return run.completions > 0; }, 300);
  }
  std::size_t queuedCount(const std::string& path) const {
    // Paths are compared exactly, extension included, so the .png and .atf forms of one texture
    // count as different files.
    const auto& urls = GameConfig::getInstance().assetManager().uniqueUrls();
    return static_cast<std::size_t>(std::count(urls.begin(), urls.end(), path));
  }

  engine::TestDriver driver;
  testing::FileRoots roots;
  AssetsController& assets = AssetsController::getInstance();
  // The store is shared by all tests in the process, so what one test queues or loads is not tied
  // to that test's fixture.
  BasisAssetsManager& store = GameConfig::getInstance().assetManager();
  QueueRun run;
  engine::Connection completeConn;
};

TEST_F(AssetQueue, ProgressClimbsToOneAndEveryListReachesItsHolder) {
  shipAtlas(roots.app, "res/ui/qaUi", "qaUi", {{"yuanbao.png", 40, 40}});
  // The lazy atlas really is on disk. Its absence from the store later is therefore due to its
  // local mark of 0 and not to a missing file.
  shipAtlas(roots.app, "res/ui/qaLazy", "qaLazy", {{"x", 8, 8}});
  shipAtlas(roots.app, "res/clip/qaRun", "qaRun", {{"run0000", 8, 8}, {"run0001", 8, 8}});
  std::vector<testing::Region> pieces;
  // The pieces are named qa_slice0 to qa_slice8, and the nine-slice lookup below is given only the
  // common prefix.
  for (int i = 0; i < 9; ++i) pieces.push_back({"qa_slice" + std::to_string(i), 10, 10});
  shipAtlas(roots.app, "res/ui/qaNine", "qaNine", pieces);
  shipAtlas(roots.app, "res/ui/number", "number", {{"numberA0001", 10, 10}});
  roots.app.write("res/bg/qaBg.png", testing::pngBytes(64, 32));
  roots.app.write("xml/qaLayout.xml", testing::layoutOf(R"(<control type="panel" name="coin_panel" file_name="qaUi.fla">
      <control type="image" file_name="qaUi.fla" img_name="yuanbao.png" width="40" height="40"/></control>)"));
  // The same row goes into both mcTexture and otherTexture, so its two files are named twice and
  // must be queued only once.
  const json clip = {{"name", "qaRun"}, {"texture", "res/clip/qaRun.png"}, {"xml", "res/clip/qaRun.xml"}, {"local", "1"}};
  const json config = {
      {"uiTexture",
       {{{"name", "qaUi"}, {"texture", "res/ui/qaUi.png"}, {"xml", "res/ui/qaUi.xml"}, {"local", "1"}},
        {{"name", "number"}, {"texture", "res/ui/number.png"}, {"xml", "res/ui/number.xml"}, {"local", "1"}},
        {{"name", "qaLazy"}, {"texture", "res/ui/qaLazy.png"}, {"xml", "res/ui/qaLazy.xml"}, {"local", "0"}}}},
      {"mcTexture", {clip}},
      {"otherTexture", {clip}},
      {"bgTexture", {{{"texture", "res/bg/qaBg.png"}}}},
      {"mapTexture", json::array()},
      {"nineSliceTexture", {{"name", "qaNine"}, {"texture", "res/ui/qaNine.png"}, {"xml", "res/ui/qaNine.xml"}}},
      {"uiXml", {{"name", "qaLayout"}, {"path", "xml/qaLayout.xml"}}},
  };
  ASSERT_TRUE(startAndWait(config));
  // A few frames beyond completion give a repeated hand-over the chance to show up in the count.
  driver.runFrames(3);
  EXPECT_EQ(run.completions, 1) << "the hand-overs run once";

  // qaUi, number, qaRun (named twice, queued once), qaBg, qaNine, the layout: 10 files.
  EXPECT_EQ(queuedCount("res/clip/qaRun.png"), 1u);
  // Atlases count twice, for image and XML: qaUi, number, qaRun and qaNine make 8, and qaBg and
  // the layout add one each.
  const std::size_t n = 10;
  // There is one report before each file and one at the end, so ten files give eleven values: 0,
  // 0.1, 0.2 and so on up to 1.
  ASSERT_EQ(run.progress.size(), n + 1);
  for (std::size_t i = 0; i <= n; ++i)
    EXPECT_NEAR(run.progress[i], static_cast<double>(i) / n, 1e-9) << "before file " << i;

  EXPECT_FALSE(store.isTexture("qaLazy")) << "a uiTexture row not marked local is not loaded";
  EXPECT_EQ(queuedCount("res/ui/qaLazy.png"), 0u);
  const json& kit = UIMediator::getInstance().uiObjectList();
  EXPECT_EQ(kit["qaLazy"]["texture"], "res/ui/qaLazy.png") << "the kit has every row";

  auto coin = UIMediator::getInstance().instanceUIAs<TPanel>("coin_panel");
  ASSERT_TRUE(coin) << "the layout reached the kit";
  EXPECT_TRUE(coin->sonDisplayAs<TImage>("yuanbao.png")->image);
  EXPECT_TRUE(NineSliceBgMediator::getInstance().getNineSliceTexture("qa_slice")) << "the nine-slice atlas too";
  EXPECT_TRUE(BgTextureProxy::getInstance().getBgTexture("qaBg"));
  EXPECT_EQ(MCTextureProxy::getInstance().mcObjectList()["qaRun"]["xml"], "res/clip/qaRun.xml");
  EXPECT_TRUE(store.isTextures("qaRun")) << "a clip row marked local is made at start-up";
  EXPECT_TRUE(OtherTextureProxy::getInstance().getTexture("run0001", "qaRun"));
  // The number 1 has one digit, so the sprite holds one child, drawn from the region numberA0001
  // shipped above.
  EXPECT_EQ(NumberWordMediator::getInstance().getNumberSprite(1, "numberA", 10)->numChildren(), 1);
}

TEST_F(AssetQueue, LocalUiTexturesLoadFromTheBuildsTextureType) {
  GameConfig& c = GameConfig::getInstance();
  const std::string saved = c.resType;
  // A local uiTexture row has its extension replaced by this one before it is queued, so
  // LoginQa.png is asked for as LoginQa.atf. The kit's row carries the changed path as well.
  c.resType = ".atf";
  const json config = {{"uiTexture", {{{"name", "LoginQa"}, {"texture", "res/ui/LoginQa.png"}, {"xml", "res/ui/LoginQa.xml"}, {"local", "1"}}}}};
  ASSERT_TRUE(startAndWait(config)) << "missing files are skipped and the queue still ends";
  c.resType = saved;
  EXPECT_EQ(queuedCount("res/ui/LoginQa.atf"), 1u);
  EXPECT_EQ(queuedCount("res/ui/LoginQa.png"), 0u);
  EXPECT_EQ(UIMediator::getInstance().uiObjectList()["LoginQa"]["texture"], "res/ui/LoginQa.atf");
  // The cut is at the dot of the file name. Cutting at the first dot would turn this path into
  // res/v1.atf.
  EXPECT_EQ(AssetsController::localTexturePath("res/v1.2/a.png", ".atf"), "res/v1.2/a.atf")
      << "a dot in a folder does not cut the path";
  // Without an extension there is nothing to replace, and the path comes back unchanged.
  EXPECT_EQ(AssetsController::localTexturePath("res/ui/plain", ".atf"), "res/ui/plain");
}

TEST_F(AssetQueue, AnEmptyQueueCompletesAtOnce) {
  // The store is shared, so files still waiting from elsewhere would make the queue non-empty and
  // the rest of the test meaningless.
  ASSERT_TRUE(store.queue().empty());
  assets.start(json::object());
  // No frame has run since start, so completion is signalled from within the call.
  EXPECT_EQ(run.completions, 1) << "no file, no layout, no nine-slice atlas: complete all the same";
  ASSERT_EQ(run.progress.size(), 1u);
  // With no files, done divided by total would be 0 by 0, which is not a number, so a plain 1 has
  // to be reported.
  EXPECT_EQ(run.progress[0], 1.0) << "a number the loading bar can show";
  assets.start(json::array());
  EXPECT_EQ(run.completions, 1) << "a configuration that is not an object does nothing";
}

}  // namespace
}  // namespace dorvane
