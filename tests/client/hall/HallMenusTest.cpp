// The hall's menus: which upper entries exist, how the rows are spaced, where each tap leads, and
// the side column that no screen shows. What a feature's proxy adds to a menu (a badge, an entry
// that goes through the proxy) is checked in that feature's HallMenus<Feature>Test.cpp.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "application/model/BrightProxy.h"
#include "application/model/FundProxy.h"
#include "application/model/ChatProxy.h"
#include "application/view/ui/components/mian/RightMenuView.h"
#include "application/view/ui/components/notice/NoticeManager.h"
#include "tests/client/hall/HallMenusFixture.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using testing::HallMenus;
using testing::Names;
using testing::kInsideOffers;
using testing::kOutsideOffers;

// Makes the hall's menus under different activity values, server times and player levels, then
// checks their entries, layout and taps. State is set before each menu is made, because entries
// and badges are settled then. Tap tests put a name in the bottom bar and light the badge first,
// so that the tap's effect on both can be seen, and record the signals to learn which screen was
// asked for. The side column is tested by calling its handler directly.
TEST_F(HallMenus, UpperEntriesFollowTheActivityValuesAndTheOfferWindows) {
  // The entries present with no activity value set and no offer window open. A value for "3"
  // replaces chongzhi_btn with shouchong_btn, even when it is -1, while a value for "1" and the
  // open windows add entries. The last case thus has 9 + 1 + 2 = 12.
  const Names base = {"leijiqiandao_btn", "gift_btn",   "chongzhi_btn", "activity_btn", "drinking_btn",
                      "level_btn",        "notice_btn", "growth_btn",   "jifen_btn"};
  struct Case {
    const char* what;
    json activities;
    double time;
    Names expected;
  };
  const Case cases[] = {
      {"nothing set", json::object(), kOutsideOffers, base},
      {"zeros and empty texts count as unset", {{"1", 0}, {"3", ""}}, kOutsideOffers, base},
      {"login packs",
       {{"1", "1,0,0,0,0,0,0"}},
       kOutsideOffers,
       {"leijiqiandao_btn", "gift_btn", "kaifulibao_btn", "chongzhi_btn", "activity_btn", "drinking_btn", "level_btn",
        "notice_btn", "growth_btn", "jifen_btn"}},
      {"first recharge claimed",
       {{"3", -1}},
       kOutsideOffers,
       {"leijiqiandao_btn", "gift_btn", "shouchong_btn", "activity_btn", "drinking_btn", "level_btn", "notice_btn",
        "growth_btn", "jifen_btn"}},
      {"everything",
       {{"1", "1"}, {"3", 2}},
       kInsideOffers,
       {"leijiqiandao_btn", "gift_btn", "kaifulibao_btn", "shouchong_btn", "activity_btn", "drinking_btn", "level_btn",
        "notice_btn", "growth_btn", "xianshi_btn", "xianshiEquip_btn", "jifen_btn"}},
  };
  for (const auto& c : cases) {
    // The menu is made anew for each case, after both the activity values and the time are in
    // place.
    GameConfig::getInstance().initActivity = c.activities;
    SysTimeEventManager::getInstance().systimeNum = c.time;
    auto menu = make<CentreUpMenuView>();
    EXPECT_EQ(names(*menu), c.expected) << c.what;
    menu->delPanel();
  }
}

TEST_F(HallMenus, BothEndsOfAnOfferWindowBelongToIt) {
  const auto& sys = *GameConfig::getInstance().initSystemInfo;
  // The window's ends are stored in milliseconds and the server time counts seconds, hence the
  // division. inWindow takes its time in seconds but both ends as stored.
  const double start = sys.storeGoodsStartDateLong / 1000, end = sys.storeGoodsEndDateLong / 1000;
  struct Case {
    double seconds;
    bool inside;
  };
  // One second outside either end is enough to be out, which catches a strict comparison as well
  // as a mix-up of units.
  for (const Case c : {Case{start, true}, Case{end, true}, Case{start - 1, false}, Case{end + 1, false}}) {
    EXPECT_EQ(CentreUpMenuView::inWindow(c.seconds, sys.storeGoodsStartDateLong, sys.storeGoodsEndDateLong), c.inside)
        << static_cast<long long>(c.seconds);
    // The same instant is set as the server time, so the menu's own entry must agree with the bare
    // window test.
    SysTimeEventManager::getInstance().systimeNum = c.seconds;
    auto menu = make<CentreUpMenuView>();
    EXPECT_EQ(menu->button("xianshi_btn") != nullptr, c.inside);
    menu->delPanel();
  }
}

TEST_F(HallMenus, RowsOfFiveKeepTheSpacingOfAFullRowFromTheLeft) {
  // Buttons of 120 points: a full row leaves (768 - 600) / 6 = 28 between them and at the ends.
  struct Case {
    json activities;
    double time;
    // Buttons expected in each row, which add up to the entries of the case: 9 is 5 + 4, 10 is 5 +
    // 5, 12 is 5 + 5 + 2 and 11 is 5 + 5 + 1.
    std::vector<int> rows;
  };
  const Case cases[] = {
      {json::object(), kOutsideOffers, {5, 4}},
      {{{"1", 1}}, kOutsideOffers, {5, 5}},
      {{{"1", 1}}, kInsideOffers, {5, 5, 2}},
      {json::object(), kInsideOffers, {5, 5, 1}},
  };
  for (const auto& c : cases) {
    GameConfig::getInstance().initActivity = c.activities;
    SysTimeEventManager::getInstance().systimeNum = c.time;
    auto menu = make<CentreUpMenuView>();
    // Runs on across the rows and must end at the number of buttons, so a button beyond the
    // expected rows fails too.
    std::size_t i = 0;
    for (std::size_t r = 0; r < c.rows.size(); ++r) {
      for (int k = 0; k < c.rows[r]; ++k, ++i) {
        ASSERT_LT(i, menu->buttons().size());
        const auto& b = menu->buttons()[i];
        EXPECT_FLOAT_EQ(b->pivotX(), 60);
        // The pivot is at the middle, so half a button is added: place 0 is at 28 + 60 = 88 and
        // place 1 at 120 + 56 + 60 = 236. A short last row uses the same places and is not
        // centred.
        EXPECT_FLOAT_EQ(b->x(), 120.0f * k + 28.0f * (k + 1) + 60) << "row " << r << " place " << k;
        // Rows are 130 apart: row 0 lies at 10 + 60 = 70 and row 1 at 120 + 20 + 60 = 200.
        EXPECT_FLOAT_EQ(b->y(), 120.0f * r + 10.0f * (r + 1) + 60) << "row " << r;
      }
    }
    EXPECT_EQ(i, menu->buttons().size());
    menu->delPanel();
  }
}

TEST_F(HallMenus, UpperBadgesComeFromTheProxiesWhenTheMenuIsMade) {
  // With nothing arranged after the reset, the shared check also demands that the count of visible
  // badges on the whole menu is zero.
  expectUpperBadges({{"nothing waits", [] {}, "scenes_activity_view", false}});
}

TEST_F(HallMenus, UpperTapsOpenTheirScreensAndHideTheirBadges) {
  // Both values and a time inside the windows are needed here, or the entries that depend on them
  // would not exist to be tapped.
  GameConfig::getInstance().initActivity = {{"1", "1"}, {"3", 1}};
  SysTimeEventManager::getInstance().systimeNum = kInsideOffers;
  struct Case {
    const char* button;
    const char* signal;  // "popup" or "scenes"
    const char* screen;
    json data;
    // Whether the tap empties the bottom bar's name. In these cases a full screen does so, while a
    // popup lies over the hall and leaves the name alone.
    bool clearsBar;
  };
  const Case cases[] = {
      {"leijiqiandao_btn", "popup", "popup_signin_view", nullptr, false},
      {"kaifulibao_btn", "popup", "popup_dailylog_view", nullptr, false},
      {"shouchong_btn", "scenes", "scenes_activity_view", {{"name", 1001}}, true},
      {"activity_btn", "scenes", "scenes_activity_view", {{"name", 0}}, true},
      {"drinking_btn", "scenes", "scenes_activity_view", {{"name", 1002}}, true},
      {"level_btn", "scenes", "scenes_activity_view", {{"name", 1005}}, true},
      {"growth_btn", "scenes", "scenes_fund_view", nullptr, true},
      {"xianshi_btn", "scenes", "scenes_shop_view", {{"name", "smoke_list_view"}}, true},
      {"xianshiEquip_btn", "scenes", "scenes_shop_view", {{"name", "smoke_equip_list_view"}}, true},
      {"jifen_btn", "popup", "popup_integral_view", nullptr, false},
  };
  FundProxy::getInstance().isTrue = true;  // the fund state was fetched this login
  auto menu = make<CentreUpMenuView>();
  for (const auto& c : cases) {
    // Fresh recorders for each case, made before the tap, so that the count below covers this tap
    // alone.
    testing::Routed popups(GameSignals::popupViewSignal), scenes(GameSignals::scenesViewSignal);
    // Set again each time, because an entry that opens a screen has emptied it in the round
    // before.
    BottomManager::getInstance().setBtnName("scenes_main_view");
    auto btn = menu->button(c.button);
    ASSERT_TRUE(btn) << c.button;
    // Lit by hand, whatever the proxies say, so that a dark badge afterwards is the work of the
    // tap.
    btn->tishi(true);
    ASSERT_TRUE(driver.tap(btn)) << c.button;
    const testing::Routed& routed = std::string(c.signal) == "popup" ? popups : scenes;
    EXPECT_EQ(routed.names(), Names{c.screen}) << c.button;
    // Counting both signals together catches an entry that opens its screen and also sends
    // something on the other signal.
    EXPECT_EQ(popups.seen.size() + scenes.seen.size(), 1u) << c.button;
    EXPECT_EQ(routed.lastData(), c.data) << c.button;
    EXPECT_FALSE(btn->badge()->visible()) << c.button;
    EXPECT_EQ(BottomManager::getInstance().btnName(), c.clearsBar ? "" : "scenes_main_view") << c.button;
  }
}

TEST_F(HallMenus, TheNoticeEntryOpensTheNoticePage) {
  auto menu = make<CentreUpMenuView>();
  // Recording goes on until after the page is closed, so neither opening nor closing it may ask
  // for a screen.
  testing::Routed popups(GameSignals::popupViewSignal), scenes(GameSignals::scenesViewSignal);
  BottomManager::getInstance().setBtnName("scenes_main_view");
  ASSERT_TRUE(driver.tap(menu->button("notice_btn")));
  auto& notice = NoticeManager::getInstance();
  ASSERT_TRUE(notice.isOpen());
  // The page hangs on the driver's overlay and not in the menu, and the bar keeps its name.
  EXPECT_EQ(notice.noticeUi()->parent(), driver.overlay().get());
  EXPECT_EQ(BottomManager::getInstance().btnName(), "scenes_main_view") << "the page lies over the hall";
  notice.show(false);
  EXPECT_FALSE(notice.isOpen());
  EXPECT_TRUE(popups.seen.empty());
  EXPECT_TRUE(scenes.seen.empty()) << "closing it opens nothing";
}

TEST_F(HallMenus, ThePressedMenuButtonGrowsWhileTheTouchStaysOnIt) {
  auto menu = make<CentreUpMenuView>();
  auto btn = menu->button("gift_btn");
  // The pivot is the button's middle in its own coordinates; the touches need that point on the
  // stage. It is taken before the button grows.
  const auto centre = btn->localToGlobal({btn->pivotX(), btn->pivotY()});
  driver.app().injectTouch(0, engine::TouchPhase::Began, centre.x, centre.y);
  driver.runFrames(1);
  EXPECT_FLOAT_EQ(btn->scaleX(), 1.2f);
  // A button is 120 high, so even enlarged to 1.2 it reaches only 72 from its middle, and 300 is
  // well clear of it.
  driver.app().injectTouch(0, engine::TouchPhase::Moved, centre.x, centre.y + 300);
  driver.runFrames(1);
  EXPECT_FLOAT_EQ(btn->scaleX(), 1.0f) << "off the button";
  // The same touch comes back without being lifted. Five points off the middle is still on the
  // button, so it must grow again.
  driver.app().injectTouch(0, engine::TouchPhase::Moved, centre.x + 5, centre.y);
  driver.runFrames(1);
  EXPECT_FLOAT_EQ(btn->scaleY(), 1.2f) << "back over it";
  driver.app().injectTouch(0, engine::TouchPhase::Ended, centre.x + 5, centre.y);
  driver.runFrames(1);
  EXPECT_FLOAT_EQ(btn->scaleX(), 1.0f);
}

TEST_F(HallMenus, LowerMenuSitsAboveItsOriginWithBadgesOnTheRight) {
  auto menu = make<CentreDownMenuView>();
  EXPECT_EQ(names(*menu), (Names{"chat_btn", "mainSocial_btn", "mail_btn", "yabiao_btn", "mianMenu_btn"}));
  for (const auto& b : menu->buttons()) {
    // y less the pivot is the top edge, 110 above the menu's origin. With the menu at y 0 the
    // buttons would lie above the stage and could not be tapped, which is why the fixture sets it
    // at 800.
    EXPECT_FLOAT_EQ(b->y() - b->pivotY(), -(100.0f + 10)) << b->name();
    // Dividing by the scale gives the unscaled width, so the expected place does not depend on the
    // size the badge has at that moment. For a width of 30 it is 110 - 15 - 5 = 90.
    const float bw = b->badge()->width() / b->badge()->scaleX();
    EXPECT_FLOAT_EQ(b->badge()->x(), 110 - bw / 2 - 5) << b->name();
  }
}

TEST_F(HallMenus, LowerTapsOpenTheirScreensAndLeaveTheBarOnTheHallOnlyForChat) {
  struct Case {
    const char* button;
    const char* screen;
    // Chat is sent on mainViewSignal and keeps the bar's name; the other entries go out on
    // scenesViewSignal and empty it.
    bool chat;
  };
  const Case cases[] = {
      {"chat_btn", "chat_view", true},
      {"mainSocial_btn", "scenes_friend_view", false},
      {"mail_btn", "scenes_email_view", false},
      {"yabiao_btn", "scenes_pata_view", false},
      {"mianMenu_btn", "scenes_setting_view", false},
  };
  // The lowest level at which the tower opens, so this case and the refusal at level 11 fix the
  // limit from both sides.
  player({}, 12);
  auto menu = make<CentreDownMenuView>();
  for (const auto& c : cases) {
    testing::Routed main(GameSignals::mainViewSignal), scenes(GameSignals::scenesViewSignal);
    BottomManager::getInstance().setBtnName("scenes_main_view");
    auto btn = menu->button(c.button);
    btn->tishi(true);
    ASSERT_TRUE(driver.tap(btn)) << c.button;
    EXPECT_EQ((c.chat ? main : scenes).names(), Names{c.screen}) << c.button;
    EXPECT_EQ((c.chat ? scenes : main).seen.size(), 0u) << c.button;
    EXPECT_FALSE(btn->badge()->visible()) << c.button;
    EXPECT_EQ(BottomManager::getInstance().btnName(), c.chat ? "scenes_main_view" : "") << c.button;
  }
}

// A refused tap still does the common part of a tap: the badge goes dark and the bar's name is
// emptied. Only the screen is withheld, and one prompt naming the level takes its place.
TEST_F(HallMenus, TheTowerWaitsForLevelTwelve) {
  player({}, 11);
  auto menu = make<CentreDownMenuView>();
  testing::Routed scenes(GameSignals::scenesViewSignal);
  testing::Prompts prompts;
  BottomManager::getInstance().setBtnName("scenes_main_view");
  auto tower = menu->button("yabiao_btn");
  tower->tishi(true);
  ASSERT_TRUE(driver.tap(tower));
  EXPECT_TRUE(scenes.seen.empty());
  ASSERT_EQ(prompts.seen.size(), 1u);
  EXPECT_EQ(prompts.seen[0].content, "此功能需要12级才能开放！");
  EXPECT_EQ(prompts.seen[0].uitype, 1);
  EXPECT_EQ(prompts.seen[0].type, "ok");
  EXPECT_FALSE(tower->badge()->visible());
  EXPECT_EQ(BottomManager::getInstance().btnName(), "") << "cleared also when refused";
}

TEST_F(HallMenus, TheSideColumnOpensItsScreensAndShowsTheBanditsEntryOnlyWhenTheyAreOut) {
  // Set before the column is made, since the bandits entry is shown or hidden from this flag at
  // that time.
  ChatProxy::getInstance().isBandit = false;
  auto menu = std::make_shared<RightMenuView>();
  root->addChild(menu);
  EXPECT_FALSE(menu->button("jydd_btn")->visible());
  auto column = menu->button("mianBackpack_btn");
  EXPECT_FLOAT_EQ(column->x() + column->width(), 768 - 20);
  // The column grows upwards: a smaller y means that this entry stands 148 above the backpack
  // entry.
  EXPECT_FLOAT_EQ(menu->button("mianAthletics_btn")->y(), column->y() - 148);

  testing::Routed scenes(GameSignals::scenesViewSignal);
  // The map state is known, so the map opens at once (the first entry's request: HallMenusStoryMapTest).
  BrightProxy::getInstance().isTrue = false;
  // Calling the handler directly reaches entries whatever their visibility, so a hidden button
  // does not keep its entry from being tried.
  for (const auto& e : RightMenuView::menuTable()) menu->touchFun(e.name);
  BrightProxy::getInstance().isTrue = true;
  // The bandits entry asks for the list first; its reply opens the scene (the bandits' own tests).
  EXPECT_EQ(scenes.names(), (Names{"scenes_package_view", "scenes_athletics_view", "scenes_streng_sell_view",
                                   "scenes_bright_view", "scenes_setting_view", "scenes_activity_view"}));
  menu->delPanel();

  ChatProxy::getInstance().isBandit = true;
  auto again = std::make_shared<RightMenuView>();
  EXPECT_TRUE(again->button("jydd_btn")->visible());
  // The proxy outlives the test, so the flag is put back for whatever runs next.
  ChatProxy::getInstance().isBandit = false;
  again->delPanel();
}

}  // namespace
}  // namespace dorvane
