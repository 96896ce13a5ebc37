// The start-up lists carry what the features to come look up by name: their texture groups,
// the battle's clip and icon atlases, the strengthening particles, three more digit styles and
// the recharge welfare table. The client starts with all of them loaded.

#include <gtest/gtest.h>

#include <string>

#include "application/GameConfig.h"
#include "application/controller/resources/TableKeeper.h"
#include "application/event/GameSignals.h"
#include "application/model/MCTextureProxy.h"
#include "application/model/OtherTextureProxy.h"
#include "application/model/ParticleTextureProxy.h"
#include "application/utils/asset/BasisAssetsManager.h"
#include "engine/data/Xml.h"
#include "system/utils/tcontrol/NumberWordMediator.h"
#include "tests/client/support/LiveClientSupport.h"

namespace dorvane {
namespace {

TEST(StartupLists, TheClientStartsWithEveryGroupAtlasParticleDigitStyleAndTableTheFeaturesName) {
  testing::StartupWorld world;
  ASSERT_TRUE(world.started) << world.server.lastError();
  testing::prepareLiveStartup(world);
  int loginRequests = 0;
  auto login = GameSignals::scenesViewSignal.add([&](const Payload& p) {
    if (p.name() == "scenes_login_view") ++loginRequests;
  });
  auto entry = testing::startLiveClient(world);
  ASSERT_TRUE(world.driver.runUntil([&] { return loginRequests > 0; }, 3000, 30)) << "the start reaches the login";

  BasisAssetsManager& store = GameConfig::getInstance().assetManager();
  for (const char* group : {"fightUi", "cardSkillEffect1", "skillcommonUi", "StarCardUi", "pataRankUi", "gold",
                            "giftUi", "IntegralShop", "chatUi", "rechangeUi", "vipUi"}) {
    // A feature that lays out its pictures on the atlas replaces the group-named placeholder.
    EXPECT_TRUE(store.getTextureAtlas(group)) << group << ": its placeholder atlas is loaded";
  }
  // The battle lays out its clips on the clip atlas: the ring of a played card is one of them.
  EXPECT_FALSE(MCTextureProxy::getInstance().getTexture("xuanpaiguangquan", "cardBasisEffect").empty());
  EXPECT_FALSE(MCTextureProxy::getInstance().getTexture("shufflingAction", "cardBasisEffect").empty()) << "the shuffle";
  EXPECT_TRUE(OtherTextureProxy::getInstance().getTexture("cloud", "loadingRes"));
  EXPECT_TRUE(OtherTextureProxy::getInstance().getTextureOne("fightHelpImg")) << "found by name alone";
  for (const char* set : {"qianghua", "qianghua2"}) {
    const auto particle = ParticleTextureProxy::getInstance().getTextureObj(set);
    EXPECT_TRUE(particle.has_value()) << set << ": texture and emitter description";
  }
  // Every digit, both signs: twelve glyphs per style.
  for (const char* style : {"numberX", "numberW", "numberY"}) {
    EXPECT_EQ(NumberWordMediator::getInstance().getNumberSprite(1234567890, style, 18, 1)->numChildren(), 11) << style;
    EXPECT_EQ(NumberWordMediator::getInstance().getNumberSprite(0, style, 18, 2)->numChildren(), 2) << style;
  }
  EXPECT_EQ(NumberWordMediator::getInstance().getNumberSprite(12, "numberQ", 18)->numChildren(), 0)
      << "a style the atlas lacks draws nothing, so the counts above mean something";

  const TableKeeper::Table* welfare = TableKeeper::getInstance().find("payWelfarexml");
  ASSERT_TRUE(welfare && welfare->xml) << "the welfare table is loaded and kept for its owner";
  EXPECT_EQ(engine::countChildren(welfare->xml->root(), "payWelfare"), 3u);
}

}  // namespace
}  // namespace dorvane
