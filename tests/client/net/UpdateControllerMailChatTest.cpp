// The mail keys of an update block and the hooks they reach.

#include <gtest/gtest.h>

#include "tests/client/net/ReplyUpdateFixture.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using testing::ReplyUpdate;

TEST_F(ReplyUpdate, TheMailKeysReachTheMailHooks) {
  update({{"mails", {{{"mailId", 1}}}}, {"smails", json::array()}, {"systemMails", "3"}});
  EXPECT_EQ(owners->kept("setMailList"), json::parse(R"([{"mailId":1}])"));
  EXPECT_EQ(owners->kept("setMailsList"), json({{"mails", json::array()}, {"second", true}}));
  EXPECT_EQ(owners->kept("setSystemMail"), "3");
}

}  // namespace
}  // namespace dorvane
