#include <gtest/gtest.h>

#include <vector>

#include "UiTestSupport.h"
#include "engine/display/TextField.h"
#include "engine/ui/List.h"
#include "engine/ui/WheelList.h"

using namespace engine;
using nlohmann::json;

namespace {

// A row of 300 x 40 showing its item's "name", counting its refreshes.
class NameRow : public ItemRenderer {
 public:
  explicit NameRow(int* made, int* commits) : commits_(commits) {
    setSize(300, 40);
    if (made) ++*made;
  }
  std::string shown;
  int scrolls = 0, selectionHooks = 0;
  void commitData() override {
    if (commits_) ++*commits_;
    shown = data().value("name", std::string{});
    label_->setText(shown);
    setName("row_" + shown);
  }

 protected:
  void initialize() override {
    addChild(uitest::skin(300, 38, 0x303030));
    label_ = TextField::create(300, 38);
    addChild(label_);
  }
  void ownerScrolled() override { scrolls++; }
  void ownerSelectionChanged() override { selectionHooks++; }

 private:
  int* commits_;
  TextFieldPtr label_;
};

std::vector<json> rows(int n) {
  std::vector<json> out;
  for (int i = 0; i < n; ++i) out.push_back(json{{"name", std::to_string(i)}});
  return out;
}

// A 300 x 400 list at (0, 100): ten rows in view.
struct ListScene {
  std::unique_ptr<TestDriver> d = uitest::makeDriver();
  ListPtr list = List::create();
  int made = 0, commits = 0;
  explicit ListScene(int n = 1000, ListPtr l = nullptr) {
    if (l) list = l;
    list->setSize(300, 400);
    list->setPosition(0, 100);
    list->setItemRendererFactory([this] { return std::make_shared<NameRow>(&made, &commits); });
    list->setData(rows(n));
    d->stage()->addChild(list);
    d->runFrames(1);
  }
  std::shared_ptr<NameRow> row(int i) const { return std::dynamic_pointer_cast<NameRow>(list->rendererFor(i)); }
};

}  // namespace

TEST(List, AThousandRowsKeepOnlyTheVisibleRowsPlusAFewRenderers) {
  ListScene s;
  const int inView = 400 / 40;
  EXPECT_LE(s.list->numRenderers(), inView + 3);
  EXPECT_FLOAT_EQ(s.list->maxVerticalScrollPosition(), 1000 * 40 - 400);
  ASSERT_NE(s.row(0), nullptr);
  EXPECT_EQ(s.row(0)->shown, "0");
  EXPECT_EQ(s.row(0)->owner(), s.list.get());

  // Thrown through the list, the same few renderers show the rows passing by.
  for (int i = 0; i < 4; ++i) {
    s.d->dragAt(150, 480, 0, -300, 5);
    s.d->runFrames(20);
  }
  ASSERT_TRUE(s.d->runUntil([&] { return !s.list->isScrolling(); }, 2000));
  EXPECT_GT(s.list->verticalScrollPosition(), 1000.0f);
  EXPECT_LE(s.list->numRenderers(), inView + 3);
  EXPECT_EQ(s.made, s.list->numRenderers());
  const int top = static_cast<int>(s.list->verticalScrollPosition() / 40);
  ASSERT_NE(s.row(top), nullptr);
  EXPECT_EQ(s.row(top)->shown, std::to_string(top));
  EXPECT_GT(s.row(top)->scrolls, 0) << "rows hear their list scroll";
}

TEST(List, ScrollingToAnIndexShowsThatRowAtTheTop) {
  ListScene s;
  s.list->scrollToIndex(500);
  EXPECT_FLOAT_EQ(s.list->verticalScrollPosition(), 500 * 40);
  ASSERT_NE(s.row(500), nullptr);
  EXPECT_EQ(s.row(500)->shown, "500");
  s.d->runFrames(1);
  // Row 500 sits at the top of the viewport, on the stage and found by its name.
  Rectangle b = s.row(500)->getBounds(nullptr);
  EXPECT_FLOAT_EQ(b.y, 100.0f);
  EXPECT_EQ(s.d->find("row_500"), s.row(500));
  EXPECT_LE(s.list->numRenderers(), 13);

  // Animated: the scroll eases there over its duration on the frame clock.
  s.list->scrollToIndex(10, 0.25);
  EXPECT_TRUE(s.list->isScrolling());
  s.d->runFrames(15);
  EXPECT_FLOAT_EQ(s.list->verticalScrollPosition(), 400.0f);
  EXPECT_EQ(s.row(10)->shown, "10");
  // Past the end it stops at the last full page; on empty data it does nothing.
  s.list->scrollToIndex(5000);
  EXPECT_FLOAT_EQ(s.list->verticalScrollPosition(), s.list->maxVerticalScrollPosition());
  s.list->setData({});
  s.list->scrollToIndex(3);
  EXPECT_FLOAT_EQ(s.list->verticalScrollPosition(), 0.0f);
  EXPECT_EQ(s.list->visibleRenderers().size(), 0u);
}

TEST(List, ATapOnARowSelectsItButADragDoesNot) {
  ListScene s(50);
  std::vector<int> changes;
  auto conn = s.list->changeSignal.add([&](int i) { changes.push_back(i); });
  s.d->tap(s.row(3));
  EXPECT_EQ(s.list->selectedIndex(), 3);
  EXPECT_EQ(s.list->selectedItem().value("name", ""), "3");
  EXPECT_TRUE(s.row(3)->isSelected());
  EXPECT_GT(s.row(0)->selectionHooks, 0);

  // A drag that starts on row 5 scrolls and selects nothing.
  s.d->drag(s.row(5), 0, -60, 6);
  EXPECT_EQ(s.list->selectedIndex(), 3);
  ASSERT_TRUE(s.d->runUntil([&] { return !s.list->isScrolling(); }));

  s.d->tap(s.row(s.list->visibleRenderers()[2]->index()));
  const int tapped = s.list->visibleRenderers()[2]->index();
  EXPECT_EQ(s.list->selectedIndex(), tapped);
  EXPECT_FALSE(s.row(3) && s.row(3)->isSelected());

  // Out of range clears the selection; a list that is not selectable ignores taps.
  s.list->setSelectedIndex(999);
  EXPECT_EQ(s.list->selectedIndex(), -1);
  s.list->setSelectable(false);
  s.d->tap(s.list->visibleRenderers()[3]);
  EXPECT_EQ(s.list->selectedIndex(), -1);
  EXPECT_EQ(changes, (std::vector<int>{3, tapped, -1}));
}

TEST(List, ARowIsRefreshedOnlyWhenItsItemChanges) {
  ListScene s(20);
  const int first = s.commits;
  s.list->setData(rows(20));
  EXPECT_EQ(s.commits, first) << "equal rows leave the renderers as they are";
  s.list->setItemAt(2, json{{"name", "two"}});
  EXPECT_EQ(s.commits, first + 1);
  EXPECT_EQ(s.row(2)->shown, "two");
  s.list->refreshRenderers();
  EXPECT_EQ(s.commits, first + 1 + static_cast<int>(s.list->visibleRenderers().size()));
  // A renderer given the item it holds does nothing; a new one is drawn once.
  auto r = s.row(4);
  const int before = s.commits;
  r->setData(r->data());
  r->setIndex(4);
  s.d->runFrames(2);
  EXPECT_EQ(s.commits, before);
  r->setData(json{{"name", "x"}});
  s.d->runFrames(2);
  EXPECT_EQ(s.commits, before + 1);

  // Items added and removed move the selection with its item.
  s.list->setSelectedIndex(5);
  s.list->addItemAt(0, json{{"name", "new"}});
  EXPECT_EQ(s.list->selectedIndex(), 6);
  EXPECT_EQ(s.row(0)->shown, "new");
  s.list->removeItemAt(6);
  EXPECT_EQ(s.list->selectedIndex(), -1);
  s.list->removeItemAt(-1);
  s.list->removeItemAt(500);
  s.list->setItemAt(500, json{});
  EXPECT_EQ(s.list->numItems(), 20);
  EXPECT_TRUE(s.list->itemAt(500).is_null());
}

TEST(List, HorizontalAndTiledLayoutsPlaceItemsByGapAndPadding) {
  struct Case {
    const char* what;
    ListLayout layout;
    bool zeroSizeRows;
    int index;
    float x, y;
    float contentW, contentH;
    Point rowVisual{};  // what each row draws, past the box it measures
  };
  auto horizontal = ListLayout::horizontal(10);
  horizontal.paddingLeft = 5;
  horizontal.paddingRight = 15;
  auto tiles = ListLayout::tiled(8, 4).padding(6).itemSize(70, 50);
  // Rows that measure nothing: the gap is the pitch and the last padding leaves room for the row.
  auto pitchRows = ListLayout::vertical(170);
  pitchRows.paddingTop = 5;
  pitchRows.paddingBottom = 175;
  const std::vector<Case> cases = {
      {"horizontal", horizontal, false, 1, 5 + 310, 0, 5 + 12 * 300 + 11 * 10 + 15, 40},
      // 300 wide: (300 - 12 + 4) / 74 = 3 columns.
      {"tiled", tiles, false, 7, 6 + 1 * 74, 6 + 2 * 58, 6 + 3 * 70 + 2 * 4 + 6, 6 + 4 * 50 + 3 * 8 + 6},
      {"zero-size rows", pitchRows, true, 2, 0, 5 + 2 * 170, 0, 5 + 11 * 170 + 175},
      // No trailing padding: the end still leaves room for the last row's 145 points...
      {"zero-size rows that draw", ListLayout::vertical(145), true, 2, 0, 2 * 145, 0, 11 * 145 + 145, {720, 145}},
      // ...and a larger padding of its own stays.
      {"zero-size rows, padding kept", pitchRows, true, 2, 0, 5 + 2 * 170, 0, 5 + 11 * 170 + 175, {300, 150}},
      {"horizontal zero-size rows", ListLayout::horizontal(120), true, 3, 3 * 120, 0, 11 * 120 + 154, 0, {154, 100}},
  };
  for (const auto& c : cases) {
    ListScene s(12);
    if (c.zeroSizeRows) s.list->setItemRendererFactory([] { return std::make_shared<ItemRenderer>(); });
    s.list->setRowVisualSize(c.rowVisual);
    s.list->setLayout(c.layout);
    auto r = s.list->rendererFor(c.index);
    ASSERT_NE(r, nullptr) << c.what;
    EXPECT_NEAR(r->x(), c.x, 0.01f) << c.what;
    EXPECT_NEAR(r->y(), c.y, 0.01f) << c.what;
    EXPECT_NEAR(s.list->maxHorizontalScrollPosition(), std::max(0.0f, c.contentW - 300), 0.01f) << c.what;
    EXPECT_NEAR(s.list->maxVerticalScrollPosition(), std::max(0.0f, c.contentH - 400), 0.01f) << c.what;
    // The scroll position that brings row i to row 0's place is the pitch times i.
    EXPECT_NEAR(s.list->scrollPositionOf(c.index), (c.layout.type == ListLayoutType::Tiled ? c.index / 3 : c.index) * s.list->itemPitch(), 0.01f) << c.what;
  }
}

TEST(List, EmptyDataNoFactoryAndZeroSizeDoNotBreakIt) {
  auto d = uitest::makeDriver();
  auto list = List::create();
  d->stage()->addChild(list);
  list->setData(rows(5));
  list->setSelectedIndex(2);
  d->runFrames(2);
  EXPECT_EQ(list->numRenderers(), 0);
  list->setItemRendererFactory([] { return nullptr; });
  d->runFrames(1);
  EXPECT_EQ(list->numRenderers(), 0);
  int made = 0;
  list->setItemRendererFactory([&] { return std::make_shared<NameRow>(&made, nullptr); });
  d->runFrames(1);
  EXPECT_GT(list->numRenderers(), 0) << "a list of no size still shows its first rows";
  d->dragAt(5, 5, 0, -30, 3);
  d->runFrames(30);
  list->setData({});
  EXPECT_EQ(list->selectedIndex(), -1);
  list->setSelectedIndex(0);
  EXPECT_EQ(list->selectedIndex(), -1);
  list->removeFromParent(true);
}

TEST(WheelList, ComesToRestWithARowCentredAndSelectsIt) {
  auto wheel = WheelList::create();
  ListScene s(30, wheel);
  // 400 high, rows of 40: 180 above and below so that every row can reach the middle.
  EXPECT_FLOAT_EQ(s.row(0)->y(), 180.0f);
  EXPECT_FLOAT_EQ(wheel->maxVerticalScrollPosition(), 29 * 40);
  EXPECT_EQ(wheel->selectedIndex(), 0);
  std::vector<int> changes;
  auto conn = wheel->changeSignal.add([&](int i) { changes.push_back(i); });

  s.d->dragAt(150, 400, 0, -150, 6);
  ASSERT_TRUE(s.d->runUntil([&] { return !wheel->isScrolling(); }));
  const float pos = wheel->verticalScrollPosition();
  EXPECT_FLOAT_EQ(std::fmod(pos, 40.0f), 0.0f) << "rests on a row";
  EXPECT_EQ(wheel->selectedIndex(), static_cast<int>(pos / 40));
  EXPECT_GT(wheel->selectedIndex(), 3);
  EXPECT_EQ(changes.size(), 1u);
  // The selected row is the one in the middle of the viewport.
  Rectangle mid = s.row(wheel->selectedIndex())->getBounds(wheel.get());
  EXPECT_FLOAT_EQ(mid.y + mid.height / 2, 200.0f);

  // A tap on another row turns the wheel to it.
  const int target = wheel->selectedIndex() + 2;
  s.d->tap(s.row(target));
  ASSERT_TRUE(s.d->runUntil([&] { return !wheel->isScrolling(); }));
  EXPECT_EQ(wheel->selectedIndex(), target);
  EXPECT_FLOAT_EQ(wheel->verticalScrollPosition(), target * 40.0f);

  wheel->setSelectedIndex(29);
  EXPECT_FLOAT_EQ(wheel->verticalScrollPosition(), 29 * 40.0f);
  wheel->setSelectedIndex(30);
  wheel->setSelectedIndex(-1);
  EXPECT_EQ(wheel->selectedIndex(), 29) << "a wheel always has a row chosen";
  wheel->setData(rows(3));
  EXPECT_EQ(wheel->selectedIndex(), 2);
  EXPECT_FLOAT_EQ(wheel->verticalScrollPosition(), 80.0f);
}
