// The load queue's frame budget: after the frame a run starts, each frame takes as many entries
// as the budget allows (a count on the fixed clock), so a long queue ends in few frames while
// the progress still moves frame by frame.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <string>
#include <vector>

#include "application/utils/asset/BasisAssetsManager.h"
#include "engine/testing/TestDriver.h"
#include "tests/client/support/ClientTestSupport.h"
#include "tests/client/support/ScreenshotSupport.h"

namespace dorvane {
namespace {

// Fills an asset store with ten tiny files and counts, after each driver frame, how many of them
// it holds. The one picture used is drawn with SDL, saved to a scratch file and read back as
// bytes, then written under seven names beside three small tables. A test sets isFile to false and
// the budget before it queues and starts, so that the loading happens in the frames it runs.
std::string smallPng() {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 10, 200, 40, 255));
  const std::string tmp = dorvane::testing::tempShot("dorvane-budget-4x4.png").string();
  IMG_SavePNG(s, tmp.c_str());
  SDL_FreeSurface(s);
  std::string out = testing::readFile(tmp);
  std::filesystem::remove(tmp);
  return out;
}

class AssetBudget : public ::testing::Test {
 protected:
  // Supplies the frames that move the queue on, and the display without which loadQueue refuses to
  // start.
  engine::TestDriver driver;
  testing::FileRoots roots;

  // Seven pictures and three tables, queued.
  void queueTen(BasisAssetsManager& store) {
    const std::string png = smallPng();
    for (int i = 0; i < 7; ++i) {
      roots.app.write("res/p" + std::to_string(i) + ".png", png);
      // The string_view is spelled out because enqueue also takes json, to which a string converts
      // as well.
      store.enqueue(std::string_view("res/p" + std::to_string(i) + ".png"));
    }
    for (int i = 0; i < 3; ++i) {
      roots.app.write("config/t" + std::to_string(i) + ".xml", "<t/>");
      store.enqueue(std::string_view("config/t" + std::to_string(i) + ".xml"));
    }
  }
  // Each lookup adds 0 or 1. Pictures count once their source is held, so no texture has to be
  // made.
  static int loaded(const BasisAssetsManager& store) {
    int n = 0;
    for (int i = 0; i < 7; ++i) n += store.isTexture("p" + std::to_string(i));
    for (int i = 0; i < 3; ++i) n += store.hasXml("t" + std::to_string(i));
    return n;
  }
};

}  // namespace

TEST_F(AssetBudget, EachFrameTakesTheBudgetsCountOfEntriesOnTheFixedClock) {
  // The length of the vector is also the number of frames that are run.
  struct Case {
    int perFrame;
    std::vector<int> loadedAfterEachFrame;
  };
  // With 4 per frame the ten entries end as 4, 8 and 10, the last frame taking the two that
  // remain; 16 exceeds the queue and empties it in one frame.
  for (const Case& c : {Case{1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}, Case{4, {4, 8, 10}}, Case{16, {10}}}) {
    SCOPED_TRACE(c.perFrame);
    // A new store for each case, because names loaded by the previous case would be counted again.
    BasisAssetsManager store;
    store.isFile = false;
    store.setFrameBudget({c.perFrame, 0});
    queueTen(store);
    bool done = false;
    ASSERT_TRUE(store.loadQueueComplete([&] { done = true; }));
    EXPECT_EQ(loaded(store), 0) << "the call that starts the run loads nothing";
    std::vector<int> seen;
    for (std::size_t f = 0; f < c.loadedAfterEachFrame.size(); ++f) {
      driver.runFrames(1);
      seen.push_back(loaded(store));
    }
    EXPECT_EQ(seen, c.loadedAfterEachFrame);
    // No extra frame is run, so completion must arrive in the same frame as the last entry.
    EXPECT_TRUE(done);
  }
}

TEST_F(AssetBudget, ProgressIsReportedBeforeEveryEntryWithinAFrame) {
  BasisAssetsManager store;
  store.isFile = false;
  // Above the ten entries queued, so the whole run fits into the single frame below.
  store.setFrameBudget({16, 0});
  queueTen(store);
  std::vector<double> progress;
  ASSERT_TRUE(store.loadQueue([&](double p) { progress.push_back(p); }));
  driver.runFrames(1);
  // Ten reports come before the entries and one at the end: 0.0, 0.1 and so on up to 1.0.
  ASSERT_EQ(progress.size(), 11u);
  for (std::size_t i = 0; i < progress.size(); ++i) EXPECT_DOUBLE_EQ(progress[i], i / 10.0);
}

}  // namespace dorvane
