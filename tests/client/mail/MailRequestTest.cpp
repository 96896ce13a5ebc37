// The mailbox against the in-process test server: what the list, delete and staff-mail requests
// send, how announced system mails are fetched once and then listed from the local cache, and
// how paging recovers from a page that failed.

#include <gtest/gtest.h>

#include "tests/client/mail/MailTestSupport.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using namespace dorvane::testing;

class MailRequests : public MailTest {
 protected:
  // Sends one list request and waits for its reply. The ASSERT returns only from this helper:
  // after a failure the calling test still runs on.
  void listPage(int page, bool paging = false) {
    EmailProxy::getInstance().sendMail(Payload().with("page", page).with("paging", paging));
    ASSERT_TRUE(runUntilIdle());
  }
  std::string systemTimes() const {
    return engine::readString(engine::readObject(server.fixture("mail"), "systemMails"), "80031");
  }
};

// The content of a system mail takes two requests. The first reply only announces ids, and the
// next request names those ids to get the mails. Tests that need the content therefore list page 1
// twice.
TEST_F(MailRequests, AnnouncedSystemMailsAreFetchedOnceThenListedFromTheCacheAtTheNextLogin) {
  listPage(1);
  json body = lastBody("getAllMails");
  EXPECT_EQ(body["k"], 1);
  EXPECT_EQ(body["smailIds"], "") << "nothing announced yet";
  // The first reply announced 12 and 15; nothing is written for an announcement alone.
  EXPECT_FALSE(cacheFile().contains("email") && cacheFile()["email"].contains("mails") &&
               !cacheFile()["email"]["mails"].empty());

  listPage(1);
  // Each id is followed by a comma, the last one too, so ids 12 and 15 give "12,15,".
  EXPECT_EQ(lastBody("getAllMails")["smailIds"], "12,15,");
  json file = cacheFile();
  ASSERT_TRUE(file.is_object());
  EXPECT_TRUE(file["email"]["mails"].contains("12"));
  EXPECT_TRUE(file["email"]["mails"].contains("15"));
  // The mails lie in one block by mail id, while the marks of a player lie beside it under a key
  // of their own: the ids held in haveArr and one number per mail.
  const json& player = file["email"]["80031"];
  EXPECT_EQ(player["haveArr"].size(), 2u);
  EXPECT_TRUE(player["12"].is_number());
  EXPECT_TRUE(player["15"].is_number());
  const std::vector<int> first = listedIds();
  EXPECT_EQ(first.front(), 15) << "newest first";
  // Page 1 brings 10 server mails, and the two system mails make 12.
  EXPECT_EQ(first.size(), 12u);

  signInAgain("veteran01", "secret03", 1003);
  listPage(1);
  // Both ids are in the cache already, so their content is not asked for a second time.
  EXPECT_EQ(lastBody("getAllMails")["smailIds"], "");
  EXPECT_EQ(listedIds(), first) << "the system mails come from the cache, in the same order";
}

TEST_F(MailRequests, ADeletedSystemMailSendsNothingAndStaysAwayAfterTheNextLogin) {
  listPage(1);
  listPage(1);
  // The log is emptied here so that the check below sees only what the deletion sends.
  server.clearLog();
  EmailProxy::getInstance().deleteOnlyMail(12);
  EXPECT_TRUE(server.requests().empty());
  // The mail's number is replaced by -1. This mark stays in the file, and so the deletion outlasts
  // the login.
  EXPECT_EQ(cacheFile()["email"]["80031"]["12"], -1);

  signInAgain("veteran01", "secret03", 1003);
  listPage(1);
  listPage(1);
  const std::vector<int> ids = listedIds();
  EXPECT_EQ(std::count(ids.begin(), ids.end(), 12), 0);
  // Mail 15 is the control: it shows that system mails were listed at all, so the absence of 12 is
  // due to its mark.
  EXPECT_EQ(std::count(ids.begin(), ids.end(), 15), 1);
}

TEST_F(MailRequests, AServerMailLeavesOnlyOnASuccessWithoutADataBlock) {
  listPage(1);
  int completions = 0;
  const std::function<void()> done = [&] { ++completions; };
  // The prepared answer serves one request only. Its result is 0, yet it carries data, so the
  // deletion must not count as done. The second attempt gets the server's own reply.
  server.setNextAnswer("delMail", json{{"result", 0}, {"data", {{"user", json::object()}}}});
  EmailProxy::getInstance().sendDeleteMail(Payload().with("umailId", 101).withAny("completeFun", done));
  ASSERT_TRUE(runUntilIdle());
  std::vector<int> ids = listedIds();
  EXPECT_EQ(std::count(ids.begin(), ids.end(), 101), 1) << "a reply with data leaves it listed";
  EXPECT_EQ(completions, 0);

  EmailProxy::getInstance().sendDeleteMail(Payload().with("umailId", 101).withAny("completeFun", done));
  ASSERT_TRUE(runUntilIdle());
  json body = lastBody("delMail");
  EXPECT_EQ(body["umailId"], 101);
  // The payload holds no uid; the proxy adds that of the signed-in player.
  EXPECT_EQ(body["uid"], kVeteranUid);
  ids = listedIds();
  EXPECT_EQ(std::count(ids.begin(), ids.end(), 101), 0);
  EXPECT_EQ(completions, 1);
  // The same page again does not bring it back in this login.
  listPage(1);
  ids = listedIds();
  EXPECT_EQ(std::count(ids.begin(), ids.end(), 101), 0);
}

TEST_F(MailRequests, APageThatFailedIsAskedAgainAndOnlyALoadedPageCounts) {
  listPage(1);
  EmailProxy& proxy = EmailProxy::getInstance();
  EXPECT_EQ(proxy.maxPage, 2);
  EXPECT_FALSE(proxy.isTrue);

  // Set by hand, so that the false seen after the reply shows that handling the error cleared it.
  proxy.isLoad = true;
  server.setNextAnswer("getAllMails", json{{"result", 901}, {"data", json::object()}});
  listPage(2, true);
  EXPECT_FALSE(proxy.isLoad) << "an error leaves paging open";
  // The page number moves only when a page has loaded, so the failed request for page 2 leaves it
  // at 1 and page 2 can be asked for again.
  EXPECT_EQ(proxy.page, 1);

  // A lost reply in the game takes the failed-connection route (log in again); the logout that
  // follows clears paging, which the logout checks of the player data cover.

  proxy.isLoad = true;
  listPage(2, true);
  EXPECT_EQ(lastBody("getAllMails")["k"], 2);
  EXPECT_FALSE(proxy.isLoad);
  EXPECT_EQ(proxy.page, 2);
  // Page 2 is added to page 1, not put in its place: 10 and 2 server mails, plus system mails 12
  // and 15.
  EXPECT_EQ(listedIds().size(), 14u) << "12 server mails and the two system mails";
}

TEST_F(MailRequests, AMailToTheStaffIsKeptByTheServerAndShowsTheListAgain) {
  NameLog mailViews{GameSignals::emailViewSignal};
  EmailProxy::getInstance().sendInfoMail(Payload().with("subject", "  ").with("message", "卡住了<b>"));
  ASSERT_TRUE(runUntilIdle());
  json body = lastBody("sendMailToSystem");
  // The proxy neither trims nor escapes: the two spaces and the tag arrive as given.
  EXPECT_EQ(body["subject"], "  ");
  EXPECT_EQ(body["message"], "卡住了<b>");
  json sent;
  // The value is copied out of the server state, so the checks can run outside the callback.
  server.withState([&](testserver::GameState& s) { sent = s.scratch(kVeteranUid, "staffMail")["sent"]; });
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["message"], "卡住了<b>");
  EXPECT_EQ(mailViews.names, std::vector<std::string>{"mail_scenes_view"});
}

TEST_F(MailRequests, AnUnreadableCacheFileReadsAsEmptyAndIsRewritten) {
  EmailProxy::getInstance().dispose();
  ASSERT_TRUE(engine::FileSystem::getInstance().writeStorage(EmailJson::kPath, "{not json"));
  // Only 12 becomes a mail id. The 1000 after the comma does not appear in haveArr below.
  EmailProxy::getInstance().setSystemMail("12,1000");
  json file = cacheFile();
  EXPECT_TRUE(file.is_object()) << "rewritten at once";
  EmailProxy::getInstance().addMailId(12);
  // The two lists differ in type: readArr holds numbers and haveArr holds strings. JSON comparison
  // treats 12 and "12" as different, so neither may change its form.
  EXPECT_EQ(cacheFile()["email"]["80031"]["readArr"], json::array({12}));
  EXPECT_EQ(cacheFile()["email"]["80031"]["haveArr"], json::array({"12"}));
}

TEST_F(MailRequests, TwoPlayersOnOneDeviceShareCachedMailsButNotReadMarks) {
  listPage(1);
  listPage(1);
  EmailProxy::getInstance().addMailId(12);
  EXPECT_EQ(EmailProxy::getInstance().isRead(12), 1);
  signInAgain("tester01", "secret01", 1001);
  // The mark set by the first player does not show for the second, though the mail itself stays in
  // the shared block.
  EXPECT_EQ(EmailProxy::getInstance().isRead(12), 0);
  EXPECT_TRUE(cacheFile()["email"]["mails"].contains("12"));
}

}  // namespace
}  // namespace dorvane
