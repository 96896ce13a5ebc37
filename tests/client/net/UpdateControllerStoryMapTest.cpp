// The story map's keys of an update block reach the story-map proxies once they have connected
// their hooks: the opened maps move to the front, the stars merge.

#include <gtest/gtest.h>

#include "application/model/BrightProxy.h"
#include "application/model/TollgateProxy.h"
#include "tests/client/net/ReplyUpdateFixture.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using testing::ReplyUpdate;

TEST_F(ReplyUpdate, TheMapAndStageKeysReachTheStoryMapProxies) {
  auto& bright = BrightProxy::getInstance();
  bright.connectUpdateHooks();
  bright.setbrightList(testing::shippedTable("mapxml"));
  TollgateProxy::getInstance().settollgateList(testing::shippedTable("pointxml"));

  // A list of ids reads as the ids joined by ","; an id of no offered map is skipped.
  update({{"maps", json::array({800005, 899999, 800002})}, {"points", "810102,2;810101,1"}});
  ASSERT_GE(bright.getbrightList().size(), 3u);
  EXPECT_EQ(bright.getbrightList()[0]->mapId, 800005);
  EXPECT_EQ(bright.getbrightList()[1]->mapId, 800002);
  EXPECT_EQ(bright.getbrightList()[2]->mapId, 800001);
  EXPECT_EQ(TollgateProxy::getInstance().getTollgate(810102), 2);

  update({{"points", "810101,3"}});
  EXPECT_EQ(TollgateProxy::getInstance().getTollgate(810101), 3);
  EXPECT_EQ(TollgateProxy::getInstance().getTollgate(810102), 2) << "a stage not named keeps its stars";
  EXPECT_EQ(owners->calls("setOpenBright"), 0) << "no keeping hook in between";
}

}  // namespace
}  // namespace dorvane
