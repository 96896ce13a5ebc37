// The server list: display order, lookups by id, the recent list, the new mark and addresses
// from the network that do not parse.

#include <gtest/gtest.h>

#include "application/model/ServerProxy.h"
#include "system/manager/SysTimeEventManager.h"

namespace dorvane {
namespace {

using json = nlohmann::json;

// The extra fields are merged last, so a key given there replaces the default: row(7, 1,
// {{"sName", "旧"}}) keeps every other field. The default must be an empty object, because update
// throws on a null argument. The port ends in the last digit of the id, so row 5 gets 18085.
json row(int sId, int order, json extra = json::object()) {
  json r = {{"sId", sId}, {"sName", "区" + std::to_string(sId)}, {"order", order},
            {"sIP", "http://127.0.0.1:1808" + std::to_string(sId % 10) + "/dorvane/"}, {"sHost", "127.0.0.1;9000"}};
  r.update(extra);
  return r;
}

// The ids come out in the order of the list, so one comparison checks both which servers are
// present and how they are sorted.
std::vector<int> ids(const std::vector<ServerPtr>& list) {
  std::vector<int> out;
  for (const auto& s : list) out.push_back(s->sId);
  return out;
}

// The proxy is a singleton, so lists set by one test would still be there in the next. Clearing on
// both sides keeps the tests independent of their order.
class ServerList : public ::testing::Test {
 protected:
  void SetUp() override { proxy.clear(); }
  void TearDown() override { proxy.clear(); }
  ServerProxy& proxy = ServerProxy::getInstance();
};

TEST_F(ServerList, ServersAreListedLargestOrderFirst) {
  // Servers 3 and 4 tie at 7 and stay in the order they were sent, so the orders 10, 7, 7, 3 give
  // 2, 3, 4, 1.
  proxy.setServerList({row(1, 3), row(2, 10), row(3, 7), row(4, 7)});
  EXPECT_EQ(ids(proxy.getServerList()), (std::vector<int>{2, 3, 4, 1}));
}

TEST_F(ServerList, FieldsAreReadTolerantly) {
  // Numbers sent as text are read as numbers, text that is no number gives 0, and a missing
  // address stays empty.
  proxy.setServerList({{{"sId", "8003"}, {"sName", "三区"}, {"stat", "2"}, {"order", "x"}, {"cTime", 4102444800LL}}});
  auto s = proxy.getServerItem(8003);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->sName, "三区");
  EXPECT_TRUE(s->underMaintenance());
  EXPECT_EQ(s->order, 0);
  EXPECT_EQ(s->cTime, 4102444800LL);  // past 2038: kept whole
  EXPECT_TRUE(s->sIP.empty());
}

TEST_F(ServerList, TheNewMarkCoversTheLast14DaysOfTheServerClock) {
  auto& clock = SysTimeEventManager::getInstance();
  clock.systimeNum = 1700000000;
  // Here true means the server is still new. Fourteen days are 14 * 86400 = 1209600 seconds and
  // the edge is included; one second older is out, while a start time ahead of the clock counts as
  // new.
  EXPECT_TRUE(proxy.isOutTime(1700000000 - 1209600));
  EXPECT_FALSE(proxy.isOutTime(1700000000 - 1209601));
  EXPECT_TRUE(proxy.isOutTime(1700000000 + 60));
}

TEST_F(ServerList, LookupsByIdAndTheRecentList) {
  proxy.setServerList({row(5, 1), row(2, 2), row(4, 3)});
  EXPECT_EQ(proxy.getServerItem(99), nullptr);
  EXPECT_EQ(proxy.getServerItem(5)->sName, "区5");
  // The result follows the order of the ids asked for, not the display order, which would put 2
  // before 5. The unknown 99 is left out, and a null instead of a list gives no value at all.
  EXPECT_EQ(ids(*proxy.getSelectArr(json{5, 99, 2})), (std::vector<int>{5, 2}));
  EXPECT_FALSE(proxy.getSelectArr(json()).has_value());

  // A later list without server 4: the recent list still knows it, the current list does not.
  proxy.setServerList({row(5, 1), row(2, 2)});
  EXPECT_EQ(proxy.getServerItem(4), nullptr);
  EXPECT_EQ(ids(*proxy.getSelectArr(json::array({4}))), std::vector<int>{4});
}

TEST_F(ServerList, ARowWithTheSameIdReplacesTheEarlierInTheIndexOnly) {
  proxy.setServerList({row(7, 1, {{"sName", "旧"}}), row(7, 0, {{"sName", "新"}})});
  // Both rows stay in the display list, and getServerItem answers with the earlier one while
  // getSelectArr answers with the later.
  EXPECT_EQ(proxy.getServerList().size(), 2u);
  EXPECT_EQ(proxy.getServerItem(7)->sName, "旧");
  EXPECT_EQ(proxy.getSelectArr(std::vector<int>{7})[0]->sName, "新");
}

TEST_F(ServerList, AnAddressThatDoesNotParseIsNotTaken) {
  // A single row is wrapped with json::array because braces around one json value may be taken as
  // a copy of it instead of a list holding it.
  proxy.setServerList(json::array({row(1, 1)}));
  const std::string good = proxy.getServerItem(1)->sIP;
  proxy.setServerList({row(1, 1, {{"sIP", "javascript:alert(1)"}, {"sHost", "127.0.0.1;70000"}}),
                       row(2, 1, {{"sIP", "http://127.0.0.1:0/"}, {"sHost", ";80"}})});
  // Each bad address is refused by itself: a scheme that is not http, ports 70000 and 0 outside 1
  // to 65535, and a host that is missing before the semicolon. Server 1 falls back to the address
  // from the earlier list, but server 2 never had one and stays empty.
  EXPECT_EQ(proxy.getServerItem(1)->sIP, good);
  EXPECT_EQ(proxy.getServerItem(1)->sHost, "127.0.0.1;9000");
  EXPECT_TRUE(proxy.getServerItem(2)->sIP.empty());
  EXPECT_TRUE(proxy.getServerItem(2)->sHost.empty());
}

TEST_F(ServerList, AValueThatIsNoListChangesNothingAndItemDataRedrawsBothLists) {
  proxy.setServerList(json::array({row(1, 1)}));
  proxy.setServerList(json());
  // These braces build an object with the key sId, not a list of rows, so the list set before must
  // survive it just as it survives the null.
  proxy.setServerList({{"sId", 3}});
  EXPECT_EQ(ids(proxy.getServerList()), std::vector<int>{1});

  int all = 0, recent = 0;
  proxy.setAreaListData1([&] { ++all; });
  proxy.setAreaListData2([&] { ++recent; });
  proxy.itemData();
  EXPECT_EQ(all, 1);
  EXPECT_EQ(recent, 1);
}

}  // namespace
}  // namespace dorvane
