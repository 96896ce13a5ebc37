// What the player sees of a line typed while the chat has lost its server: it waits in the send
// queue, a system line says so, and it goes out after the login of the next connection.

#include <gtest/gtest.h>

#include <string>

#include "application/model/ChatProxy.h"
#include "halvoret/common/net/PackageProcesser.h"
#include "tests/client/chat/ChatTestSupport.h"
#include "tools/testserver/ChatSocketServer.h"

namespace dorvane {
namespace {

// Built by append: gcc 12 at -O2 warns falsely on a temporary string plus a literal here.
std::string systemLine(const char* text) {
  std::string line = "系统：";
  line += text;
  return line;
}


using namespace dorvane::testing;
using testserver::ChatSocketServer;

class LinesWhileDown : public ::testing::Test {
 protected:
  void SetUp() override {
    resetChat();
    ASSERT_TRUE(server.start()) << server.lastError();
    chooseServer("127.0.0.1", server.port());
  }
  void TearDown() override { resetChat(); }

  ChatProxy& chat() { return ChatProxy::getInstance(); }
  QLTSocket& socket() { return *PackageProcesser::getInstance().connection(); }
  std::string lastLine() { return chat().chatList().empty() ? std::string() : chat().chatList().back()->message; }

  ChatClock clock{1.0 / 64};
  ChatSocketServer server;
};

TEST_F(LinesWhileDown, ALineTypedWhileTheServerIsGoneWaitsVisiblyAndGoesOutAfterTheNextLogin) {
  chat().openChat();
  ASSERT_TRUE(clock.pollUntil([&] { return server.loggedInCount() == 1; }));
  const int port = server.port();
  server.stop();
  ASSERT_TRUE(clock.pollUntil([&] { return !socket().isOpen(); }));
  ASSERT_EQ(lastLine(), systemLine(ChatProxy::kLostText));

  chat().sendMsg("等我回来", 2);
  EXPECT_EQ(lastLine(), systemLine(ChatProxy::kQueuedText));
  EXPECT_EQ(socket().queuedFrames(), 1u);

  ASSERT_TRUE(server.start(port)) << server.lastError();
  clock.frames(640);  // the retry after 10 s
  ASSERT_TRUE(clock.pollUntil([&] { return server.lines().size() == 1; }));
  EXPECT_EQ(server.lines()[0].message, "等我回来");
  // The login of the new connection went first.
  EXPECT_EQ(server.logins().size(), 2u);
  EXPECT_EQ(socket().queuedFrames(), 0u);
}

TEST_F(LinesWhileDown, ALineTypedWithoutAnyChatConnectionSaysItWasNotSent) {
  chat().sendMsg("没有人听", 2);
  EXPECT_EQ(lastLine(), systemLine(ChatProxy::kNotSentText));
  clock.frames(10);
  EXPECT_TRUE(server.lines().empty());
}

}  // namespace
}  // namespace dorvane
