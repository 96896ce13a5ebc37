// The selection controls built from the layout: tab bars with their overlay, the wheel picker's
// numbers and its choice rules, check boxes, radio groups and the toggle switch.

#include <gtest/gtest.h>

#include <vector>

#include "engine/display/Image.h"
#include "engine/testing/TestDriver.h"
#include "engine/ui/ToggleGroup.h"
#include "system/utils/tcontrol/TCheck.h"
#include "system/utils/tcontrol/TPanel.h"
#include "system/utils/tcontrol/TRadio.h"
#include "system/utils/tcontrol/TSort.h"
#include "system/utils/tcontrol/TSortItemClass.h"
#include "system/utils/tcontrol/TSwitch.h"
#include "system/utils/tcontrol/TTabBar.h"
#include "tests/client/tcontrol/KitFixture.h"

namespace dorvane {
namespace {

using testing::addAtlas;
using testing::KitScope;
using testing::layoutOf;

// The pressed picture tab_down is four points taller in the atlas than tab_up (44 against 40), so
// the two can't be confused when a test compares textures. The element itself stays at 100 by 40.
std::string tab(const char* name, int x, int y) {
  return std::string("<control type=\"button\" name=\"") + name +
         "\" file_name=\"selUi.fla\" img_name=\"tab_up\" btnUp_imgName=\"tab_up\" btnDown_imgName=\"tab_down\" x=\"" +
         std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" width=\"100\" height=\"40\" scalex=\"1\" scaley=\"1\"/>";
}

// Names count from item0 while the picker numbers its items from 1, so item0 becomes the item with
// id 1. The y of 0 is deliberately not the centred place: a test that later reads y 20 sees the
// picker's own work, not the layout's.
std::string sortItems(int n) {
  std::string s;
  for (int i = 0; i < n; ++i)
    s += "<control type=\"image\" name=\"item" + std::to_string(i) +
         "\" file_name=\"selUi.fla\" img_name=\"item\" x=\"30\" y=\"0\" width=\"80\" height=\"60\"/>";
  return s;
}

// Builds a picker with n items. The window picture gives the picker its row height (100) and its
// top margin (20), so changing either here changes the numbers expected in the tests. The trailing
// text child belongs to no item and must be left out of the count.
std::string sortOf(const char* name, int n) {
  // List height 540 - 2 * 20 = 500, window 200 by 100.
  return std::string("<control type=\"panel\" name=\"") + name +
         "\" panel_type=\"Sort\" file_name=\"selUi.fla\" width=\"240\" height=\"540\">"
         "<control type=\"image\" name=\"sortBg\" file_name=\"selUi.fla\" img_name=\"bg\" width=\"240\" height=\"540\"/>"
         "<control type=\"image\" name=\"sortWin\" file_name=\"selUi.fla\" img_name=\"win\" x=\"20\" y=\"20\" width=\"200\" height=\"100\"/>" +
         sortItems(n) +
         "<control type=\"text\" name=\"skipped_txt\" text_type=\"dynamic\" font_size=\"20\" width=\"10\" height=\"10\"/>"
         "</control>";
}

// The image between b_btn and c_btn checks that tab indexes count buttons alone, which keeps c_btn
// at index 2. b_btn's y of 5 differs from its neighbours so that a test can tell a tab at its
// layout place from one moved by a selection. empty_sort has no children, and plain_check names no
// pictures; both stand for the poorest element the builder has to accept.
const std::string kLayout = layoutOf(
    "<control type=\"panel\" name=\"tabs_panel\" file_name=\"selUi.fla\" width=\"400\" height=\"100\">"
    "<control type=\"panel\" name=\"page_tabBar\" panel_type=\"TabBar\" file_name=\"selUi.fla\" width=\"300\" height=\"40\">" +
    tab("a_btn", 0, 0) + tab("b_btn", 100, 5) + "<control type=\"image\" name=\"x\" file_name=\"selUi.fla\" img_name=\"bg\"/>" +
    tab("c_btn", 200, 0) + "</control></control>" + sortOf("eight_sort", 8) + sortOf("three_sort", 3) +
    "<control type=\"panel\" name=\"empty_sort\" panel_type=\"Sort\" width=\"50\" height=\"60\"/>"
    "<control type=\"button\" name=\"tick_check\" btn_type=\"check\" file_name=\"selUi.fla\" img_name=\"box\" "
    "btnUp_imgName=\"box\" btnDown_imgName=\"box_on\" x=\"10\" y=\"10\" width=\"40\" height=\"40\" scalex=\"1\" scaley=\"1\"/>"
    "<control type=\"button\" name=\"plain_check\" btn_type=\"check\"/>"
    "<control type=\"panel\" name=\"radios_panel\" width=\"400\" height=\"100\">"
    "<control type=\"button\" name=\"allDart_radio\" btn_type=\"radio\" file_name=\"selUi.fla\" img_name=\"box\" btnUp_imgName=\"box\" btnDown_imgName=\"box_on\" x=\"0\" width=\"40\" height=\"40\" scalex=\"1\" scaley=\"1\"/>"
    "<control type=\"button\" name=\"silverDart_radio\" btn_type=\"radio\" file_name=\"selUi.fla\" img_name=\"box\" btnUp_imgName=\"box\" btnDown_imgName=\"box_on\" x=\"100\" width=\"40\" height=\"40\" scalex=\"1\" scaley=\"1\"/>"
    "<control type=\"button\" name=\"businessDart_radio\" btn_type=\"radio\" file_name=\"selUi.fla\" img_name=\"box\" btnUp_imgName=\"box\" btnDown_imgName=\"box_on\" x=\"200\" width=\"40\" height=\"40\" scalex=\"1\" scaley=\"1\"/>"
    "</control>"
    "<control type=\"panel\" name=\"sound_switch\" panel_type=\"switch\" file_name=\"selUi.fla\" width=\"120\" height=\"40\">"
    "<control type=\"image\" name=\"t1\" file_name=\"selUi.fla\" img_name=\"track_a\"/>"
    "<control type=\"image\" name=\"t2\" file_name=\"selUi.fla\" img_name=\"track_b\"/>"
    "<control type=\"button\" name=\"thumb\" file_name=\"selUi.fla\" img_name=\"box\" btnUp_imgName=\"box\" btnDown_imgName=\"box_on\"/>"
    "<control type=\"text\" name=\"lbl\" text_type=\"dynamic\" font_type=\"黑体\" font_size=\"18\" font_color=\"#ffffff\" text_auto=\"center\"/>"
    "</control>");

// Members are built in the order they are declared and before the constructor body runs. The kit
// is therefore set up over a store without pictures, and the atlas is added just after; the tests
// ask for their first control once both are there.
class Selection : public ::testing::Test {
 protected:
  Selection() {
    addAtlas(store, "selUi",
             {{"tab_up", 100, 40},
              {"tab_down", 100, 44},
              {"bg", 240, 540},
              {"win", 200, 100},
              {"item", 80, 60},
              {"box", 40, 40},
              {"box_on", 40, 40},
              {"track_a", 120, 40},
              {"track_b", 110, 30}});
  }
  engine::TestDriver driver;
  BasisAssetsManager store;
  // Declared after the store it refers to, so it is also destroyed before it. Moving it above the
  // store would hand it a reference to an object not yet built.
  KitScope kit{store, kLayout};
  UIMediator& ui = UIMediator::getInstance();
};

// Walks one bar through a first selection, a repeated one, a change of tab, the look without the
// handler, a bad index, a real tap and the hiding of tabs. The steps build on each other: the
// handler calls and the selected index carry over from one block to the next.
TEST_F(Selection, TabBarSelectsAgainAndMarksTheTabWithItsPressedPicture) {
  auto panel = ui.instanceUIAs<TPanel>("tabs_panel");
  ASSERT_TRUE(panel);
  auto bar = panel->sonDisplayAs<TTabBar>("page_tabBar");
  ASSERT_TRUE(bar);
  ASSERT_EQ(bar->numTabs(), 3) << "the image child is skipped";
  EXPECT_EQ(bar->sonDisplay("b_btn"), bar->tabAt(1));
  EXPECT_FALSE(bar->overlay()) << "no selection at build time";
  driver.stage()->addChild(panel);
  driver.runFrames(1);
  // Being shown does not move a tab that was not selected; the 5 is b_btn's layout y.
  EXPECT_FLOAT_EQ(bar->tabAt(1)->y(), 5);

  std::vector<int> calls;
  // The hook is set before the first selection, so calls holds each index reported from here on:
  // 0, 0, 1 and, after the tap, 2.
  bar->downFun = [&](int i) { calls.push_back(i); };
  bar->setSelectedIndex(0);
  ASSERT_TRUE(bar->overlay());
  EXPECT_EQ(bar->overlay()->texture(), bar->tabAt(0)->downTexture());
  EXPECT_EQ(bar->getChildIndex(bar->overlay().get()), bar->numChildren() - 2) << "the overlay stands above the tabs";
  ASSERT_TRUE(bar->overlayLabel());
  EXPECT_EQ(bar->getChildAt(bar->numChildren() - 1), bar->overlayLabel()) << "and the tab's label above the overlay";
  EXPECT_EQ(bar->overlayLabel()->text(), bar->tabAt(0)->label());
  EXPECT_FALSE(bar->tabAt(0)->labelField().visible()) << "the label under the overlay is not drawn";
  // Kept to show that selecting the same tab again reuses the overlay and its label instead of
  // stacking another pair on top.
  const int children = bar->numChildren();
  bar->setSelectedIndex(0);
  EXPECT_EQ(calls, (std::vector<int>{0, 0})) << "the selected tab runs its handler again";
  EXPECT_EQ(bar->numChildren(), children);
  EXPECT_FLOAT_EQ(bar->overlay()->x(), 0);

  // The tab's y is set to move, not shifted by it: b_btn goes from 5 to 0 with move at 0, where
  // adding would have left it at 5.
  bar->setSelectedIndex(1);
  EXPECT_FLOAT_EQ(bar->tabAt(1)->y(), 0) << "move 0: the selected tab stands at 0";
  EXPECT_FLOAT_EQ(bar->overlay()->x(), 100);
  bar->move = 7;
  // With move now 7, the tab left behind goes to 0, not to its layout y of 5, and the new one goes
  // to 7. The handler count stays at the three calls made through setSelectedIndex.
  bar->selectFun(2);
  EXPECT_FLOAT_EQ(bar->tabAt(1)->y(), 0);
  EXPECT_FLOAT_EQ(bar->tabAt(2)->y(), 7);
  EXPECT_EQ(calls.size(), 3u) << "selectFun is the look alone";

  // The valid indexes are 0 to 2. The remembered index is 2 because selectFun stores the selection
  // even though it calls no handler.
  bar->setSelectedIndex(9);
  EXPECT_EQ(bar->selectedIndex(), 2) << "an index outside the tabs is ignored";

  ASSERT_TRUE(driver.tap(bar->tabAt(2)));
  driver.runFrames(1);
  EXPECT_EQ(calls.back(), 2) << "a tap on the selected tab reports it again";

  // The first argument is not the index of a single tab: 2 with false hides the tabs at index 1
  // and 2 and leaves index 0 shown.
  bar->openOrClose(2, false);
  EXPECT_TRUE(bar->tabAt(0)->visible());
  EXPECT_FALSE(bar->tabAt(1)->visible());
  EXPECT_FALSE(bar->tabAt(2)->visible());
}

// Selecting before the bar has been on the stage must already place the tab and its overlay, and
// the first frames on the stage must not put them back. c_btn's layout y is 0, so the 3 read
// afterwards can come from move alone.
TEST_F(Selection, TabBarSelectedBeforeItIsShownKeepsItsSelection) {
  auto panel = ui.instanceUIAs<TPanel>("tabs_panel");
  ASSERT_TRUE(panel);
  auto bar = panel->sonDisplayAs<TTabBar>("page_tabBar");
  ASSERT_TRUE(bar);
  bar->move = 3;
  bar->setSelectedIndex(2);
  driver.stage()->addChild(panel);
  driver.runFrames(1);
  EXPECT_FLOAT_EQ(bar->tabAt(2)->x(), 200);
  EXPECT_FLOAT_EQ(bar->tabAt(2)->y(), 3);
  EXPECT_FLOAT_EQ(bar->overlay()->x(), 200) << "over its tab at its layout place";
  EXPECT_FLOAT_EQ(bar->overlay()->y(), 3);
  EXPECT_FLOAT_EQ(bar->tabAt(1)->y(), 5) << "a tab never selected keeps its layout y";
}

// The numbers hang together. A list of 500 with rows of 100 shows 5 rows, and 5 / 2 rounds down to
// 2 rows above the middle one. The padding is then 2 rows on top (200) and 3 below (300), which
// lets the first and last items reach the window. The gap equals one row.
TEST_F(Selection, WheelPickerNumbersAndStartPositions) {
  auto eight = ui.instanceUIAs<TSort>("eight_sort");
  auto three = ui.instanceUIAs<TSort>("three_sort");
  ASSERT_TRUE(eight && three && eight->listPanel);
  EXPECT_FLOAT_EQ(eight->listHeight(), 500);
  EXPECT_FLOAT_EQ(eight->rowHeight(), 100);
  EXPECT_EQ(eight->num(), 5);
  EXPECT_EQ(eight->lenH(), 2);
  EXPECT_FLOAT_EQ(eight->bias(), 190);
  EXPECT_FLOAT_EQ(eight->listPanel->layout().paddingTop, 200);
  EXPECT_FLOAT_EQ(eight->listPanel->layout().paddingBottom, 300);
  EXPECT_FLOAT_EQ(eight->listPanel->layout().gap, 100);
  EXPECT_FLOAT_EQ(eight->listPanel->verticalScrollPosition(), 190);
  // Eight items start at 190; three items are fewer than the five rows, so the start is 190 - 100
  // = 90.
  EXPECT_FLOAT_EQ(three->listPanel->verticalScrollPosition(), 90) << "fewer items than rows start a row higher";
  ASSERT_EQ(eight->items().size(), 8u) << "the text child is skipped";
  EXPECT_EQ(eight->items().front().id, 1);
  // The item is 60 high, so (100 - 60) / 2 = 20 replaces the layout's y of 0.
  EXPECT_FLOAT_EQ(eight->items().front().item->y(), 20) << "centred in a row of 100";
  // The element is called sortWin, but it is found under its picture's name, win. A lookup by
  // element name is not what the picker offers for images.
  EXPECT_TRUE(eight->sonDisplay("win")) << "images by their region";
  EXPECT_FALSE(eight->sonDisplay("skipped_txt"));

  // At 200 the row with index 2 starts at 200 + 2 * 100 - 200 = 200 in the list, which is 220 on
  // the stage, exactly the window's top edge. The start at 190 leaves it ten points lower.
  eight->setSelectType(2);
  EXPECT_FLOAT_EQ(eight->listPanel->verticalScrollPosition(), 200);

  auto empty = ui.instanceUIAs<TSort>("empty_sort");
  ASSERT_TRUE(empty);
  EXPECT_FALSE(empty->listPanel) << "no window, no list";
  // Both calls have to return quietly although there is no list to scroll and no row to choose.
  empty->setSelectType(1);
  empty->rowTapped(1, 0);
}

// Rows are addressed by id, counted from 1, while the handler receives an index counted from 0. At
// scroll 300 the row with index 3 lies at 200 + 300 - 300 = 200 in the list, in the window, so id
// 4 is reported as 3 and its neighbours 3 and 5 are ignored.
TEST_F(Selection, WheelPickerChoosesOnlyTheRowInTheWindow) {
  auto sort = ui.instanceUIAs<TSort>("eight_sort");
  ASSERT_TRUE(sort);
  std::vector<int> chosen;
  sort->selectFun = [&](int i) { chosen.push_back(i); };
  sort->listPanel->setVerticalScrollPosition(300);
  sort->rowTapped(4, 0);
  sort->rowTapped(3, 0);
  sort->rowTapped(5, 0);
  EXPECT_EQ(chosen, (std::vector<int>{3}));

  chosen.clear();
  sort->listTouched();
  EXPECT_TRUE(chosen.empty()) << "only after a touch on the window ended";
  // listTouched is called once in each state of the window's flag. The single entry in chosen
  // shows that one state lets the list choose and the other does not.
  sort->windowTouched(true);
  sort->listTouched();
  sort->windowTouched(false);
  sort->listTouched();
  EXPECT_EQ(chosen, (std::vector<int>{3}));
}

// The same choice made through real taps, which also checks that the row's hit area and the window
// agree on the stage.
TEST_F(Selection, WheelPickerTapOnTheRowInTheWindowChoosesIt) {
  auto sort = ui.instanceUIAs<TSort>("eight_sort");
  ASSERT_TRUE(sort);
  std::vector<int> chosen;
  sort->selectFun = [&](int i) { chosen.push_back(i); };
  driver.stage()->addChild(sort);
  driver.runFrames(2);
  // At 190 the row with id 3 spans 230 to 330 on the stage, over the window (220 to 320).
  ASSERT_FLOAT_EQ(sort->listPanel->verticalScrollPosition(), 190);
  // The tap at y 280 falls inside both the row (230 to 330) and the window, so id 3 is chosen and
  // reported as index 2.
  driver.tapAt(120, 280);
  driver.runFrames(1);
  EXPECT_EQ(chosen, (std::vector<int>{2}));
  // At scroll 190 the first row spans 30 to 130 on the stage, so this tap does hit a row, the one
  // with id 1. It is refused for its place, not for missing.
  driver.tapAt(120, 80);
  driver.runFrames(1);
  EXPECT_EQ(chosen, (std::vector<int>{2})) << "a row above the window chooses nothing";
  // rendererFor counts from 0 and itemControl from 1, so 2 and 3 name the same row. The item
  // control itself is moved into the row, which is why its parent is compared.
  auto row = sort->listPanel->rendererFor(2);
  ASSERT_TRUE(row);
  const auto shown = sort->itemControl(3);
  EXPECT_EQ(shown->parent(), row.get());
  EXPECT_FLOAT_EQ(shown->y(), 20) << "still centred in its row on the stage";
  EXPECT_FLOAT_EQ(shown->x(), 30);
}

// The limit is inclusive and works in both directions: from 100, ends at 95 and 105 report, ends
// at 94 and 106 count as a scroll. The row is driven directly and needs no list or stage.
TEST_F(Selection, WheelRowReportsTapsThatMovedAtMostFivePoints) {
  struct Case {
    float endY;
    bool reports;
  };
  const Case cases[] = {{106, false}, {94, false}, {105, true}, {95, true}, {100, true}};
  for (const Case& c : cases) {
    TSortItemClass row(200, 100, nullptr);
    row.setData(nlohmann::json{{"id", 4}});
    std::vector<std::pair<int, float>> taps;
    // The handler gets the y where the touch ended, not the distance moved, since the picker needs
    // a position to work with.
    row.clickFun = [&](int id, float y) { taps.emplace_back(id, y); };
    row.touchBegan(100);
    row.touchEnded(c.endY);
    ASSERT_EQ(taps.size(), c.reports ? 1u : 0u) << c.endY;
    if (c.reports) {
      EXPECT_EQ(taps[0].first, 4);
      EXPECT_FLOAT_EQ(taps[0].second, c.endY);
    }
  }
}

// Setting false on a fresh check reports nothing, the first true reports, the second true is
// silent, and the tap turns it back to false. That leaves exactly true, false in the list.
TEST_F(Selection, CheckReportsEveryChangeAndNoSetToTheSameState) {
  auto check = ui.instanceUIAs<TCheck>("tick_check");
  ASSERT_TRUE(check);
  EXPECT_FALSE(check->isSelected());
  EXPECT_FLOAT_EQ(check->controlWidth(), 40);
  std::vector<bool> states;
  check->setTypeFun([&](bool v) { states.push_back(v); });
  check->setSelected(false);
  EXPECT_TRUE(states.empty());
  check->setSelected(true);
  check->setSelected(true);
  driver.stage()->addChild(check);
  driver.runFrames(1);
  ASSERT_TRUE(driver.tap(check));
  driver.runFrames(1);
  EXPECT_EQ(states, (std::vector<bool>{true, false})) << "code and taps both report";
  // After dispose the state may still be set, but the caller's function, which here writes into a
  // local vector, must no longer run.
  check->dispose();
  check->setSelected(true);
  EXPECT_EQ(states.size(), 2u) << "disposed: the hook is gone";

  auto plain = ui.instanceUIAs<TCheck>("plain_check");
  ASSERT_TRUE(plain) << "an element without pictures keeps the toolkit's look";
}

// A radio's position is the order in which it was added to the group, not its place in the layout,
// so the order of this list of names decides which index is reported.
TEST_F(Selection, RadiosInAGroupReportTheirPosition) {
  auto panel = ui.instanceUIAs<TPanel>("radios_panel");
  ASSERT_TRUE(panel);
  engine::ToggleGroup group;
  for (const char* n : {"allDart_radio", "silverDart_radio", "businessDart_radio"}) {
    auto radio = panel->sonDisplayAs<TRadio>(n);
    ASSERT_TRUE(radio) << n;
    group.addItem(radio);
  }
  std::vector<int> changes;
  // Added after the group is filled, so a selection made while the radios were being added would
  // not appear in changes. The one entry is the tap.
  auto conn = group.changeSignal.add([&](int i) { changes.push_back(i); });
  driver.stage()->addChild(panel);
  driver.runFrames(1);
  ASSERT_TRUE(driver.tap(panel->sonDisplay("businessDart_radio")));
  driver.runFrames(1);
  EXPECT_EQ(group.selectedIndex(), 2);
  EXPECT_EQ(changes, (std::vector<int>{2}));
}

// The same panel_type gives a different control depending on where the element stands. A tab bar
// needs a panel around it, and a wheel picker needs the top level; in the other place both fall
// back to TPanel.
TEST_F(Selection, FactoryBuildsEachKindWhereItsColumnSays) {
  auto panel = ui.instanceUIAs<TPanel>("tabs_panel");
  ASSERT_TRUE(panel);
  EXPECT_TRUE(panel->sonDisplayAs<TTabBar>("page_tabBar")) << "a tab bar inside a panel";
  auto wrap = testing::xmlOf(
      "<control type=\"panel\" name=\"top_tabBar\" panel_type=\"TabBar\" width=\"10\" height=\"10\"/>");
  const auto topTab = ui.buildControl(wrap->root(), UIMediator::Place::TopLevel);
  EXPECT_TRUE(std::dynamic_pointer_cast<TPanel>(topTab)) << "at top level a tab bar is a plain panel";
  auto sortInPanel = testing::xmlOf(sortOf("inner_sort", 2));
  const auto innerSort = ui.buildControl(sortInPanel->root(), UIMediator::Place::InPanel);
  EXPECT_TRUE(std::dynamic_pointer_cast<TPanel>(innerSort)) << "inside a panel a wheel picker is a plain panel";
  // TSort could itself pass as a panel, so the cast to TPanel alone would not prove the fallback.
  EXPECT_FALSE(std::dynamic_pointer_cast<TSort>(innerSort));
  EXPECT_TRUE(ui.instanceUIAs<TSort>("eight_sort"));
  EXPECT_TRUE(ui.instanceUIAs<TCheck>("tick_check"));
  EXPECT_TRUE(panel->sonDisplay("a_btn") == nullptr) << "tabs are handed out by the bar";
  // Asking for a control under the wrong type gives null instead of a badly cast pointer.
  EXPECT_TRUE(ui.instanceUIAs<TRadio>("radios_panel") == nullptr);
  EXPECT_TRUE(ui.instanceUIAs<TSwitch>("sound_switch"));
}

// The on and off texts do not appear in the layout, so the switch supplies them itself. Of its
// image children the last one wins as track, which is why the layout gives two with different
// pictures.
TEST_F(Selection, SwitchStartsOnWithItsTextsAndTheLastTrack) {
  auto sw = ui.instanceUIAs<TSwitch>("sound_switch");
  ASSERT_TRUE(sw && sw->switchPanel);
  EXPECT_TRUE(sw->switchPanel->isSelected());
  EXPECT_EQ(sw->switchPanel->onText(), "开");
  EXPECT_EQ(sw->switchPanel->offText(), "关");
  EXPECT_EQ(sw->trackRegion, "track_b") << "two image children: the second is the track";
}

}  // namespace
}  // namespace dorvane
