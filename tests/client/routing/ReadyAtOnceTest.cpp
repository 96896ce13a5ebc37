// A texture group that is ready at once completes inside loadTexture: the view built then may
// replace the very mediator that asked (a view switch, a detail that closes itself). Under
// AddressSanitizer loadTexture read the destroyed mediator before it kept itself alive.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "application/utils/asset/AssetTextureManager.h"
#include "application/view/BaseMediator.h"

namespace dorvane {
namespace {

class CountingHost : public BaseMediator {
 public:
  CountingHost() : BaseMediator("CountingHost") {}
  void returnFun() override { ++reports; }
  int reports = 0;
};

// Leaves its host, disposed, as soon as its content is built.
class LeavingView : public BaseMediator {
 public:
  LeavingView(std::weak_ptr<BaseMediator> host, bool withTextures) : BaseMediator("LeavingView", std::move(host)) {
    if (withTextures)
      loadIDArr = std::make_shared<GameAssetManager::TextureList>(GameAssetManager::TextureList{"readyAtOnceUi"});
  }
  void loadTextureComplete() override {
    ++built;
    groupWhileBuilding = AssetTextureManager::getInstance().textureArr;
    removeFromParent(true);
  }
  void arrive() { loadTexture(); }

  int built = 0;
  GameAssetManager::TextureListPtr groupWhileBuilding;
};

TEST(ReadyAtOnce, AViewReplacedByItsOwnReadyCallbackIsNotReadAfterItGoes) {
  for (bool withTextures : {true, false}) {
    auto host = std::make_shared<CountingHost>();
    auto view = std::make_shared<LeavingView>(host, withTextures);
    host->addChild(view);
    std::weak_ptr<LeavingView> weak = view;
    LeavingView* raw = view.get();
    view.reset();  // the host holds it alone now

    AssetTextureManager::getInstance().textureArr = nullptr;
    raw->arrive();

    EXPECT_TRUE(weak.expired()) << withTextures;
    EXPECT_EQ(host->numChildren(), 0) << withTextures;
    // The host still hears that its view was ready, once.
    EXPECT_EQ(host->reports, 1) << withTextures;
  }
}

TEST(ReadyAtOnce, TheViewBuiltInTheCallbackSeesItsOwnGroupAsTheCurrentOne) {
  auto host = std::make_shared<CountingHost>();
  auto view = std::make_shared<LeavingView>(host, true);
  host->addChild(view);
  AssetTextureManager::getInstance().textureArr = nullptr;
  view->arrive();
  EXPECT_EQ(view->built, 1);
  ASSERT_TRUE(view->groupWhileBuilding);
  EXPECT_EQ(*view->groupWhileBuilding, GameAssetManager::TextureList{"readyAtOnceUi"});
}

}  // namespace
}  // namespace dorvane
