// What the mail proxy forgets at logout.

#include <gtest/gtest.h>

#include "application/model/EmailProxy.h"
#include "tests/client/model/PlayerDataFixture.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using testing::PlayerData;

// Loads two mails, moves the paging and load marks off their start values, logs out, then lists
// one of the same mails again.
TEST_F(PlayerData, LogoutForgetsTheMailsTheirPagingAndTheMailMark) {
  EmailProxy& mail = EmailProxy::getInstance();
  mail.setMailList(json::array({{{"umailId", 3}}, {{"umailId", 4}}}));
  mail.isEmail = true;
  mail.page = 3;
  mail.maxPage = 3;
  mail.isLoad = true;
  mail.isTrue = false;
  model().bowOut();
  EXPECT_TRUE(mail.getMailList().empty());
  EXPECT_FALSE(mail.isEmail);
  EXPECT_EQ(mail.page, 1);
  EXPECT_FALSE(mail.isLoad) << "paging starts again";
  EXPECT_TRUE(mail.isTrue);
  // Id 3 was listed before logout; had the proxy kept its record of seen ids, this mail could be
  // dropped as a duplicate.
  mail.setMailList(json::array({{{"umailId", 3}}}));
  EXPECT_EQ(mail.getMailList().size(), 1u) << "an id seen before logout is listed again";
  mail.dispose();
}

}  // namespace
}  // namespace dorvane
