// The chat as the running client reaches it: real replies from the local test server go through
// the request framework and the reply update, whose "tId" opens the chat; the chat socket of the
// same server then takes the login, relays another player's line and turns a five-star
// announcement into a banner notice for everyone.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "application/GameConfig.h"
#include "application/controller/BaseController.h"
#include "application/model/CardProxy.h"
#include "application/model/ChatProxy.h"
#include "application/model/ServerProxy.h"
#include "application/utils/connection/ConnectionQueue.h"
#include "application/view/ui/components/mian/ActivityManager.h"
#include "tests/client/chat/ChatTestSupport.h"
#include "tests/client/support/ClientTestSupport.h"
#include "tools/testserver/TestGameServer.h"

namespace dorvane {
namespace {

using namespace dorvane::testing;
using json = nlohmann::json;

// SetUp hands this to the client as CLIENT_KEY before the first request is signed.
constexpr const char* kDevKey = "dorvane-dev-key-local-test-server";

// A request of the interface with the given body fields, signed over them in order; counts its
// successes and failures.
class SignedRequest : public BaseController {
 public:
  // Held through a shared pointer by both the waiting test and the reply callbacks, so the
  // counters exist for as long as either of them needs them.
  struct Outcome {
    int successes = 0;
    int errors = 0;
  };
  SignedRequest(std::string name, std::vector<std::pair<std::string, json>> fields, std::shared_ptr<Outcome> outcome)
      : name_(std::move(name)), fields_(std::move(fields)), outcome_(std::move(outcome)) {}

  void start(const Payload&) override {
    // Called before the fields are put into sendObject. The key names are gathered in a separate
    // vector, as their order is what addKey passes on to the signature.
    beginSend();
    std::vector<std::string> keys;
    for (const auto& [key, value] : fields_) {
      sendObject[key] = value;
      keys.push_back(key);
    }
    addKey(keys);
    // The callbacks capture the outcome and not this object: send() lets go of its controller as
    // soon as start() returns, while the reply comes later.
    request(name_, [o = outcome_](const json&) { ++o->successes; }, [o = outcome_](const json&) { ++o->errors; });
  }

 private:
  std::string name_;
  std::vector<std::pair<std::string, json>> fields_;
  std::shared_ptr<Outcome> outcome_;
};

class ChatThroughReplies : public ::testing::Test {
 protected:
  void SetUp() override {
    resetChat();
    ConnectionQueue::getInstance().cancelAll();
    auto& config = GameConfig::getInstance();
    config.isRequestServer = false;
    config.isStartGame = false;
    // Port 0 lets the system choose a free port, so the base address can be read only after the
    // start has succeeded.
    ASSERT_TRUE(server.start(0)) << server.lastError();
    config.apiMainPath = server.baseUrl();
    config.apiLoginPath = server.baseUrl();
    config.CLIENT_KEY = kDevKey;
    config.setHttpInterface({{"login", "login"}, {"selServer", "selServer"}, {"gainCard", "gainCard"}});
    // This has to follow resetChat, which clears the owners of the update hooks. Without it a
    // reply carrying the token would not open the chat.
    ChatProxy::getInstance().connectUpdateHooks();
  }
  void TearDown() override {
    // Requests still under way are cancelled first, then the chat is closed, and the server stops
    // last. In the other order the chat would see a lost server.
    ConnectionQueue::getInstance().cancelAll();
    resetChat();
    server.stop();
  }

  bool send(const std::string& name, std::vector<std::pair<std::string, json>> fields) {
    auto outcome = std::make_shared<SignedRequest::Outcome>();
    std::make_shared<SignedRequest>(name, std::move(fields), outcome)->start(Payload());
    // The wait ends at the first reply of either kind. An error gives false, and so does running
    // into the time cap with no reply at all.
    return clock.pollUntil([&] { return outcome->successes + outcome->errors > 0; }) && outcome->successes == 1;
  }

  // The login, the choice of area 8001 on the server list, and the area's reply with the token.
  void enterServer() {
    ASSERT_TRUE(send("login", {{"name", "tester01"}, {"pwd", "secret01"}}));
    ASSERT_TRUE(ServerProxy::getInstance().getServerItem(8001));
    // The area must be set before selServer is sent, because the reply opens the chat and the
    // endpoint is taken from the list entry of the current area.
    GameConfig::getInstance().areaid = 8001;
    ASSERT_TRUE(send("selServer", {{"accId", 1001}, {"serverId", 8001}}));
    ASSERT_FALSE(GameConfig::getInstance().tid.empty());
    // The two ends finish at different moments: the server records the login, and isOk shows that
    // the client has its side open. Tests that go on from here rely on both.
    ASSERT_TRUE(clock.pollUntil([&] { return server.chat().logins().size() == 1 && ChatProxy::getInstance().isOk; }));
  }

  // A step of 1/64 s is exact in binary, so 64 frames add up to one second without rounding.
  ChatClock clock{1.0 / 64};
  testserver::TestGameServer server{testserver::TestGameServer::sourceDataDir()};
};

TEST_F(ChatThroughReplies, EnteringAServerLogsTheChatInOnceWithThePlayersId) {
  enterServer();
  clock.frames(64);
  clock.pollUntil([] { return false; }, 50ms);
  ASSERT_EQ(server.chat().logins().size(), 1u);
  EXPECT_EQ(server.chat().logins()[0].userID, 80011);
  EXPECT_EQ(server.chat().logins()[0].userType, 1);
  EXPECT_EQ(messagesOf(ChatProxy::getInstance().chatList()), std::vector<std::string>{todayLine()});
}

TEST_F(ChatThroughReplies, AnotherPlayersLineShowsInTheWorldListWithItsNameEscaped) {
  enterServer();
  SecondClient other(server.chat().port());
  ASSERT_TRUE(other.connected());
  other.login(90001);
  // The second client's login is awaited before it speaks, so the line comes from a player the
  // server already counts.
  ASSERT_TRUE(clock.pollUntil([&] { return server.chat().loggedInCount() == 2; }));
  other.say(90001, "<b>阿青</b>", "<font size='99'>大</font>家好", 2);
  ASSERT_TRUE(clock.pollUntil([] { return ChatProxy::getInstance().worldList().size() == 1; }));
  const auto& line = *ChatProxy::getInstance().worldList()[0];
  // The record keeps the raw name, as other code may need it unchanged; the escaping applies to
  // the formed message alone. The itemType is the vip value 2 given to say().
  EXPECT_EQ(line.username, "<b>阿青</b>");
  EXPECT_EQ(line.userID, 90001);
  EXPECT_EQ(line.itemType, 2);
  EXPECT_NE(line.message.find("<u>&lt;b&gt;阿青&lt;/b&gt;</u>："), std::string::npos) << line.message;
  EXPECT_NE(line.message.find("&lt;font size=&#39;99&#39;&gt;大&lt;/font&gt;家好"), std::string::npos) << line.message;
  // The name is in the message twice, as %3Cb%3E in the link and as entities in the text, so a raw
  // tag may appear nowhere.
  EXPECT_EQ(line.message.find("<b>"), std::string::npos);
  EXPECT_EQ(ChatProxy::getInstance().chatList().size(), 2u);
}

TEST_F(ChatThroughReplies, AFiveStarGainIsAnnouncedAndComesBackAsABannerForEveryone) {
  // The shipped card table is needed before the gain, since the reply names the card by its id
  // alone and the announcement shows its name.
  CardProxy::getInstance().setCardList(shippedTable("bsxml"));
  server.addInterface({"gainCard", {}, "", [](testserver::RequestContext&) {
                         return testserver::Reply::ok(
                             {{"guardCard", {{"77", {{"cardId", 101005}, {"userCardId", 77}, {"cardLevel", 1}}}}}});
                       }});
  enterServer();
  ASSERT_TRUE(send("gainCard", {}));
  ASSERT_TRUE(clock.pollUntil([&] { return server.chat().lines().size() == 1; }));
  // A search backwards from position 0 can match at the start or not at all, so this tests for the
  // prefix. The line is an ordinary chat line whose text carries the notice: type 8001, then 1,
  // the value that lets it onto the banner.
  EXPECT_EQ(server.chat().lines()[0].message.rfind("/comm:8001:1:0:", 0), 0u);
  // The announcement goes out by the same path as typed lines and so takes the 5 s lock.
  EXPECT_TRUE(ChatProxy::getInstance().sendLocked());
  // The sender receives the banner from the server as other players do, which is why it has to be
  // awaited.
  ASSERT_TRUE(clock.pollUntil([] { return !ActivityManager::getInstance().queue().empty(); }));
  const std::string banner = ActivityManager::getInstance().queue().front();
  EXPECT_NE(banner.find("丐帮帮主"), std::string::npos) << banner;
  EXPECT_NE(banner.find("<font color=\"#ffe60f\">"), std::string::npos) << banner;
}

}  // namespace
}  // namespace dorvane
