// The remote version list: which entry the build takes, how the base address is rebuilt from it,
// what is ignored, and the fetch itself against the local test server.

#include <gtest/gtest.h>

#include <string>

#include "application/GameConfig.h"
#include "application/controller/resources/ReadVersionController.h"
#include "tests/client/support/StartupTestSupport.h"

namespace dorvane {
namespace {

using json = nlohmann::json;

// Checks how a JSON version list turns into the addresses held by GameConfig, first from
// hand-built text and then over a real fetch. The choice tests pass a list to applyList and read
// the outcome back from the GameConfig singleton. The fixture gives that singleton known
// addresses, version and channel before a test and puts the earlier values back afterwards,
// because other tests in the same process share it. The fetch tests start a StartupWorld with its
// own server instead, and drive frames until the completion callback has run.
class VersionListChoice : public ::testing::Test {
 protected:
  void SetUp() override {
    GameConfig& c = GameConfig::getInstance();
    // The values must stand in the order of the members of saved_. Four of them are strings, so a
    // swapped pair would still compile and would restore the wrong fields.
    saved_ = {c.apiMainPath, c.apiLoginPath, c.noticeUrl, c.mainVersion, c.loginType};
    c.apiMainPath = "http://oldhost:80/game/";
    c.apiLoginPath = c.apiMainPath;
    c.noticeUrl = "http://oldhost/notice.html";
    c.mainVersion = "1.0.0";
    // Lists in these tests address this build by channel 11; an entry with another number belongs
    // to a foreign channel.
    c.loginType = 11;
  }
  void TearDown() override {
    GameConfig& c = GameConfig::getInstance();
    c.apiMainPath = saved_.main;
    c.apiLoginPath = saved_.login;
    c.noticeUrl = saved_.notice;
    c.mainVersion = saved_.version;
    c.loginType = saved_.code;
  }
  // Channel and port are json values, so a test can give them as number or as text. A null channel
  // leaves the key out altogether instead of writing a null.
  static json entry(json channel, const char* version, const char* ip, json port, const char* notice) {
    json e = {{"clientVersionCode", version}, {"loginIp", ip}, {"loginPort", port}, {"noticeUrl", notice}};
    if (!channel.is_null()) e["channelId"] = channel;
    return e;
  }
  GameConfig& c = GameConfig::getInstance();

 private:
  struct {
    std::string main, login, notice, version;
    int code;
  } saved_;
};

TEST_F(VersionListChoice, TheBuildsChannelIsTakenEvenWhenItComesLater) {
  // The matching entry stands last and carries version 9.9.9, so a choice by position or by client
  // version would pick one of the two entries before it.
  const json list = {entry(nullptr, "1.0.0", "any.example", 8001, "http://any/n.html"),
                     entry(3, "1.0.0", "xiaomi.example", 8003, "http://xiaomi/n.html"),
                     entry(11, "9.9.9", "uc.example", 8011, "http://uc/n.html")};
  ASSERT_TRUE(ReadVersionController::applyList(list.dump()));
  EXPECT_EQ(c.apiMainPath, "http://uc.example:8011/game/");
  EXPECT_EQ(c.apiLoginPath, c.apiMainPath);
  EXPECT_EQ(c.noticeUrl, "http://uc/n.html");
  EXPECT_EQ(c.mainVersion, "1.0.0") << "the client version stays the build's own";
}

TEST_F(VersionListChoice, AChannelIdGivenAsTextMatches) {
  // Both the channel and the port of the second entry are text here, and must give the same
  // address as the numbers 11 and 8011.
  const json list = {entry(nullptr, "1.0.0", "any.example", 8001, "http://any/n.html"),
                     entry("11", "1.0.0", "uc.example", "8011", "http://uc/n.html")};
  ASSERT_TRUE(ReadVersionController::applyList(list.dump()));
  EXPECT_EQ(c.apiMainPath, "http://uc.example:8011/game/");
}

TEST_F(VersionListChoice, WithoutTheChannelTheEntryForTheClientVersionAndThenTheFirstIsTaken) {
  // The first entry has the right version but belongs to channel 5, the second has no channel but
  // version 2.0.0. The third has no channel and 1.0.0, so port 83 wins: a foreign channel does not
  // win by its version.
  ASSERT_TRUE(ReadVersionController::applyList(json({entry(5, "1.0.0", "other.example", 81, "http://o/n.html"),
                                                     entry(nullptr, "2.0.0", "new.example", 82, "http://n/n.html"),
                                                     entry(nullptr, "1.0.0", "mine.example", 83, "http://m/n.html")})
                                                    .dump()));
  EXPECT_EQ(c.apiMainPath, "http://mine.example:83/game/");

  // Now neither the channel nor the version fits any entry, which leaves the first one, port 84.
  ASSERT_TRUE(ReadVersionController::applyList(json({entry(5, "2.0.0", "first.example", 84, "http://f/n.html"),
                                                     entry(6, "3.0.0", "second.example", 85, "http://s/n.html")})
                                                    .dump()));
  EXPECT_EQ(c.apiMainPath, "http://first.example:84/game/");
  EXPECT_EQ(c.noticeUrl, "http://f/n.html");
  EXPECT_EQ(c.mainVersion, "1.0.0");
}

TEST_F(VersionListChoice, TheBaseAddressKeepsItsSchemeAndPathAndTakesTheEntrysHostAndPort) {
  struct Case {
    const char* current;
    const char* rebuilt;
  };
  // The cases cover an address with a port, which is replaced, one without a port, which gains
  // one, and one without a path, which ends up with a single slash.
  const json e = entry(11, "1.0.0", "X", 8080, "http://x/n.html");
  for (const Case k : {Case{"http://oldhost:80/game/", "http://X:8080/game/"},
                       Case{"https://secure.example/dorvane/", "https://X:8080/dorvane/"},
                       Case{"http://oldhost", "http://X:8080/"}}) {
    auto rebuilt = ReadVersionController::rebuildBasePath(k.current, e);
    ASSERT_TRUE(rebuilt) << k.current;
    EXPECT_EQ(*rebuilt, k.rebuilt) << k.current;
  }
  EXPECT_FALSE(ReadVersionController::rebuildBasePath("not an address", e));
}

TEST_F(VersionListChoice, MalformedEntriesAreIgnored) {
  // The objects all carry channel 11, so they can drop out for their content alone: a path or a
  // user part in the host, a port above 65535, a port with a letter, port 0, and no host at all.
  const json broken = {
      "a text",
      entry(11, "1.0.0", "evil.example/path", 8011, "http://e/n.html"),
      entry(11, "1.0.0", "user@evil.example", 8011, "http://e/n.html"),
      entry(11, "1.0.0", "uc.example", 70000, "http://e/n.html"),
      entry(11, "1.0.0", "uc.example", "80a", "http://e/n.html"),
      entry(11, "1.0.0", "uc.example", 0, "http://e/n.html"),
      json{{"channelId", 11}, {"noticeUrl", "http://e/n.html"}},
  };
  // The result is true although nothing was taken: it tells that the reply was a list, not that an
  // entry was applied.
  ASSERT_TRUE(ReadVersionController::applyList(broken.dump()));
  EXPECT_EQ(c.apiMainPath, "http://oldhost:80/game/") << "no usable entry: nothing changes";
  EXPECT_EQ(c.noticeUrl, "http://oldhost/notice.html");

  json withGood = broken;
  // The good entry stands behind the broken ones, so the search has to go on past them. Its host
  // and its notice page are judged apart: the first is taken while the second is dropped.
  withGood.push_back(entry(11, "1.0.0", "uc.example", 8011, "javascript:alert(1)"));
  ASSERT_TRUE(ReadVersionController::applyList(withGood.dump()));
  EXPECT_EQ(c.apiMainPath, "http://uc.example:8011/game/") << "the first usable entry of the channel";
  EXPECT_EQ(c.noticeUrl, "http://oldhost/notice.html") << "a notice page that is no web address is ignored";
}

TEST_F(VersionListChoice, AReplyThatIsNoListOrAnEmptyListChangesNothing) {
  for (const char* reply : {"{\"loginIp\": \"x\"}", "garbage", "", "[]"}) {
    // The result is not checked in the loop because it differs between these replies; the two
    // checks after it pin one of either kind.
    ReadVersionController::applyList(reply);
    EXPECT_EQ(c.apiMainPath, "http://oldhost:80/game/") << reply;
    EXPECT_EQ(c.noticeUrl, "http://oldhost/notice.html") << reply;
  }
  EXPECT_FALSE(ReadVersionController::applyList("{}"));
  EXPECT_TRUE(ReadVersionController::applyList("[]"));
}

TEST(VersionListFetch, TheListOfTheTestServerPointsTheClientAtIt) {
  testing::StartupWorld world;
  ASSERT_TRUE(world.started) << world.server.lastError();
  GameConfig& c = GameConfig::getInstance();
  // The starting address has to differ from the server's, or the comparison below would hold
  // without any update.
  c.apiMainPath = "http://127.0.0.1:1/dorvane/";
  int completed = 0;
  ReadVersionController::getInstance().start([&] { ++completed; });
  ASSERT_TRUE(world.driver.runUntil([&] { return completed > 0; }, 600));
  // The extra frames give a second completion the chance to show up before the count is compared
  // with 1.
  world.driver.runFrames(3);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(c.apiMainPath, world.server.baseUrl());
  EXPECT_EQ(c.noticeUrl, world.server.baseUrl() + "notice.html");
  EXPECT_EQ(world.server.requestCount("versionList"), 1u);
}

TEST(VersionListFetch, AFailedFetchGoesOnWithTheBuiltInAddresses) {
  testing::StartupWorld world;
  ASSERT_TRUE(world.started) << world.server.lastError();
  GameConfig& c = GameConfig::getInstance();
  c.apiMainPath = "http://built-in.example/dorvane/";
  // Three failures are queued for the same request: a dropped connection, a list cut off in the
  // middle under status 200, and status 500. The loop runs one fetch for each and expects the same
  // outcome whichever comes first.
  world.server.setNextDrop("versionList");
  world.server.setNextRawAnswer("versionList", "[{\"loginIp\": \"x\"", 200);
  world.server.setNextRawAnswer("versionList", "gone", 500);
  for (int i = 0; i < 3; ++i) {
    int completed = 0;
    ReadVersionController::getInstance().start([&] { ++completed; });
    ASSERT_TRUE(world.driver.runUntil([&] { return completed > 0; }, 600)) << "attempt " << i;
    EXPECT_EQ(c.apiMainPath, "http://built-in.example/dorvane/") << "attempt " << i;
  }
}

}  // namespace
}  // namespace dorvane
