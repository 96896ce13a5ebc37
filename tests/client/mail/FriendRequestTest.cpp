// The friend lists and their requests against the in-process test server.

#include <gtest/gtest.h>

#include "tests/client/mail/MailTestSupport.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using namespace dorvane::testing;

// Keeps the list order and any repeats, so one comparison of the result checks membership, order
// and duplicates together. Entries must not be null.
std::vector<int> uids(const FriendProxy::FriendList& list) {
  std::vector<int> out;
  for (const auto& f : list) out.push_back(f->uid);
  return out;
}

// This test needs no server, so it uses a plain TEST and feeds JSON straight to the setters. The
// proxy is a singleton shared with the other tests, which is why the dispose comes last, after the
// final read.
TEST(FriendRecords, RepeatedUidsGiveOneRecordAndTheLatestLoginComesFirst) {
  FriendProxy& proxy = FriendProxy::getInstance();
  proxy.setFriendList(json::parse(R"([{"uid": 1, "uname": "甲", "loginTime": 5},
                                      {"uid": 2, "uname": "乙", "loginTime": 9},
                                      {"uid": 1, "uname": "重复", "loginTime": 99},
                                      {"uid": 3, "loginTime": "7"}])"));
  // The order follows loginTime 9, 7, 5. Uid 1 keeps the 5 of its first row; had the later 99
  // counted, it would stand first. The text "7" must be read as a number: as 0 it would put uid 3
  // last.
  EXPECT_EQ(uids(proxy.getFriendList()), (std::vector<int>{2, 3, 1}));
  EXPECT_EQ(proxy.getFriendList().back()->uname, "甲") << "the first row of a uid wins";
  // Index 1 is uid 3, whose row has no uname. A missing name reads as the word "undefined", not as
  // an empty string.
  EXPECT_EQ(proxy.getFriendList()[1]->uname, "undefined");
  // Candidates keep the reply's order and its repeats.
  proxy.setAddFriendList(json::parse(R"([{"uid": 4, "loginTime": 1}, {"uid": 4}, {"uid": 5, "loginTime": 3}])"));
  // Uid 5 has the highest loginTime and still stands last, so this setter does not sort as
  // setFriendList does.
  EXPECT_EQ(uids(proxy.getAddFriendList()), (std::vector<int>{4, 4, 5}));
  // deleteFriend answers an application: the friends stay.
  proxy.setApplyFriendList(json::parse(R"([{"uid": 2}])"));
  // Uid 2 is a friend and an applicant at this moment, so the two checks below can tell which list
  // the call changes.
  proxy.deleteFriend(2);
  EXPECT_TRUE(proxy.getApplyFriendList().empty());
  EXPECT_EQ(proxy.getFriendList().size(), 3u);
  // A default json value is null, not an empty array, and it must clear the list like an empty
  // one.
  proxy.setFriendList(json());
  EXPECT_TRUE(proxy.getFriendList().empty());
  proxy.dispose();
}

class FriendRequests : public MailTest {};

TEST_F(FriendRequests, TheFriendsReplySetsTheCountThePagesAndTheList) {
  FriendProxy& proxy = FriendProxy::getInstance();
  int done = 0;
  proxy.sendFriend(Payload().with("page", 1).withAny("completeFun", std::function<void()>([&] { ++done; })));
  ASSERT_TRUE(runUntilIdle());
  // The payload's "page" goes out under the key "k".
  EXPECT_EQ(lastBody("getFriends")["k"], 1);
  EXPECT_EQ(proxy.friendNum, 3);
  EXPECT_EQ(proxy.maxPage, 1);
  EXPECT_EQ(uids(proxy.getFriendList()), (std::vector<int>{80041, 80042, 80011}));
  EXPECT_EQ(done, 1);
}

TEST_F(FriendRequests, ASearchWithoutMatchPromptsAndEmptiesTheCandidates) {
  FriendProxy& proxy = FriendProxy::getInstance();
  // This fills the same candidate list that the search writes to. Without it the list would be
  // empty from the start and the last check would prove nothing.
  proxy.sendRankFriend(Payload());
  ASSERT_TRUE(runUntilIdle());
  EXPECT_EQ(uids(proxy.getAddFriendList()), (std::vector<int>{80043, 80045, 80042, 80044})) << "latest login first";
  proxy.sendAddFriend(Payload().with("name", "无名氏"));
  ASSERT_TRUE(runUntilIdle());
  EXPECT_EQ(prompts.texts(), std::vector<std::string>{"游戏里没有该玩家!"});
  EXPECT_TRUE(proxy.getAddFriendList().empty());
}

TEST_F(FriendRequests, AnApplicationRemovesTheCandidateAndPromptsAfterTheCompletion) {
  FriendProxy& proxy = FriendProxy::getInstance();
  proxy.sendRankFriend(Payload());
  ASSERT_TRUE(runUntilIdle());
  // The completion cannot produce 99 here, so a completion that never ran fails the check for 0
  // below.
  std::size_t promptsAtCompletion = 99;
  proxy.sendAdd(Payload().with("uid", 80045).withAny("completeFun", std::function<void()>([&] {
    promptsAtCompletion = prompts.entries.size();
  })));
  ASSERT_TRUE(runUntilIdle());
  EXPECT_EQ(lastBody("sendApplicationMessage")["friendUid"], 80045);
  EXPECT_EQ(uids(proxy.getAddFriendList()), (std::vector<int>{80043, 80042, 80044}));
  // No prompt at the completion and one prompt at the end fix the order of the two steps.
  EXPECT_EQ(promptsAtCompletion, 0u);
  EXPECT_EQ(prompts.texts(), std::vector<std::string>{"好友申请发送成功!"});
}

TEST_F(FriendRequests, ADeletionRebuildsTheFriendsScreen) {
  // The log must exist before the requests, or it would miss the dispatch. It also covers the
  // first load, so the single entry expected at the end shows that loading the friends dispatches
  // no view name.
  NameLog friendViews{GameSignals::friendViewSignal};
  FriendProxy& proxy = FriendProxy::getInstance();
  proxy.sendFriend(Payload().with("page", 1));
  ASSERT_TRUE(runUntilIdle());
  proxy.sendDeleteFriend(Payload().with("uid", 80041));
  ASSERT_TRUE(runUntilIdle());
  EXPECT_EQ(uids(proxy.getFriendList()), (std::vector<int>{80042, 80011}));
  EXPECT_EQ(friendViews.names, std::vector<std::string>{"friend_list_view"});
}

TEST_F(FriendRequests, RefusedStaminaGiftsShowTheirErrorAndLeaveTheLists) {
  FriendProxy& proxy = FriendProxy::getInstance();
  proxy.sendFriend(Payload().with("page", 1));
  ASSERT_TRUE(runUntilIdle());
  // This is a copy of the uids, so later changes in the proxy cannot alter the value compared
  // against.
  const std::vector<int> before = uids(proxy.getFriendList());
  // The fixture is read, changed and set back as a whole, so its other entries stay. The added
  // block maps a request name to the result code the server answers with.
  json mail = server.fixture("mail");
  mail["errors"] = {{"givePower", 300005}, {"getPower", 300006}};
  server.setFixture("mail", mail);
  int done = 0;
  const std::function<void()> count = [&] { ++done; };
  proxy.sendGivePower(Payload().with("uid", 80041).with("name", "铁骑兵").withAny("completeFun", count));
  ASSERT_TRUE(runUntilIdle());
  proxy.sendGetPower(Payload().with("uid", 80041).with("name", "铁骑兵").withAny("completeFun", count));
  ASSERT_TRUE(runUntilIdle());
  EXPECT_EQ(prompts.texts(), (std::vector<std::string>{"已经向该好友赠送体力", "当前体力值已满，暂时不能领取"}));
  EXPECT_EQ(uids(proxy.getFriendList()), before);
  // Both requests share one counter, so 0 shows that neither refusal ran its completion.
  EXPECT_EQ(done, 0);
  EXPECT_EQ(lastBody("givePower")["name"], "铁骑兵");
}

TEST_F(FriendRequests, AGiftAcceptedShowsATextAward) {
  std::vector<std::string> awards;
  // The handler writes to awards by reference. The vector is declared before the connection and
  // therefore destroyed after it. Awards of other types are ignored.
  engine::Connection c = GameSignals::AwardSignal.add([&](const std::shared_ptr<AwardObject>& a) {
    if (a->type == 3) awards.push_back(a->msg);
  });
  FriendProxy::getInstance().sendGivePower(Payload().with("uid", 80041).with("name", "铁骑兵"));
  ASSERT_TRUE(runUntilIdle());
  EXPECT_EQ(awards, std::vector<std::string>{"你赠送了《铁骑兵》\n一点体力"});
}

TEST_F(FriendRequests, AnotherAccountSeesNoneOfTheFirstAccountsFriends) {
  FriendProxy& proxy = FriendProxy::getInstance();
  proxy.sendFriend(Payload().with("page", 1));
  ASSERT_TRUE(runUntilIdle());
  proxy.sendApplyFriend(Payload().with("page", 1));
  ASSERT_TRUE(runUntilIdle());
  // Without this guard the empty list after the new login could come from a load that brought
  // nothing.
  ASSERT_FALSE(proxy.getFriendList().empty());
  signInAgain("tester01", "secret01", 1001);
  // No list has been requested since the new login, so these values come from the change of
  // account itself, not from a reply.
  EXPECT_TRUE(proxy.getFriendList().empty());
  EXPECT_TRUE(proxy.getApplyFriendList().empty());
  EXPECT_EQ(proxy.friendNum, 0);
}

}  // namespace
}  // namespace dorvane
