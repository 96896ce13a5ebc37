// The new mail notice (8002) on the chat socket sets the mail mark.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "application/model/EmailProxy.h"
#include "tests/client/chat/ChatProxyFixture.h"

namespace dorvane {
namespace {

using namespace dorvane::testing;

TEST_F(ChatProxyFlow, TheNewMailNoticeSetsTheMailMark) {
  openAndLogIn();
  EXPECT_FALSE(EmailProxy::getInstance().isEmail);
  server.sendNotice({8002, 0, 0, ""});
  server.sendLine({1, "end", 0, "", 4, 0, 0, "end"});  // arrives after the notice
  ASSERT_TRUE(lines(2));
  EXPECT_TRUE(EmailProxy::getInstance().isEmail);
}

}  // namespace
}  // namespace dorvane
