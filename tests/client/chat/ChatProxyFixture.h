#pragma once
// The chat proxy against the test server's chat socket over loopback, in-process: a fresh chat,
// the server chosen, and waits on the chat clock.

#include <gtest/gtest.h>

#include <cstddef>

#include "application/model/ChatProxy.h"
#include "tests/client/chat/ChatTestSupport.h"
#include "tools/testserver/ChatSocketServer.h"

namespace dorvane::testing {

class ChatProxyFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    resetChat();
    ASSERT_TRUE(server.start()) << server.lastError();
    chooseServer("127.0.0.1", server.port());
  }
  void TearDown() override { resetChat(); }

  ChatProxy& chat() { return ChatProxy::getInstance(); }

  // Opens the chat and waits until the server has taken the login.
  void openAndLogIn() {
    const std::size_t before = server.logins().size();
    chat().openChat();
    ASSERT_TRUE(clock.pollUntil([&] { return server.logins().size() == before + 1 && server.loggedInCount() == 1; }));
  }

  // Polls until the all-lines list holds `n` lines.
  bool lines(std::size_t n) {
    return clock.pollUntil([&] { return chat().chatList().size() >= n; });
  }

  // A step that adds up exactly: 64 frames are one second.
  ChatClock clock{1.0 / 64};
  testserver::ChatSocketServer server;
};

}  // namespace dorvane::testing
