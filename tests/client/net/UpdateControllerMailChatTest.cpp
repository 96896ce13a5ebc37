// The mail keys of an update block reach the mail proxy once it has taken its hooks.

#include <gtest/gtest.h>

#include <vector>

#include "application/model/EmailProxy.h"
#include "tests/client/net/ReplyUpdateFixture.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using testing::ReplyUpdate;

TEST_F(ReplyUpdate, TheMailKeysListTheMailsAndNoteTheAnnouncedSystemMails) {
  EmailProxy& mail = EmailProxy::getInstance();
  mail.dispose();
  mail.connectUpdateHooks();
  update({{"mails", {{{"umailId", 1}, {"sendTime", 100}}, {{"umailId", 1}, {"sendTime", 100}}}},
          {"smails", {{{"umailId", 5}, {"subject", "s"}, {"sendTime", 200}}}},
          {"systemMails", "12,T12;15,T15"}});
  std::vector<std::pair<int, int>> listed;  // id, smailId
  for (const auto& m : mail.getMailList()) listed.emplace_back(m->umailId, m->smailId);
  EXPECT_EQ(listed, (std::vector<std::pair<int, int>>{{5, 1}, {1, 0}})) << "newest first, each id once";
  EXPECT_EQ(owners->calls("setMailList"), 0) << "the proxy, not the keeping hook, took them";
  EXPECT_EQ(mail.analyzeEmail(), "12,15,") << "the announced mails not yet fetched";
  mail.dispose();
}

}  // namespace
}  // namespace dorvane
