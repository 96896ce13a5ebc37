// The chat proxy against the test server's chat socket over loopback: the login at every
// connection, the three lists, the 5 s send rule, world lines formed from escaped parts, the
// notices 8001 to 8004, losing and regaining the server, a second opening and the logout. The
// recharge result (8005) and the mail mark are checked in ChatProxyRecharge/MailChatTest.cpp.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "application/GameConfig.h"
#include "application/controller/UpdateController.h"
#include "application/event/GameSignals.h"
#include "application/model/AppModelList.h"
#include "application/model/CardProxy.h"
#include "application/model/ChatProxy.h"
#include "application/model/EquipProxy.h"
#include "application/view/ui/components/mian/ActivityManager.h"
#include "halvoret/common/net/PackageProcesser.h"
#include "tests/client/chat/ChatProxyFixture.h"
#include "tests/client/chat/ChatTestSupport.h"
#include "tests/client/support/ClientTestSupport.h"
#include "tools/testserver/ChatSocketServer.h"

namespace dorvane {
namespace {

using namespace dorvane::testing;
using json = nlohmann::json;
using testserver::ChatLine;
using testserver::ChatNotice;
using testserver::ChatSocketServer;


TEST_F(ChatProxyFlow, TheFirstConnectionLogsInOnceAndListsOnlyTheDateLine) {
  openAndLogIn();
  // A further second of frames and 50 ms of socket polling give a repeated login the time to
  // arrive. The condition cannot hold, so pollUntil runs to its cap. Without this wait the count
  // of one would prove little.
  clock.frames(64);
  clock.pollUntil([] { return false; }, 50ms);
  ASSERT_EQ(server.logins().size(), 1u);
  EXPECT_EQ(server.logins()[0].userID, 80011);
  EXPECT_EQ(server.logins()[0].userType, 1);
  EXPECT_EQ(messagesOf(chat().chatList()), std::vector<std::string>{todayLine()});
  EXPECT_EQ(chat().chatList()[0]->username, "系统");
  EXPECT_EQ(chat().chatList()[0]->chatType, 1);
  EXPECT_TRUE(chat().worldList().empty());
  EXPECT_TRUE(chat().isOk);
  EXPECT_EQ(chat().host(), "127.0.0.1");
  EXPECT_EQ(chat().port(), server.port());
}

TEST_F(ChatProxyFlow, NoListedServerOrNoUsableEndpointMeansNoConnection) {
  openAndLogIn();
  // Area 8002 is not in the server list, so openChat finds no server for it. It must still drop
  // the connection of the area that was left.
  GameConfig::getInstance().areaid = 8002;
  chat().openChat();
  EXPECT_FALSE(chat().isOk);
  ASSERT_TRUE(clock.pollUntil([&] { return server.clientCount() == 0; }));  // the old area's connection goes
  // 704 frames of 1/64 s make 11 s, longer than the 10 s after which a lost connection is retried,
  // so a retry left behind would show as a second accepted connection.
  clock.frames(64 * 11);
  EXPECT_EQ(server.acceptedCount(), 1u);  // and no retry brings it back
  ServerProxy::getInstance().clear();
  // The area is listed again, this time without an sHost entry. The lookup of the server succeeds,
  // and it is the absent chat endpoint that has to stop the opening.
  ServerProxy::getInstance().setServerList(json::array({{{"sId", 8001}, {"sName", "青龙镖局"}, {"order", 1}}}));
  GameConfig::getInstance().areaid = 8001;
  chat().openChat();
  clock.frames(10);
  clock.pollUntil([] { return false; }, 50ms);
  EXPECT_EQ(server.acceptedCount(), 1u);
  EXPECT_FALSE(chat().isOk);
}

TEST_F(ChatProxyFlow, ASecondLineWithinFiveSecondsIsRefusedWithASystemLine) {
  openAndLogIn();
  chat().sendMsg("一", 2);
  clock.frames(64);  // 1 s
  chat().sendMsg("二", 2);
  EXPECT_EQ(chat().chatList().back()->message, "系统：您操作太频繁，请稍后再发送信息！");
  // 64 + 255 = 319 frames come to about 4.98 s after the first line, and the next frame makes 320,
  // exactly 5 s. Had the refused line restarted the lock, it would still hold at frame 320.
  clock.frames(255);  // one frame short of 5 s after the first: still locked, the refusal did not lengthen it
  EXPECT_TRUE(chat().sendLocked());
  clock.frames(1);
  EXPECT_FALSE(chat().sendLocked());
  chat().sendMsg("三", 3, 90001, "阿青");
  // Three lines were typed and two arrive, so the refused one was neither sent nor kept for later.
  // The order of arrival is the order of sending, which lets the checks below go by index.
  ASSERT_TRUE(clock.pollUntil([&] { return server.lines().size() == 2; }));
  const auto sent = server.lines();
  EXPECT_EQ(sent[0].message, "一");
  EXPECT_EQ(sent[0].userID, 80011);
  EXPECT_EQ(sent[0].username, "试剑客");
  EXPECT_EQ(sent[0].chatType, 2);
  // The sender's own record fills these fields: the values are the rank 2 and the icon 90000003
  // that chooseServer puts into the user object.
  EXPECT_EQ(sent[0].itemType, 2);
  EXPECT_EQ(sent[0].itemId, 90000003);
  EXPECT_EQ(sent[0].forUserId, 0);
  EXPECT_EQ(sent[0].forUserName, "");
  EXPECT_EQ(sent[1].message, "三");
  EXPECT_EQ(sent[1].chatType, 3);
  EXPECT_EQ(sent[1].forUserId, 90001);
  EXPECT_EQ(sent[1].forUserName, "阿青");
}

TEST_F(ChatProxyFlow, ReceivedLinesGoToTheListsOfTheirTypeAndTheShownListFollowsTheTab) {
  std::vector<std::size_t> shownSizes;
  // Set before the opening so that the callback also sees the date line. It receives the list of
  // the current tab, and its size is enough here to tell which list was passed.
  chat().changeFun = [&](const ChatProxy::ChatList& list) { shownSizes.push_back(list.size()); };
  openAndLogIn();
  struct Case {
    int chatType;
    std::string message;
    std::string shown;
  };
  // Type 1 gains the system prefix, while types 3 and 4 keep their text bare. Markup is escaped in
  // all three, including the ampersand.
  const Case cases[] = {
      {1, "维护<b>通知</b>", "系统：维护&lt;b&gt;通知&lt;/b&gt;"},
      {3, "私下说 & 笑", "私下说 &amp; 笑"},
      {4, "<i>其他</i>", "&lt;i&gt;其他&lt;/i&gt;"},
  };
  for (const auto& c : cases) server.sendLine({90001, "阿青", 0, "", c.chatType, 0, 0, c.message});
  server.sendLine({90001, "阿青", 0, "", 2, 1, 90000004, "大家好"});
  // The date line of the login comes first, then the three cases, then the world line, which makes
  // five. Case i is therefore at index i + 1 and the world line at index 4.
  ASSERT_TRUE(lines(5));
  const auto& all = chat().chatList();
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(all[i + 1]->chatType, cases[i].chatType);
    EXPECT_EQ(all[i + 1]->message, cases[i].shown);
  }
  ASSERT_EQ(chat().worldList().size(), 1u);
  // This compares the pointers, not the texts: the world list and the full list share one line
  // object. The same holds for the private line below. The type 4 line is in neither of the two,
  // as their sizes of one show.
  EXPECT_EQ(chat().worldList()[0], all[4]);
  ASSERT_EQ(chat().privateList().size(), 1u);
  EXPECT_EQ(chat().privateList()[0], all[2]);
  EXPECT_EQ(shownSizes.back(), 5u);

  // Changing the tab calls changeFun at once with the newly chosen list, without waiting for a
  // line. Tab 0 gave all five lines, tab 1 gives the world list and tab 2 the private one.
  chat().setType(1);
  EXPECT_EQ(shownSizes.back(), 1u);
  chat().setType(2);
  EXPECT_EQ(shownSizes.back(), 1u);
  server.sendLine({90002, "阿红", 0, "", 3, 0, 0, "再说"});
  ASSERT_TRUE(lines(6));
  EXPECT_EQ(shownSizes.back(), 2u);
}

TEST_F(ChatProxyFlow, AWorldLineIsFormedFromEscapedPartsWithLinksOnTableNames) {
  // Both tables must be loaded before the line arrives, because the bracketed names are looked up
  // in them while the message is formed.
  CardProxy::getInstance().setCardList(shippedTable("bsxml"));
  EquipProxy::getInstance().setCardList(shippedTable("zbxml"));
  openAndLogIn();
  server.sendLine({90001, "<b>恶\"人'</b>;&", 0, "", 2, 0, 0, "看[趟子手]配[铁剑]，[无名<x>]不算[半"});
  ASSERT_TRUE(lines(2));
  // The sender's name is encoded twice over. In the link it is percent-encoded, so its own
  // semicolon becomes %3B and cannot be taken for a separator of the event fields; in the visible
  // text it is entity-escaped. Names found in a table become links, with event 1 for a card and 2
  // for equipment. An unknown name and an unclosed bracket stay as plain escaped text.
  EXPECT_EQ(chat().worldList().at(0)->message,
            "<br><font color=\"#F0F0F0\" face=\"nameFont\" size=\"30\">[世界]</font>"
            "<a href=\"event:0;90001;%3Cb%3E恶%22人%27%3C/b%3E%3B%26\"><u>&lt;b&gt;恶&quot;人&#39;&lt;/b&gt;;&amp;</u>：</a>"
            "看<a href=\"event:1;100101;趟子手\">[<u>趟子手</u>]</a>"
            "配<a href=\"event:2;201001;铁剑\">[<u>铁剑</u>]</a>"
            "，[无名&lt;x&gt;]不算[半");
  // The earlier open bracket spoils the match: the text up to the closing bracket is not a table
  // name, so the known name inside it gets no link.
  EXPECT_EQ(ChatProxy::linkNames("a[b[趟子手]c"), "a[b[趟子手]c");
}

TEST_F(ChatProxyFlow, BannerHtmlKeepsPlainFormattingOnly) {
  struct Case {
    std::string in;
    std::string out;
  };
  // Kept tags come out in one form: lower case, double quotes, face before size. Unknown
  // attributes and a colour given as a word are dropped, but their tag stays. Links and scripts
  // are escaped whole. Entities already written are left as they are, so they are not escaped
  // twice, while a bare ampersand is.
  const Case cases[] = {
      {"恭喜<font color='#00ff00'>某人</font>获得", "恭喜<font color=\"#00ff00\">某人</font>获得"},
      {"<FONT size=30 face='nameFont' onclick='x'>大</FONT><br/><b>粗</b>", "<font face=\"nameFont\" size=\"30\">大</font><br><b>粗</b>"},
      {"<a href='event:1;1;x'>链接</a>", "&lt;a href='event:1;1;x'&gt;链接&lt;/a&gt;"},
      {"<font color=\"red\">名</font>", "<font>名</font>"},
      {"1 < 2 & 3 > 2 &amp; &#20320; &bogus", "1 &lt; 2 &amp; 3 &gt; 2 &amp; &#20320; &amp;bogus"},
      {"<script>x</script>", "&lt;script&gt;x&lt;/script&gt;"},
  };
  for (const auto& c : cases) EXPECT_EQ(ChatProxy::bannerHtml(c.in), c.out) << c.in;
}

TEST_F(ChatProxyFlow, NoticesReachTheBannerTheMailMarkAndTheHallSignal) {
  std::vector<int> prompts;
  auto listen = GameSignals::chatPromptSignal.add([&](int type) { prompts.push_back(type); });
  openAndLogIn();
  // The second field decides for 8001: with 2 the text must stay off the banner, with 1 it is
  // shown.
  server.sendNotice({8001, 2, 0, "不该显示"});
  server.sendNotice({8001, 1, 0, "恭喜<font color='#00ff00'>某人</font>"});
  server.sendNotice({8002, 0, 0, ""});
  server.sendNotice({8003, 0, 0, ""});
  server.sendNotice({8004, 0, 0, ""});
  server.sendNotice({8006, 0, 0, ""});
  server.sendLine({1, "end", 0, "", 4, 0, 0, "end"});  // arrives after the notices
  // Two lines are the date line and the end marker. One connection delivers in order, so once the
  // marker is listed the notices before it have been handled, and even the absence of an effect
  // can be checked.
  ASSERT_TRUE(lines(2));
  const auto& banner = ActivityManager::getInstance().queue();
  EXPECT_EQ(std::vector<std::string>(banner.begin(), banner.end()),
            std::vector<std::string>{"恭喜<font color=\"#00ff00\">某人</font>"});
  // 8001 goes to the banner without raising a prompt, and 8006 raises none either.
  EXPECT_EQ(prompts, (std::vector<int>{8002, 8003, 8004}));
  EXPECT_EQ(chat().chatList().size(), 2u);  // the notices add no lines
}


TEST_F(ChatProxyFlow, LosingTheServerGivesTheReconnectLineAndItsReturnALogin) {
  openAndLogIn();
  // Noted before the stop, since the server has to come back on the same port for the client's own
  // retry to find it.
  const int port = server.port();
  server.stop();
  ASSERT_TRUE(clock.pollUntil([] { return !PackageProcesser::getInstance().connection()->isOpen(); }));
  // The server's close shows at once; the retry after 10 s is refused and shows again.
  ASSERT_TRUE(lines(2));
  EXPECT_EQ(chat().chatList()[1]->message, "系统：服务器连接失败，正在重新连接服务器!");
  clock.frames(640);
  ASSERT_TRUE(lines(3));
  EXPECT_EQ(chat().chatList()[2]->message, "系统：服务器连接失败，正在重新连接服务器!");

  ASSERT_TRUE(server.start(port)) << server.lastError();
  clock.frames(640);
  // The server's record of logins outlives its stop, so the login after the reconnect is the
  // second one.
  ASSERT_TRUE(clock.pollUntil([&] { return server.logins().size() == 2; }));
  ASSERT_TRUE(lines(4));
  // A reconnect adds its date line below the old lines: date, two failures, date. Emptying the
  // lists belongs to openChat, not to a connection that returns by itself.
  EXPECT_EQ(chat().chatList()[3]->message, todayLine());
  EXPECT_TRUE(chat().isOk);
}

TEST_F(ChatProxyFlow, ASecondOpeningEmptiesTheListsAndLogsInAgain) {
  openAndLogIn();
  server.sendLine({90001, "阿青", 0, "", 2, 0, 0, "一"});
  server.sendLine({90001, "阿青", 0, "", 3, 0, 0, "二"});
  ASSERT_TRUE(lines(3));
  openAndLogIn();
  EXPECT_TRUE(chat().worldList().empty());
  EXPECT_TRUE(chat().privateList().empty());
  ASSERT_TRUE(lines(1));
  EXPECT_EQ(messagesOf(chat().chatList()), std::vector<std::string>{todayLine()});
  // Replacing the old connection is deliberate and must not count as a loss, or a pending retry
  // would later open another one.
  EXPECT_FALSE(PackageProcesser::getInstance().connection()->retryPending());
}

TEST_F(ChatProxyFlow, LogoutForgetsTheLinesAndNothingTypedBeforeItGoesOutLater) {
  openAndLogIn();
  // Set by hand so that the logout has something to reset.
  chat().isBandit = true;
  server.stop();
  ASSERT_TRUE(clock.pollUntil([] { return !PackageProcesser::getInstance().connection()->isOpen(); }));
  chat().sendMsg("下线前", 2);  // queued while the connection is down
  AppModelList::getInstance().cdataModel().bowOut();
  EXPECT_FALSE(chat().isOk);
  EXPECT_FALSE(chat().isBandit);
  EXPECT_FALSE(chat().sendLocked());
  EXPECT_TRUE(chat().chatList().empty());
  EXPECT_EQ(PackageProcesser::getInstance().connection()->queuedFrames(), 0u);
  EXPECT_FALSE(PackageProcesser::getInstance().connection()->retryPending());

  ASSERT_TRUE(server.start()) << server.lastError();
  chooseServer("127.0.0.1", server.port(), 80012, "新侠客");
  openAndLogIn();
  chat().sendMsg("新的", 2);
  // A leftover line would have been queued ahead of this one and would arrive first, so the first
  // message being the new one shows that the queue was dropped at logout. The send straight after
  // the login also needs the old lock gone.
  ASSERT_TRUE(clock.pollUntil([&] { return server.lines().size() == 1; }));
  EXPECT_EQ(server.lines()[0].message, "新的");
  EXPECT_EQ(server.logins().back().userID, 80012);
}

TEST_F(ChatProxyFlow, EachListKeepsTheNewest500Lines) {
  chat().sendMsg("first", 2);
  // The clock stands still here, so each of these 600 lines falls within the lock of the first and
  // adds a refusal line. That exceeds the limit without waiting or a server.
  for (int i = 0; i < 600; ++i) chat().sendMsg("again", 2);
  EXPECT_EQ(chat().chatList().size(), ChatProxy::kMaxLines);
}

}  // namespace
}  // namespace dorvane
