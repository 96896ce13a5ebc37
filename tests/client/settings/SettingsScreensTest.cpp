// The settings list and the avatar chooser as the player meets them, over the shipped layout and
// tables: the rows in table order, the switches saved at once, the account switch by channel, and
// the chooser's glow, its scroll threshold and the icon change it sends.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "application/GameConfig.h"
#include "application/controller/result/UserAreaController.h"
#include "application/controller/result/UserLoginController.h"
#include "application/model/CardProxy.h"
#include "application/view/ui/components/notice/NoticeManager.h"
#include "application/model/ArmedProxy.h"
#include "application/model/SettingProxy.h"
#include "application/platform/ChannelTable.h"
#include "application/utils/connection/AnalyzeJson.h"
#include "application/utils/sound/WispSound.h"
#include "application/view/ui/components/setting/HeadListItemClass.h"
#include "application/view/ui/components/setting/HeadListPopuoView.h"
#include "application/view/ui/components/setting/HelpContentlPopuoView.h"
#include "application/view/ui/components/setting/HelpListItemClass.h"
#include "application/view/ui/components/setting/HelpListPopuoView.h"
#include "application/model/HelpProxy.h"
#include "application/model/EquipProxy.h"
#include "application/view/ui/components/armedEquip/ArmedEquipListPopuoView.h"
#include "engine/data/Xml.h"
#include "application/view/ui/components/starCard/StarCardPopuoView.h"
#include "engine/display/TextField.h"
#include "application/view/ui/components/setting/SystemSetListItemClass.h"
#include "application/view/ui/components/setting/SystemSetListPopuoView.h"
#include "engine/anim/TweenEngine.h"
#include "engine/device/Device.h"
#include "engine/testing/TestDriver.h"
#include "tests/client/account/AccountTestSupport.h"
#include "tests/client/net/NetTestSupport.h"
#include "tests/client/support/LayerStackTestSupport.h"
#include "tests/client/support/RecordingChannelAdapter.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using namespace dorvane::testing;

// The saved switches live here. Tests read the file back through the same path to see what was
// written.
constexpr const char* kFile = "bin/config/musicData.json";

// Gives each test a player, the shipped tables and the switches in their on state. Most of this is
// process-wide state, so TearDown puts back what a test may have changed.
class SettingsScreens : public ::testing::Test {
 protected:
  void SetUp() override {
    resetLink();
    loadShippedTables();
    loadShippedLayout();
    SettingProxy::getInstance().setSettingList(shippedTable("setting"));
    // The uId 4242 serves as a marker: when it is gone, the player data has been cleared. The icon
    // is the male head, which makes the chooser's first tile the current one.
    model().userObject = std::make_shared<UserObject>(json{{"uId", 4242}, {"icon", 90000003}, {"gender", 0}});
    WispSound::setPlayBgSound(true);
    WispSound::setPlaySound(true);
    GameConfig::getInstance().isShakeScreen = true;
    GameConfig::getInstance().loginType = 0;
    engine::Device::getInstance().reset();
  }
  // The views are taken down before the tweens are killed and the link is reset, while what they
  // use is still in place. Adapters registered by a test are dropped with the ChannelTable reset.
  void TearDown() override {
    for (auto& v : views) v->delPanel();
    views.clear();
    engine::TweenEngine::getInstance().killAll();
    GameConfig::getInstance().loginType = 0;
    ChannelTable::getInstance().reset();
    engine::Device::getInstance().reset();
    resetLink();
  }
  static CDataModel& model() { return AppModelList::getInstance().cdataModel(); }
  // Puts the view on the stage and remembers it so that TearDown can delete it, also when an
  // assertion ends the test early. The two frames let the view build its rows before a test looks
  // for them.
  template <typename V>
  std::shared_ptr<V> show(std::shared_ptr<V> v) {
    driver.stage()->addChild(v);
    views.push_back(v);
    driver.runFrames(2);
    return v;
  }
  std::shared_ptr<SystemSetListPopuoView> settings() {
    return show(std::make_shared<SystemSetListPopuoView>("scene", std::weak_ptr<BaseMediator>{}));
  }
  // Finds the row by its sid, not by its place: sid 2, for instance, stands at index 4. The list
  // is scrolled there first, because a row out of view need not have a renderer. The result is
  // null for an unknown sid, so callers check it or rely on a sid from the shipped table.
  std::shared_ptr<SystemSetListItemClass> row(const SystemSetListPopuoView& v, int sid) {
    const auto& list = v.list()->listPanel;
    for (int i = 0; i < static_cast<int>(list->data().size()); ++i)
      if (list->data()[static_cast<std::size_t>(i)].value("sid", 0) == sid) {
        list->scrollToIndex(i);
        driver.runFrames(2);
        return std::dynamic_pointer_cast<SystemSetListItemClass>(list->rendererFor(i));
      }
    return nullptr;
  }
  // Reads through AnalyzeJson on each call, so a test sees the state after the latest save.
  static json file() { return AnalyzeJson::getInstance().getObject(kFile); }

  // Declared first and so destroyed last: the file roots stay in place until the driver and the
  // views are gone.
  FileRoots roots;
  engine::TestDriver driver;
  PromptLog prompts;
  std::vector<std::shared_ptr<BaseMediator>> views;
};

TEST_F(SettingsScreens, TheListShowsTheTableRowsInFileOrder) {
  auto v = settings();
  EXPECT_TRUE(v->missingControls().empty()) << v->missingControls().front();
  std::vector<int> sids;
  for (const auto& d : v->list()->listPanel->data()) sids.push_back(d.value("sid", 0));
  EXPECT_EQ(sids, (std::vector<int>{1, 5, 6, 7, 2, 3, 4, 8}));
  auto music = row(*v, 2);
  ASSERT_TRUE(music && music->button());
  // The button's flag is the reverse of the setting: false while the music is on, true once it is
  // off.
  EXPECT_FALSE(music->button()->isTrue()) << "music on shows the up picture";
}

// Uses real drags instead of scrollToIndex, since the question is where the list comes to rest by
// itself. A list that stopped short would leave the account row cut off at the bottom and hard to
// tap.
TEST_F(SettingsScreens, ScrolledToItsEndTheListRestsWithTheAccountRowWholeInViewAndItsTapSignsOut) {
  auto v = settings();
  const auto& list = v->list()->listPanel;
  ASSERT_EQ(list->data().size(), 8u);
  // A player's drags up, let go each time, until the list rests at its end.
  const auto box = list->getBounds(nullptr);
  // One drag of 500 points need not reach the end. The 90 frames after each let the throw run out
  // before the next begins.
  for (int i = 0; i < 4; ++i) {
    driver.dragAt(box.x + box.width / 2, box.y + box.height - 40, 0, -500, 10);
    driver.runFrames(90);
  }
  EXPECT_FLOAT_EQ(list->verticalScrollPosition(), list->maxVerticalScrollPosition()) << "at rest at the end";
  // Index 7 is the last of the eight rows and carries sid 8.
  auto account = std::dynamic_pointer_cast<SystemSetListItemClass>(list->rendererFor(7));
  ASSERT_TRUE(account && account->itemPanel && account->button());
  ASSERT_EQ(account->sid(), 8);
  const auto rowBox = account->itemPanel->getBounds(nullptr);
  EXPECT_GE(rowBox.y, box.y) << "the last row is whole in view";
  // The half point allows for rounding in the rest position.
  EXPECT_LE(rowBox.y + SystemSetListItemClass::kRowHeight, box.y + box.height + 0.5f) << "the last row is whole in view";

  int logins = 0;
  auto c = GameSignals::scenesViewSignal.add([&](const Payload& p) { logins += p.name() == "scenes_login_view"; });
  ASSERT_TRUE(driver.tap(account->button()));
  ASSERT_EQ(prompts.entries.size(), 1u) << "切换账号 asks first";
  EXPECT_EQ(prompts.entries[0].content, SystemSetListPopuoView::kSwitchText);
  // The player from the set-up has login type 0, for which OK leads straight to the login screen.
  prompts.entries[0].record->callOk();
  EXPECT_EQ(logins, 1);
}

// A key that the settings screen does not own is written first. If saving replaced the file
// instead of merging into it, isPataShowTips would be lost.
TEST_F(SettingsScreens, MusicOffThenOnIsSavedAtOnceKeepingOtherKeys) {
  AnalyzeJson::getInstance().writeObject({{"isPataShowTips", false}}, kFile);
  auto v = settings();
  auto music = row(*v, 2);
  ASSERT_TRUE(music);
  music->tapRow();
  EXPECT_FALSE(WispSound::isPlayBgSound());
  EXPECT_TRUE(music->button()->isTrue());
  // One tap writes the three switches together, not just the changed one, so sound and shakeScreen
  // appear with their current values.
  EXPECT_EQ(file(), (json{{"isPataShowTips", false}, {"bgSound", false}, {"sound", true}, {"shakeScreen", true}}));
  music->tapRow();
  EXPECT_TRUE(WispSound::isPlayBgSound());
  EXPECT_EQ(file()["bgSound"], true);
  EXPECT_EQ(file()["isPataShowTips"], false);

  row(*v, 4)->tapRow();
  EXPECT_FALSE(GameConfig::getInstance().isShakeScreen);
  EXPECT_EQ(file()["shakeScreen"], false);
  EXPECT_TRUE(prompts.entries.empty());
}

// Taps three rows in turn and compares both names and order. The notice row, sid 6, then leaves
// the count at three because it goes another way.
TEST_F(SettingsScreens, OpeningRowsAskTheSceneForTheirScreens) {
  auto v = settings();
  std::vector<std::string> asked;
  auto c = GameSignals::settingViewSignal.add([&](const Payload& p) { asked.push_back(p.name()); });
  for (int sid : {1, 5, 7}) row(*v, sid)->tapRow();
  EXPECT_EQ(asked, (std::vector<std::string>{"change_head_scenes_view", "armed_equip_scenes_view", "help_scenes_view"}));
  row(*v, 6)->tapRow();
  EXPECT_EQ(asked.size(), 3u) << "the notice row opens the notice page, not a settings screen";
}

// Each login type is taken through cancel and then OK on the same prompt. Types 0 and 5 clear the
// player and open the login; type 3 asks a second time and quits on that OK; type 9, which has no
// adapter here, does nothing further.
TEST_F(SettingsScreens, TheAccountRowAsksFirstAndSignsOutByChannel) {
  struct Case {
    int loginType;
    bool login;
    bool quits;
    const char* second;
  };
  const Case cases[] = {
      {0, true, false, nullptr}, {5, true, false, nullptr}, {3, false, true, SystemSetListPopuoView::kXiaomiText},
      {9, false, false, nullptr}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.loginType);
    // Set before the row is tapped, since the login type decides what the prompt's OK does.
    GameConfig::getInstance().loginType = k.loginType;
    model().userObject->uId = 4242;
    auto v = settings();
    auto account = row(*v, 8);
    ASSERT_TRUE(account);
    const bool before = account->button()->isTrue();
    prompts.entries.clear();
    int logins = 0;
    auto c = GameSignals::scenesViewSignal.add([&](const Payload& p) { logins += p.name() == "scenes_login_view"; });
    account->tapRow();
    EXPECT_NE(account->button()->isTrue(), before) << "the button flips like every switch";
    EXPECT_FALSE(file().contains("bgSound")) << "the account row writes nothing";
    ASSERT_EQ(prompts.entries.size(), 1u);
    EXPECT_EQ(prompts.entries[0].content, SystemSetListPopuoView::kSwitchText);
    EXPECT_EQ(prompts.entries[0].type, "okno");
    // Cancel comes first because it has to leave everything as it was; the OK that follows then
    // starts from an untouched player.
    prompts.entries[0].record->callNo();
    EXPECT_EQ(logins, 0);
    EXPECT_EQ(model().userObject->uId, 4242) << "cancel changes nothing";

    prompts.entries[0].record->callOk();
    EXPECT_EQ(logins, k.login ? 1 : 0);
    // For types 3 and 9 the player data must survive the OK: the one quits, the other has nowhere
    // to go.
    EXPECT_EQ(model().userObject->uId == 4242, !k.login) << "OK clears the player data";
    if (k.second) {
      ASSERT_EQ(prompts.entries.size(), 2u);
      EXPECT_EQ(prompts.entries[1].content, k.second);
      // Checked between the two answers, so a quit on the first OK would be caught.
      EXPECT_FALSE(engine::Device::getInstance().quitRequested());
      prompts.entries[1].record->callOk();
    } else {
      EXPECT_EQ(prompts.entries.size(), 1u);
    }
    EXPECT_EQ(engine::Device::getInstance().quitRequested(), k.quits);
    engine::Device::getInstance().reset();
    // The object is made anew because a clearing login type has changed it, and the next case
    // starts by writing into it.
    model().userObject = std::make_shared<UserObject>(json{{"uId", 4242}, {"icon", 90000003}});
  }
}

using RecordingAdapter = testing::RecordingChannelAdapter;

// Calls switchAccount directly, without a view or prompt. Both channels are asked for a new login,
// but just channel 2 receives a callback; for 7 the data is already cleared when the request goes
// out.
TEST_F(SettingsScreens, ChannelAccountsHandTheirAdapterTheLoginCallback) {
  for (int code : {2, 7}) ChannelTable::getInstance().registerAdapter(code, [code] { return std::make_unique<RecordingAdapter>(code); });
  for (int code : {2, 7}) {
    SCOPED_TRACE(code);
    model().userObject->uId = 4242;
    SystemSetListPopuoView::switchAccount(code);
    auto* adapter = dynamic_cast<RecordingAdapter*>(ChannelTable::getInstance().adapter(code));
    ASSERT_TRUE(adapter);
    EXPECT_EQ(adapter->asked().back(), "doSdkReLogin");
    EXPECT_EQ(static_cast<bool>(adapter->login()), code == 2);
    EXPECT_EQ(model().userObject->uId == 4242, code == 2) << "7 clears the player data first; 2 waits for the adapter";
  }
  auto* wdj = dynamic_cast<RecordingAdapter*>(ChannelTable::getInstance().adapter(2));
  // Replays the answer of channel 2's adapter: false leaves the player signed in, and true is what
  // clears the data.
  model().userObject->uId = 4242;
  wdj->login()(false);
  EXPECT_EQ(model().userObject->uId, 4242) << "an unverified account changes nothing";
  wdj->login()(true);
  EXPECT_NE(model().userObject->uId, 4242);
}

class AvatarChooser : public SettingsScreens {
 protected:
  // The 30 further frames give the chooser time to open and build its tiles before a test fetches
  // them.
  std::shared_ptr<HeadListPopuoView> chooser() {
    auto v = show(std::make_shared<HeadListPopuoView>("scene", std::weak_ptr<BaseMediator>{}));
    driver.runFrames(30);
    return v;
  }
  // Gives null when the list has no tile at that index, so tests assert the result before use.
  static std::shared_ptr<HeadListItemClass> tile(const HeadListPopuoView& v, int i) {
    return std::dynamic_pointer_cast<HeadListItemClass>(v.list()->listPanel->rendererFor(i));
  }
};

// The offered heads begin with the one for the player's gender, followed by the card icons in the
// card list's order.
TEST_F(AvatarChooser, TheCurrentHeadGlowsAndAShortTapMovesTheGlow) {
  auto v = chooser();
  EXPECT_TRUE(v->missingControls().empty()) << v->missingControls().front();
  const auto& data = v->list()->listPanel->data();
  ASSERT_GT(data.size(), 3u);
  EXPECT_EQ(data[0].value("icon", 0LL), HeadListPopuoView::kMaleHead);
  EXPECT_EQ(data[1].value("icon", 0LL), CardProxy::getInstance().getCardList()->front()->cardIconidS);
  auto first = tile(*v, 0), second = tile(*v, 1), third = tile(*v, 2);
  ASSERT_TRUE(first && second && third);
  EXPECT_TRUE(first->glows());
  EXPECT_FALSE(second->glows());

  // touchEnded takes the distance moved, sign included. 21 is too far, while -20 is still a tap,
  // so the limit of 20 is inclusive and holds in both directions.
  third->touchEnded(21);
  EXPECT_TRUE(first->glows()) << "a drag of more than 20 points selects nothing";
  second->touchEnded(-20);
  EXPECT_FALSE(first->glows());
  EXPECT_TRUE(second->glows());
  // The choice is kept in ArmedProxy, not in the tile, which is how the glow can leave the first
  // tile when the second takes it.
  EXPECT_EQ(ArmedProxy::getInstance().selectIcon, second->iconId());
}

// Nothing has been picked, so the selection is still the player's own head. The chooser then tells
// the player and stays open instead of sending a change that changes nothing.
TEST_F(AvatarChooser, ChoosingTheCurrentHeadSaysSoAndStaysOpen) {
  auto v = chooser();
  v->confirm();
  EXPECT_EQ(prompts.texts(), (std::vector<std::string>{HeadListPopuoView::kSameText}));
  EXPECT_FALSE(v->closing());
}

// choices() reads the gender when it is called, so changing the user object is enough and no view
// has to be opened.
TEST_F(AvatarChooser, AFemalePlayerIsOfferedTheFemaleHeadFirst) {
  model().userObject->gender = 1;
  EXPECT_EQ(HeadListPopuoView::choices().front(), HeadListPopuoView::kFemaleHead);
}

// Here 20 points already count as a scroll, in both directions, and 19 is the largest tap. That is
// one point stricter than the avatar chooser, so the two limits can't share a constant.
TEST_F(SettingsScreens, TheHelpListShowsTheFiveTopicsAndATapWithin19PointsOpensOne) {
  HelpProxy::getInstance().setHelpList(shippedTable("helpxml"));
  auto v = show(std::make_shared<HelpListPopuoView>("scene", std::weak_ptr<BaseMediator>{}));
  EXPECT_TRUE(v->missingControls().empty()) << v->missingControls().front();
  const auto& list = v->list()->listPanel;
  ASSERT_EQ(list->data().size(), 5u);
  // The five topics are not meant to scroll; the distance check still guards against a finger that
  // slides.
  EXPECT_EQ(list->verticalScrollPolicy(), engine::ScrollPolicy::Off);
  auto first = std::dynamic_pointer_cast<HelpListItemClass>(list->rendererFor(0));
  ASSERT_TRUE(first && first->topicPanel());
  EXPECT_EQ(first->topicPanel()->name(), "helpList1_panel");
  std::vector<Payload> opened;
  auto c = GameSignals::settingViewSignal.add([&](const Payload& p) { opened.push_back(p); });
  first->touchEnded(20);
  first->touchEnded(-20);
  EXPECT_TRUE(opened.empty()) << "20 points is a scroll";
  first->touchEnded(19);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].name(), "help_context_scenes_view");
  // The whole help record travels with the signal, so the page that opens needs no lookup of its
  // own.
  EXPECT_EQ(opened[0].value("help").value("id", 0), 1001);
}

// Checks the text conversion alone, so it needs neither stage nor fixture. The table's text is
// escaped while the markup around it is not: "<b>" as a title must come out as visible characters
// and not as a tag.
TEST(HelpText, SectionsTitlesAndParagraphsInTheClientsMarkupWithTheTableTextEscaped) {
  struct Case {
    const char* context;
    std::string html;
  };
  // The title's opening tag and the eight-space indent. Each paragraph is followed by "<br>" and
  // another indent, so a section ends with an indent that has no text after it, then two breaks.
  // The expected strings repeat that exactly.
  const std::string t = "<font color='#FCCD03' size='26'>", in = "        ";
  const Case cases[] = {
      {"A#,#p1$#$p2#;#B#,#q", t + "A</font><br><br>" + in + "p1<br>" + in + "p2<br>" + in + "<br><br>" + t +
                                  "B</font><br><br>" + in + "q<br>" + in + "<br><br>"},
      {"Only#,#one", t + "Only</font><br><br>" + in + "one<br>" + in + "<br><br>"},
      {"<b>#,#a<font>&", t + "&lt;b&gt;</font><br><br>" + in + "a&lt;font&gt;&amp;<br>" + in + "<br><br>"},
  };
  for (const Case& k : cases) {
    HelpObject help(json{{"context", k.context}});
    EXPECT_EQ(HelpContentlPopuoView::helpHtml(help), k.html) << k.context;
  }
}

// Without the card the count is red and the view grey; with two it is green and in full colour.
// Both cases go through the same close, which has to undo the grey as well.
TEST_F(SettingsScreens, TheStarOfferShowsTheOwnedCountAndThreeRewards) {
  struct Case {
    int owned;
    std::uint32_t colour;
    bool grey;
  };
  for (const Case& k : {Case{0, 0xFF0000, true}, Case{2, 0x009933, false}}) {
    SCOPED_TRACE(k.owned);
    model().cardNum.clear();
    // For a count of 0 the entry is left out altogether, so the view must read a missing card as
    // none owned.
    if (k.owned > 0) model().cardNum[StarCardPopuoView::kCardId] = k.owned;
    auto v = show(std::make_shared<StarCardPopuoView>("popup_star_view", std::weak_ptr<BaseMediator>{}));
    // The count's text appears some frames after the view does, so the test waits for it, for 60
    // frames at most.
    driver.runUntil([&] { return v->numText() != nullptr; }, 60);
    EXPECT_TRUE(v->missingControls().empty()) << v->missingControls().front();
    ASSERT_TRUE(v->card() && v->numText());
    EXPECT_EQ(v->numText()->text(), std::to_string(k.owned));
    EXPECT_EQ(v->numText()->textField().format().color, k.colour);
    EXPECT_EQ(v->getGreyed(), k.grey);
    v->getCard();
    EXPECT_FALSE(v->closing()) << "the get button does nothing";
    ASSERT_EQ(v->awards().size(), 3u);
    ASSERT_TRUE(v->awards()[0]->mainText());
    EXPECT_EQ(v->awards()[0]->mainText()->text(), "5000");
    EXPECT_EQ(v->awards()[0]->mainText()->format().color, 0x00FF00u) << "silver in green";
    // The empty text stands in for a missing card, which turns a null card into a failed
    // comparison instead of a crash.
    EXPECT_EQ(v->awards()[1]->card() ? v->awards()[1]->card()->cardName : "", CardProxy::getInstance().getCard(111405)->cardName);
    EXPECT_EQ(v->awards()[2]->card() ? v->awards()[2]->card()->cardName : "", CardProxy::getInstance().getCard(102519)->cardName);
    const float x0 = v->awards()[0]->x(), x1 = v->awards()[1]->x();
    // With a gap g before the first award, x0 is g and x1 is g + size + g. The difference is
    // therefore g + size, which is x0 + kAwardSize.
    EXPECT_FLOAT_EQ(x1 - x0, x0 + StarCardPopuoView::kAwardSize) << "four equal gaps";
    v->close();
    driver.runFrames(30);
    EXPECT_FALSE(v->getGreyed()) << "closing takes the grey off";
    EXPECT_EQ(v->numChildren(), 0);
  }
}

// Six star-4 heroes and one star-2 hero of camp 0, none of star 5.
std::shared_ptr<const engine::XmlDocument> handbookCards() {
  std::string xml = R"(<?xml version="1.0" encoding="UTF-8"?><cards><version>1.0.0</version>)";
  // Gives the ids 901 to 907 with matching sort numbers, so the hero with id 902 is the second
  // entry of its box. The seventh drops to star 2 and gets a box of its own.
  for (int i = 1; i <= 7; ++i)
    xml += "<card cardId=\"90" + std::to_string(i) + "\" cardSort=\"" + std::to_string(i) + "\" cardName=\"h" +
           std::to_string(i) + "\" cardCamp=\"0\" cardRank=\"" + (i == 7 ? "2" : "4") + "\" cardIconidS=\"10602519\"/>";
  return std::make_shared<engine::XmlDocument>(engine::XmlDocument::parse(xml + "</cards>"));
}

// Swaps the shared card list for the small table so that box counts and places can be worked out
// by hand. The shipped cards go back in after the views are closed, because the list outlives the
// test.
class Handbook : public SettingsScreens {
 protected:
  void SetUp() override {
    // The base set-up has to come first: it loads the shipped tables, and the small card table is
    // then put over them.
    SettingsScreens::SetUp();
    CardProxy::getInstance().setCardList(handbookCards());
  }
  void TearDown() override {
    SettingsScreens::TearDown();
    CardProxy::getInstance().setCardList(shippedTable("bsxml"));
  }
  std::shared_ptr<ArmedEquipListPopuoView> open() {
    return show(std::make_shared<ArmedEquipListPopuoView>("scene", std::weak_ptr<BaseMediator>{}));
  }
};

// One owned hero, 902, is enough to tell the coloured entry from the grey ones beside it.
TEST_F(Handbook, BoxesByStarFromTheTopFiveToARowOwnedInColour) {
  model().putCard(1, {{"cardId", 902}, {"userCardId", 1}, {"cardLevel", 9}});
  auto v = open();
  EXPECT_TRUE(v->missingControls().empty()) << v->missingControls().front();
  const auto& boxes = v->boxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0]->rank(), 4) << "no star-5 box";
  EXPECT_FLOAT_EQ(boxes[0]->y(), 0);
  EXPECT_FLOAT_EQ(boxes[1]->y(), boxes[0]->boxHeight() + ArmedEquipListPopuoView::kBoxGap);

  const auto& six = boxes[0]->entries();
  ASSERT_EQ(six.size(), 6u);
  const float w = six[0]->width(), h = six[0]->height();
  // Five entries fit in a row with 9 points before each. Column i starts at i * w + 9 * (i + 1),
  // which for the fifth entry is 4 * w + 45. The rows follow the same rule, so the second starts
  // at h + 18.
  EXPECT_FLOAT_EQ(six[4]->x(), 4 * w + 9 * 5);
  EXPECT_FLOAT_EQ(six[5]->x(), 9) << "the sixth entry starts the second row";
  EXPECT_FLOAT_EQ(six[5]->y(), h + 9 * 2);
  EXPECT_GT(boxes[0]->boxHeight(), boxes[1]->boxHeight() + h) << "two rows make the box taller";

  EXPECT_FALSE(six[1]->grey()) << "owned at any level";
  EXPECT_TRUE(six[0]->grey());
  EXPECT_EQ(six[1]->nameText()->format().color, 0xFF00FFu) << "star 4";
  EXPECT_EQ(six[0]->background(), "bg1_Image");
  EXPECT_EQ(boxes[1]->entries()[0]->nameText()->format().color, 0x00FF00u) << "star 2";

  std::vector<Payload> popups;
  auto c = GameSignals::popupViewSignal.add([&](const Payload& p) { popups.push_back(p); });
  // Entry 0 is one the player does not own.
  six[0]->tap();
  ASSERT_EQ(popups.size(), 1u) << "a grey entry opens its detail too";
  EXPECT_EQ(popups[0].name(), "popup_card_info_view");
}

// Selecting the tab that is already selected counts as a fresh request, because the tab bar runs
// its handler again: the boxes are new and the scroll returns to 0. The index behind them is kept
// and not built a second time.
TEST_F(Handbook, TheSelectedTabAgainRebuildsAtTheTopAndEachIndexIsTakenOnce) {
  auto v = open();
  ASSERT_TRUE(v->campTabs() && v->bookTabs() && v->scroll());
  EXPECT_EQ(v->heroIndexTakes(), 1);
  EXPECT_EQ(v->equipIndexTakes(), 0);
  const auto before = v->boxes().front();
  v->scroll()->setVerticalScrollPosition(120);
  v->campTabs()->setSelectedIndex(0);
  EXPECT_NE(v->boxes().front(), before) << "rebuilt";
  EXPECT_FLOAT_EQ(v->scroll()->verticalScrollPosition(), 0);

  // The small table holds camp 0 alone, so this camp shows nothing; that must be an empty page and
  // not an error.
  v->campTabs()->setSelectedIndex(1);
  EXPECT_TRUE(v->boxes().empty()) << "no hero of camp 1 in this table";
  // The equipment index is first taken on this change of tab, which is why its count was still 0
  // after opening. The camp tabs give way to the type tabs.
  v->bookTabs()->setSelectedIndex(1);
  EXPECT_EQ(v->equipIndexTakes(), 1);
  EXPECT_FALSE(v->campTabs()->visible());
  EXPECT_TRUE(v->typeTabs()->visible());
  ASSERT_FALSE(v->boxes().empty());
  EXPECT_TRUE(v->boxes().front()->entries().front()->equip());
  // Going back and forth once more would raise the counts if an index were taken on each visit.
  v->bookTabs()->setSelectedIndex(0);
  v->bookTabs()->setSelectedIndex(1);
  EXPECT_EQ(v->heroIndexTakes(), 1);
  EXPECT_EQ(v->equipIndexTakes(), 1);
}

// Uses the account fixture instead of the settings one, since this test needs a login and a reply
// to its request.
class AvatarChange : public AccountTest {};

// The steps must come in this order: the login and the area choice give the session its player,
// and the chooser then reads that player's icon when it opens.
TEST_F(AvatarChange, OkSendsTheChosenTilesHeadAndCloses) {
  // Each interface name is mapped to itself, so the request can be looked up later by the same
  // name.
  json paths = json::object();
  for (const char* name : {"login", "selServer", "updateIcon"}) paths[name] = name;
  GameConfig::getInstance().setHttpInterface(paths);
  std::make_shared<UserLoginController>()->start(Payload(json{{"name", "tester01"}, {"pwd", "secret01"}}));
  ASSERT_TRUE(runUntilIdle());
  GameConfig::getInstance().areaid = 8001;
  std::make_shared<UserAreaController>()->start(Payload(json{{"accId", 1001}, {"serverId", 8001}}));
  ASSERT_TRUE(runUntilIdle());
  NoticeManager::getInstance().show(false);
  loadShippedLayout();
  auto& user = *AppModelList::getInstance().cdataModel().userObject;
  auto v = std::make_shared<HeadListPopuoView>("scene", std::weak_ptr<BaseMediator>{});
  driver.stage()->addChild(v);
  driver.runFrames(30);
  ASSERT_TRUE(v->list());
  auto pick = std::dynamic_pointer_cast<HeadListItemClass>(v->list()->listPanel->rendererFor(2));
  ASSERT_TRUE(pick);
  // Copied before confirm, because the chooser closes at once and its tiles can't be relied on
  // afterwards.
  const long long icon = pick->iconId();
  ASSERT_NE(icon, user.icon);
  pick->touchEnded(3);
  v->confirm();
  EXPECT_TRUE(v->closing()) << "the chooser does not wait for the reply";
  ASSERT_TRUE(runUntilIdle());
  EXPECT_EQ(lastBody("updateIcon")["icon"], icon);
  // The user object is fetched again instead of going through the earlier reference, so the check
  // holds even if the reply puts a new object in its place.
  EXPECT_EQ(AppModelList::getInstance().cdataModel().userObject->icon, icon) << "the reply's update block";
  // This fixture keeps no list of views, so the test takes its own down and stops the tweens that
  // closing started.
  v->delPanel();
  engine::TweenEngine::getInstance().killAll();
}

}  // namespace
}  // namespace dorvane
