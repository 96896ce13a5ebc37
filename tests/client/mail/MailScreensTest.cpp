// The mail, friends and chat screens on a headless stage with the shipped layout and the built
// atlases, against the in-process test server: what the player sees and what the server received.

#include <algorithm>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "application/model/CardProxy.h"
#include "application/model/ChatProxy.h"
#include "application/view/BottomManager.h"
#include "application/view/ui/components/chat/ChatPopuoListItemClass.h"
#include "application/view/ui/components/chat/ChatPopuoView.h"
#include "application/view/ui/components/email/EmailSceneManager.h"
#include "application/view/ui/components/email/LookMailPopuoView.h"
#include "application/view/ui/components/email/MailListItemClass.h"
#include "application/view/ui/components/email/MailListPopuoView.h"
#include "application/view/ui/components/email/SendMailPopuoView.h"
#include "application/view/ui/components/friend/AddFriendListItemClass.h"
#include "application/view/ui/components/friend/FriendListPopuoView.h"
#include "application/view/ui/components/friend/FriendSceneManager.h"
#include "application/view/ui/components/mian/MainSceneManager.h"
#include "engine/display/TextField.h"
#include "system/utils/tcontrol/UIMediator.h"
#include "tests/client/chat/ChatTestSupport.h"
#include "tests/client/hall/HallTestSupport.h"
#include "tests/client/mail/MailTestSupport.h"
#include "tests/client/support/LayerStackTestSupport.h"
#include "tests/client/tcontrol/KitFixture.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using namespace dorvane::testing;

// The mail being read: the mail scene's overlay.
std::shared_ptr<LookMailPopuoView> lookOf(const EmailSceneManager& scene) {
  // Gives null when nothing lies over the scene or when it is another kind of view. The deletion
  // test relies on this to wait until the popup has gone; callers that use the result directly
  // need an open mail.
  return std::dynamic_pointer_cast<LookMailPopuoView>(scene.overlay());
}

// Builds a stage with the real layout and atlases on top of MailTest. A test opens one scene
// through openScene, and TearDown takes that scene apart before the base fixture ends.
class MailScreens : public MailTest {
 protected:
  void SetUp() override {
    // Made before the bottom bar, so it is still there when the bar's buttons go at exit.
    FrameCallbackList::getInstance();
    // The expected dates are fixed texts, so the local time zone must not shift them. The C
    // library picks up the changed variable through tzset.
    setenv("TZ", "UTC", 1);
    tzset();
    MailTest::SetUp();
    engine::FileSystem::getInstance().setAppDir(builtAppDir());
    loadShippedLayout();
    driver.stage()->addChild(stack.app);
    BottomManager::getInstance().showVisible(false);
    // Set here so that the first test can see the mail list clear it.
    EmailProxy::getInstance().isEmail = true;
  }
  void TearDown() override {
    // Stays null in tests that open the hall or no scene at all.
    if (scene_) {
      scene_->delPanel();
      scene_->removeFromParent(true);
    }
    keepBottomBar();
    FrameCallbackList::getInstance().removeAll();
    // The proxy outlives the test, so a callback into one of its views must not stay behind.
    ChatProxy::getInstance().changeFun = nullptr;
    // The nine-slice store keeps textures of this test's atlases: they go with the test.
    UIMediator::getInstance().setUiObjectList(UIMediator::getInstance().uiObjectList());
    MailTest::TearDown();
  }
  template <typename T>
  std::shared_ptr<T> openScene() {
    // The scene has no parent mediator, hence the empty weak pointer. It is kept in scene_ for
    // TearDown, so a second call in one test would leave the first scene without its clean-up. The
    // wait lets the scene's first requests be answered before the test looks at it.
    auto scene = std::make_shared<T>("scene", std::weak_ptr<BaseMediator>{});
    stack.app->sceneView->addChild(scene);
    scene_ = scene;
    EXPECT_TRUE(runUntilIdle());
    return scene;
  }
  template <typename T>
  std::shared_ptr<T> viewOf(BaseMediator& scene) {
    // The scene swaps this sprite when it changes views. The cast gives null while another view is
    // shown, and a pointer taken earlier goes on naming the old view, so fetch it again after a
    // change.
    return std::dynamic_pointer_cast<T>(scene.baseSprite);
  }
  template <typename Row>
  std::vector<std::shared_ptr<Row>> rows(const TListPtr& list) {
    // Collects only rows on screen and drops renderers of other types. The sort by index makes the
    // result independent of the order in which the panel holds them; element 0 is the list's first
    // entry only while the list stands at the top.
    std::vector<std::shared_ptr<Row>> out;
    for (const auto& r : list->listPanel->visibleRenderers())
      if (auto row = std::dynamic_pointer_cast<Row>(r)) out.push_back(row);
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a->index() < b->index(); });
    return out;
  }
  void shoot(const std::string& name) {
    driver.runFrames(30);
    // Another test process (the mail and chat walk-through) writes and removes a shot of the
    // same name at the same time: the process id keeps the two files apart.
    std::string file = "dorvane-";
    file.append(name).append("-").append(std::to_string(::getpid())).append(".png");
    const auto shot = std::filesystem::temp_directory_path() / file;
    // A failure here leaves only this helper, before the size is read from a file that may not
    // exist.
    ASSERT_TRUE(driver.screenshot(shot.string()));
    EXPECT_GT(std::filesystem::file_size(shot), 0u);
    // Setting the variable keeps the pictures for viewing; otherwise each one is removed at once.
    if (!std::getenv("DORVANE_KEEP_SHOTS")) std::filesystem::remove(shot);
  }

  // Members are initialised in the order written: the store, then its atlases, then the kit that
  // uses the store. They are destroyed in reverse, so the kit goes before the store. Keep this
  // order.
  BasisAssetsManager store;
  // The comma expression runs the loads from left to right and yields true. The flag itself
  // carries nothing; it is there so that the loads happen between the two members around it.
  bool atlases = (addBuiltAtlas(store, "emailUi"), addBuiltAtlas(store, "friendUi"), addBuiltAtlas(store, "chatUi"),
                  addBuiltAtlas(store, "commonUi"), addBuiltAtlas(store, "mainUi"), true);
  KitScope kit{store};
  LayerStack stack;
  std::shared_ptr<BaseMediator> scene_;
};

TEST_F(MailScreens, TheListClearsTheMarkAsksForPageOneAndShowsDatesAndTheReadPopup) {
  auto scene = openScene<EmailSceneManager>();
  auto list = viewOf<MailListPopuoView>(*scene);
  ASSERT_TRUE(list);
  EXPECT_TRUE(list->missingControls().empty());
  // SetUp had set this to true, so opening the list must have cleared it.
  EXPECT_FALSE(EmailProxy::getInstance().isEmail);
  EXPECT_EQ(lastBody("getAllMails")["k"], 1);
  driver.runFrames(5);
  auto shown = rows<MailListItemClass>(list->list());
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown[0]->shownDate(), "2014年3月3日");
  EXPECT_EQ(shown[0]->shownTitle(), "欢迎来到游戏");
  EXPECT_TRUE(shown[0]->showsNew());
  shoot("mail-list");

  shown[0]->openMail();
  auto look = lookOf(*scene);
  ASSERT_TRUE(look);
  driver.runFrames(30);
  EXPECT_TRUE(look->missingControls().empty());
  // Neither the date nor the time is padded with zeros, and exactly nine spaces stand between
  // them.
  EXPECT_EQ(look->shownText("time_txt"), "2014-3-3" + std::string(9, ' ') + "9:5:7");
  EXPECT_EQ(look->shownText("name_txt"), "系统") << "the mail names no sender";
  // The popup indents the text by four spaces.
  EXPECT_EQ(look->shownText("msg_txt"), "    这是第1封信：欢迎来到游戏。");
  EXPECT_FALSE(shown[0]->showsNew()) << "read at once";
  // Another mail closes the first.
  shown[1]->openMail();
  // The test still holds the first popup through its own pointer, so it can be asked for its state
  // after the scene has replaced it.
  EXPECT_TRUE(look->closed());
  EXPECT_EQ(lookOf(*scene)->mail()->umailId, 101);
  EXPECT_EQ(lookOf(*scene)->shownText("name_txt"), "试剑客");
}

TEST_F(MailScreens, PagingAsksForTheNextPageAndAgainForAPageThatFailed) {
  json mail = server.fixture("mail");
  // With 5 to a page the 12 server mails make pages of 5, 5 and 2, hence the maxPage of 3 below.
  // The fixture must be set before the scene opens, since opening already asks for page 1.
  mail["pageSize"] = 5;
  server.setFixture("mail", mail);
  auto scene = openScene<EmailSceneManager>();
  auto list = viewOf<MailListPopuoView>(*scene);
  EmailProxy& proxy = EmailProxy::getInstance();
  ASSERT_EQ(proxy.maxPage, 3);
  const float end = list->list()->listPanel->maxVerticalScrollPosition();
  list->pullTo(end + 49);
  EXPECT_FALSE(proxy.isLoad) << "short of 50 points nothing is asked";
  // The limit itself counts: 49 points past the end ask for nothing, 50 points do.
  list->pullTo(end + 50);
  ASSERT_TRUE(runUntilIdle());
  EXPECT_EQ(lastBody("getAllMails")["k"], 2);
  EXPECT_EQ(proxy.page, 2);

  server.setNextAnswer("getAllMails", json{{"result", 901}, {"data", json::object()}});
  // The end is read afresh because page 2 has made the list longer.
  list->pullTo(list->list()->listPanel->maxVerticalScrollPosition() + 50);
  // Two pages are loaded when page 3 is asked for, which gives 2 * 1120 = 2240.
  EXPECT_FLOAT_EQ(list->rememberedPosition(), 2 * 1120);
  ASSERT_TRUE(runUntilIdle());
  EXPECT_FALSE(proxy.isLoad);
  EXPECT_EQ(proxy.page, 2);
  list->pullTo(list->list()->listPanel->maxVerticalScrollPosition() + 50);
  ASSERT_TRUE(runUntilIdle());
  // The four are page 1, page 2, the failed page 3 and page 3 again.
  EXPECT_EQ(server.requestCount("getAllMails"), 4u);
  EXPECT_EQ(lastBody("getAllMails")["k"], 3) << "the failed page is asked again";
  EXPECT_EQ(proxy.page, 3);
  list->pullTo(list->list()->listPanel->maxVerticalScrollPosition() + 50);
  // Page 3 of 3 is loaded, so the same pull that worked before now starts nothing.
  EXPECT_FALSE(proxy.isLoad) << "no page is left";

  list->pullTo(-50);
  ASSERT_TRUE(runUntilIdle());
  EXPECT_EQ(lastBody("getAllMails")["k"], 1) << "a pull past the top starts again";
  EXPECT_FALSE(proxy.isLoad);
  EXPECT_EQ(proxy.page, 1);
}

TEST_F(MailScreens, DeletingFromTheReadPopup) {
  auto scene = openScene<EmailSceneManager>();
  scene->delShowView();
  // The second list reply brings the content of the system mails.
  GameSignals::emailViewSignal.dispatch(Payload::named("mail_scenes_view"));
  ASSERT_TRUE(runUntilIdle());
  auto list = viewOf<MailListPopuoView>(*scene);
  driver.runFrames(5);
  auto shown = rows<MailListItemClass>(list->list());
  // The newest system mail stands first, followed by 12 and then the server mails. The row numbers
  // used below depend on this order.
  ASSERT_EQ(shown[0]->mail()->umailId, 15);
  server.clearLog();
  shown[0]->openMail();
  lookOf(*scene)->deleteMail();
  EXPECT_TRUE(server.requests().empty()) << "a system mail goes without the server";
  // The popup does not have to vanish within the call, so the test runs frames until the overlay
  // is gone.
  ASSERT_TRUE(driver.runUntil([&] { return !lookOf(*scene); }, 60));
  EXPECT_EQ(rows<MailListItemClass>(list->list())[0]->mail()->umailId, 12);

  // With 15 deleted, 12 is row 0, and row 2 is a server mail whose deletion does need a request.
  rows<MailListItemClass>(list->list())[2]->openMail();
  // Read before the deletion, because afterwards the scene may have no popup left to ask.
  const int id = lookOf(*scene)->mail()->umailId;
  lookOf(*scene)->deleteMail();
  ASSERT_TRUE(runUntilIdle());
  EXPECT_EQ(lastBody("delMail")["umailId"], id);
  ASSERT_TRUE(driver.runUntil([&] { return !lookOf(*scene); }, 60));
  // This looks through the proxy's whole list: a mail missing from the visible rows might only be
  // scrolled out of sight.
  for (const auto& m : EmailProxy::getInstance().getMailList()) EXPECT_NE(m->umailId, id);
}

TEST_F(MailScreens, TheMailToTheStaffKeepsWhatWasTypedUntilItIsSent) {
  auto scene = openScene<EmailSceneManager>();
  GameSignals::emailViewSignal.dispatch(Payload::named("send_mail_scenes_view"));
  auto form = viewOf<SendMailPopuoView>(*scene);
  ASSERT_TRUE(form);
  driver.runFrames(2);
  EXPECT_TRUE(form->missingControls().empty());
  form->sendMail();
  // Both fields are empty, but only one prompt appears: the check stops at the first one that
  // fails.
  EXPECT_EQ(prompts.texts(), std::vector<std::string>{"邮件标题不能为空"}) << "the title is asked for first";
  // The text has 16 characters. The limit counts characters, not bytes: in UTF-8 each of these
  // takes three.
  form->titleInput()->insertText("一二三四五六七八九十一二三四五六");
  EXPECT_EQ(form->titleInput()->text(), "一二三四五六七八九十一二三四五") << "15 characters, the 16th refused";
  form->sendMail();
  EXPECT_EQ(prompts.texts().back(), "邮件内容不能为空");
  form->bodyInput()->insertText("   ");
  shoot("mail-write");

  // Only the next send is refused, so the same form can be sent again below without typing.
  server.setNextAnswer("sendMailToSystem", json{{"result", 300001}, {"data", json::object()}});
  form->sendMail();
  ASSERT_TRUE(runUntilIdle());
  EXPECT_EQ(prompts.texts().back(), "每天只能赠送20次体力");
  // Equal pointers show that the form was left standing, not built again with its texts copied.
  EXPECT_EQ(viewOf<SendMailPopuoView>(*scene), form) << "a refused send keeps the form";
  EXPECT_EQ(form->titleInput()->text(), "一二三四五六七八九十一二三四五");
  EXPECT_EQ(form->bodyInput()->text(), "   ");

  form->sendMail();
  ASSERT_TRUE(runUntilIdle());
  EXPECT_EQ(lastBody("sendMailToSystem")["message"], "   ") << "spaces are not empty";
  EXPECT_EQ(scene->viewClass(), "MailListPopuoView");
  EXPECT_EQ(lastBody("getAllMails")["k"], 1) << "the list asks for page 1 again";
}

TEST_F(MailScreens, TheFriendsScreenCountsSearchesAppliesAndRebuildsAfterADeletion) {
  auto scene = openScene<FriendSceneManager>();
  auto screen = viewOf<FriendListPopuoView>(*scene);
  ASSERT_TRUE(screen);
  EXPECT_TRUE(screen->missingControls().empty());
  EXPECT_EQ(screen->countText(), "3/999");
  EXPECT_TRUE(screen->countBarShown());
  EXPECT_FALSE(screen->searchBarShown());
  EXPECT_EQ(screen->shownUids(), (std::vector<int>{80041, 80042, 80011})) << "one page: no paging row";
  shoot("friends");

  screen->tabBar()->setSelectedIndex(1);
  ASSERT_TRUE(runUntilIdle());
  EXPECT_EQ(screen->searchInput()->text(), FriendListPopuoView::kSearchHint);
  // The 0 at the end is no player: it stands for the row that offers more candidates. It remains
  // when a search finds nobody.
  EXPECT_EQ(screen->shownUids(), (std::vector<int>{80043, 80045, 80042, 80044, 0}));
  screen->searchInput()->setText("无名氏");
  screen->search();
  ASSERT_TRUE(runUntilIdle());
  EXPECT_EQ(prompts.texts().back(), "游戏里没有该玩家!");
  EXPECT_EQ(screen->shownUids(), std::vector<int>{0}) << "only the more row";

  // The search emptied the candidates, so a new batch is needed before there is a row to apply
  // from.
  screen->randomBatch();
  ASSERT_TRUE(runUntilIdle());
  driver.runFrames(2);
  auto candidates = rows<AddFriendListItemClass>(screen->list());
  ASSERT_FALSE(candidates.empty());
  candidates[0]->sendApplication();
  ASSERT_TRUE(runUntilIdle());
  EXPECT_EQ(prompts.texts().back(), "好友申请发送成功!");
  // Row 0 was 80043. Only that candidate leaves, and the others keep their order.
  EXPECT_EQ(screen->shownUids(), (std::vector<int>{80045, 80042, 80044, 0}));

  screen->tabBar()->setSelectedIndex(0);
  ASSERT_TRUE(runUntilIdle());
  FriendProxy::getInstance().sendDeleteFriend(Payload().with("uid", 80041));
  ASSERT_TRUE(runUntilIdle());
  auto rebuilt = viewOf<FriendListPopuoView>(*scene);
  // The old screen is still held here, so its address cannot be used again and different pointers
  // do mean a new view.
  EXPECT_NE(rebuilt, screen) << "built afresh";
  EXPECT_EQ(lastBody("getFriends")["k"], 1);
  EXPECT_EQ(rebuilt->shownUids(), (std::vector<int>{80042, 80011}));
  EXPECT_EQ(rebuilt->countText(), "2/999");
}

// Builds a line as the chat list receives it. The vip level goes into itemType, and the message is
// stored as given, so a test that wants it escaped must do that itself.
std::shared_ptr<ChatNotify> chatLine(int uid, const std::string& name, int type, const std::string& message,
                                     int vip = 0) {
  auto line = std::make_shared<ChatNotify>();
  line->userID = uid;
  line->username = name;
  line->chatType = type;
  line->itemType = vip;
  line->message = message;
  return line;
}

class ChatScreen : public MailScreens {
 protected:
  // Opens the chat the way the hall does, through the view signal. The hall must stand on the
  // stage before the dispatch, and the panel is read right after it. The half second lets the
  // opening run on. The result may be null, so each test asserts it first.
  std::shared_ptr<ChatPopuoView> openChat() {
    hall_ = std::make_shared<MainSceneManager>("hall", std::weak_ptr<BaseMediator>{});
    stack.app->sceneView->addChild(hall_);
    GameSignals::mainViewSignal.dispatch(Payload::named("chat_view"));
    auto chat = std::dynamic_pointer_cast<ChatPopuoView>(hall_->chatView());
    stack.advance(0.5);
    return chat;
  }
  void TearDown() override {
    // The hall is taken down before the base TearDown, which ends the fixture it stands on.
    if (hall_) {
      hall_->delPanel();
      hall_->removeFromParent(true);
    }
    MailScreens::TearDown();
  }
  std::shared_ptr<MainSceneManager> hall_;
};

TEST_F(ChatScreen, TheChatTexturesAreLoadedBeforeThePanelIsBuiltAndItOpensOnTabZero) {
  auto chat = openChat();
  ASSERT_TRUE(chat);
  EXPECT_TRUE(chat->built());
  EXPECT_TRUE(chat->missingControls().empty());
  EXPECT_TRUE(chat->visible());
  EXPECT_EQ(ChatProxy::getInstance().type(), 0);
  EXPECT_EQ(chat->targetLabel()->text(), "点击头像私聊");
  EXPECT_EQ(chat->input()->text(), "点击这里输入");
  EXPECT_TRUE(GameConfig::getInstance().assetManager().getTextureAtlas("chatUi")) << "chatUi is loaded";

  // Name and message both contain tags, so the bubble checks below cover the escaping of each.
  const std::string world = ChatProxy::formWorldText(*chatLine(80041, "铁骑兵<b>", 2, "看[不存在]<i>x</i>"));
  chat->updateList({chatLine(0, "系统", 1, "系统：欢迎"), chatLine(80041, "铁骑兵<b>", 2, world, 2),
                    chatLine(kVeteranUid, "老镖头", 3, ChatProxy::escapeHtml("<u>私</u>"))});
  driver.runFrames(5);
  auto lines = rows<ChatPopuoListItemClass>(chat->list());
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_FALSE(lines[0]->nameText()->visible()) << "a system line has no name";
  EXPECT_EQ(lines[1]->nameText()->text(), "铁骑兵<b>") << "a name is plain text";
  EXPECT_TRUE(lines[1]->showsVip());
  EXPECT_EQ(lines[1]->bubble()->label()->text().find("<b>"), std::string::npos) << "markup arrives escaped";
  EXPECT_EQ(lines[1]->bubble()->label()->text().find("<i>"), std::string::npos);
  // The line carries the uid of the signed-in account, and that puts it on the right.
  EXPECT_TRUE(lines[2]->standsRight()) << "the player's own line";
  shoot("chat");

  // A tap on another player's name makes the next line private.
  lines[2]->tapSender();
  EXPECT_EQ(chat->targetId(), 0) << "not on the player's own line";
  lines[1]->tapSender();
  EXPECT_EQ(chat->targetId(), 80041);
  EXPECT_EQ(chat->targetLabel()->text(), "铁骑兵<b>");
  EXPECT_EQ(chat->targetLabel()->textFormat().color, ChatPopuoView::kTargetColor);
}

TEST_F(ChatScreen, ATouchOnANameOrAHeadFrameChoosesThePrivateTarget) {
  auto chat = openChat();
  ASSERT_TRUE(chat);
  chat->updateList({chatLine(80041, "铁骑兵", 2, "甲"), chatLine(80042, "白衣客", 2, "乙", 1),
                    chatLine(kVeteranUid, "老镖头", 2, "丙")});
  // The panel has grown to its size and takes touches.
  driver.runFrames(30);
  auto lines = rows<ChatPopuoListItemClass>(chat->list());
  ASSERT_EQ(lines.size(), 3u);
  struct Case {
    std::size_t line;
    const char* part;  // the control tapped, as the hit test finds it
    int target;        // the private target afterwards
  };
  // The order of the cases matters. The third brings the target back to 80041, and the last taps
  // the player's own name, which must leave that 80041 in place.
  for (const Case& c : {Case{0, "name_txt", 80041}, Case{1, "touxiangkuang_Image", 80042}, Case{0, "name_txt", 80041},
                        Case{2, "name_txt", 80041}}) {
    SCOPED_TRACE(std::string(c.part) + " of line " + std::to_string(c.line));
    // The search starts at the row, since the same control names occur in each line of the list.
    auto part = engine::TestDriver::findIn(lines[c.line], c.part);
    ASSERT_TRUE(part);
    ASSERT_TRUE(driver.tap(part));
    driver.runFrames(1);
    EXPECT_EQ(chat->targetId(), c.target);
  }
}

TEST_F(ChatScreen, ASecondLineWithinFiveSecondsIsRefusedOnTabZeroOnly) {
  // Made before the chat opens, so that the whole test runs on this clock.
  ChatClock clock;
  auto chat = openChat();
  ASSERT_TRUE(chat);
  chat->input()->setText("第一句");
  chat->sendLine();
  EXPECT_TRUE(ChatProxy::getInstance().sendLocked()) << "the first line went";
  EXPECT_EQ(chat->input()->text(), "点击这里输入");
  // At 60 frames to a second this is one second after the first line, well inside the lock.
  clock.frames(60);
  chat->input()->setText("第二句");
  chat->sendLine();
  ASSERT_FALSE(ChatProxy::getInstance().chatList().empty());
  EXPECT_EQ(ChatProxy::getInstance().chatList().back()->message, "系统：您操作太频繁，请稍后再发送信息！");
  // The refusal shows up in chatList alone; the world list gets nothing.
  EXPECT_TRUE(ChatProxy::getInstance().worldList().empty());
  // Six more seconds make seven since the first line. The refused attempt in between has not kept
  // the lock closed.
  clock.frames(6 * 60);
  EXPECT_FALSE(ChatProxy::getInstance().sendLocked());
  chat->input()->setText("第三句");
  chat->sendLine();
  EXPECT_TRUE(ChatProxy::getInstance().sendLocked()) << "six seconds later it goes";
  // Without a chat server each line sent also says it was not sent; the refusal is the only other line.
  const auto& lines = ChatProxy::getInstance().chatList();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const auto& l) { return l->message == "系统：您操作太频繁，请稍后再发送信息！"; }),
            1);
  // The first and the third line each leave one notice, which makes 2. The refused line adds none
  // of its own.
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const auto& l) { return l->message.find("您操作太频繁") == std::string::npos; }),
            2);
}

TEST_F(ChatScreen, ACommandTypedByThePlayerIsDroppedAndTheInputReset) {
  ChatClock clock;
  auto chat = openChat();
  ASSERT_TRUE(chat);
  // A target is chosen first so that its return to 0 shows that dropping the command resets the
  // private chat too.
  chat->chooseTarget(80041, "铁骑兵");
  chat->input()->setText("/comm:5star");
  chat->sendLine();
  EXPECT_FALSE(ChatProxy::getInstance().sendLocked()) << "nothing was sent";
  EXPECT_EQ(chat->targetId(), 0);
  EXPECT_EQ(chat->input()->text(), "点击这里输入");
  // An empty text is tried separately, because after the reset the field holds the hint and is not
  // empty.
  chat->input()->setText("");
  chat->sendLine();
  EXPECT_FALSE(ChatProxy::getInstance().sendLocked());
}

TEST_F(ChatScreen, ABracketedCardNameOpensItsDetail) {
  // The card table must be loaded first, as the link names its card only by id.
  CardProxy::getInstance().setCardList(shippedTable("bsxml"));
  Routed popups(GameSignals::popupViewSignal);
  // The parts are kind, id and name, divided by semicolons. Kind 1 is a card, and its id must be a
  // number.
  ChatPopuoListItemClass::openLink("1;100101;x");
  ASSERT_EQ(popups.names(), std::vector<std::string>{"popup_card_info_view"});
  ChatPopuoListItemClass::openLink("0;80041;铁骑兵");
  ChatPopuoListItemClass::openLink("1;abc;x");
  ChatPopuoListItemClass::openLink("9;1;x");
  // The count is taken once after all three calls: it is still 1 from the card, so none of them
  // added a popup.
  EXPECT_EQ(popups.seen.size(), 1u) << "players, bad ids and unknown kinds open nothing";
}

}  // namespace
}  // namespace dorvane
