// The layout list, its rows and the layout scroll area: built from their elements by the factory,
// the glide and the jump to a row, the thumb skin, and the row cycle (look built once, commitData
// only on a change of data, index or owner).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/TestDriver.h"
#include "system/utils/tcontrol/BasicItemRenderer.h"
#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/TImage.h"
#include "system/utils/tcontrol/TList.h"
#include "system/utils/tcontrol/TPanel.h"
#include "system/utils/tcontrol/TScrollContainer.h"
#include "system/utils/tcontrol/TText.h"
#include "tests/client/tcontrol/KitFixture.h"

namespace dorvane {
namespace {

using testing::addAtlas;
using testing::KitScope;
using testing::layoutOf;

// The elements are chosen to force choices. rank_list has two thumb images and two listItem
// panels, so taking the last instead of the first would show, plus a widget element for which no
// child is expected. bare_list has an empty img_name and no row template, so both of those lookups
// have nothing to find.
const char* const kLists = R"(
<control type="panel" name="rank_list" panel_type="list" file_name="rankUi.fla" x="12" y="34" ox="3" oy="4" width="400" height="300">
  <control type="image" file_name="rankUi.fla" img_name="bar_lScroller" width="8" height="60"/>
  <control type="image" file_name="rankUi.fla" img_name="second_lScroller" width="8" height="60"/>
  <control type="image" name="ignored_name" file_name="rankUi.fla" img_name="title_bg" width="40" height="20"/>
  <control type="button" name="prev_btn" btn_type="check" width="30" height="30"/>
  <control type="text" name="title_txt" text_type="input" font_size="20" width="100" height="24"/>
  <control type="panel" name="row_panel" panel_type="listItem" x="5" y="6" width="380" height="60">
    <control type="text" name="name_txt" text_type="dynamic" font_size="20" width="100" height="24"/>
  </control>
  <control type="panel" name="second_panel" panel_type="listItem" width="10" height="10"/>
  <control type="panel" name="deco_panel" panel_type="TabBar" width="50" height="50"/>
  <control type="widget" name="odd_one" width="5" height="5"/>
</control>
<control type="panel" name="bare_list" panel_type="list" file_name="rankUi.fla" width="200" height="100">
  <control type="image" file_name="rankUi.fla" img_name="" width="8" height="60"/>
</control>
<control type="panel" name="award_scroll" panel_type="ScrollContainer" file_name="rankUi.fla" x="7" y="8" width="250" height="90">
  <control type="image" file_name="rankUi.fla" img_name="title_bg" width="40" height="20"/>
</control>
)";

class ListControls : public ::testing::Test {
 protected:
  // Only bar_lScroller and title_bg get a region. second_lScroller is left out of the atlas, so a
  // found thumb texture points to the first thumb.
  void SetUp() override { addAtlas(store, "rankUi", {{"bar_lScroller", 8, 60}, {"title_bg", 40, 20}}); }

  TListPtr list(const char* name) { return UIMediator::getInstance().instanceUIAs<TList>(name); }

  engine::TestDriver driver;
  BasisAssetsManager store;
  // Members are built in declaration order, so kit has to stay below store, which it is
  // constructed from. The atlas is added later, in SetUp, and still reaches the lists because each
  // test asks for its list after that.
  KitScope kit{store, layoutOf(kLists)};
};

TEST_F(ListControls, TheFactoryBuildsAListFromItsElementKeepingTemplateAndThumbAside) {
  TListPtr l = list("rank_list");
  ASSERT_TRUE(l);
  EXPECT_EQ(l->name(), "rank_list");
  // The element says rankUi.fla. The extension is dropped, which makes the value equal to the
  // atlas name registered in SetUp.
  EXPECT_EQ(l->fileName, "rankUi");
  EXPECT_FLOAT_EQ(l->wwidth, 400);
  EXPECT_FLOAT_EQ(l->hheight, 300);
  EXPECT_FLOAT_EQ(l->ox, 3);
  EXPECT_STREQ(l->itemXml.attribute("name").value(), "row_panel") << "the first row template wins";
  EXPECT_STREQ(l->scrollerXml.attribute("img_name").value(), "bar_lScroller") << "the first thumb wins";
  EXPECT_TRUE(l->hasThumbTexture());

  // Images register under their region name; kinds are fixed whatever their sub-type.
  EXPECT_TRUE(std::dynamic_pointer_cast<TImage>(l->sonDisplay("title_bg")));
  EXPECT_FALSE(l->sonDisplay("ignored_name"));
  EXPECT_TRUE(std::dynamic_pointer_cast<TButton>(l->sonDisplay("prev_btn")));
  EXPECT_TRUE(std::dynamic_pointer_cast<TText>(l->sonDisplay("title_txt")));
  EXPECT_TRUE(std::dynamic_pointer_cast<TPanel>(l->sonDisplay("deco_panel")));
  // Row templates are kept as XML for the rows to build from, so neither listItem panel becomes a
  // child, not even the second one that lost to the first.
  EXPECT_FALSE(l->sonDisplay("row_panel"));
  EXPECT_FALSE(l->sonDisplay("second_panel"));
  EXPECT_FALSE(l->sonDisplay("odd_one"));
  EXPECT_FALSE(l->sonDisplay("bar_lScroller"));

  // The inner list exists but is shown only by showList, above the element's children.
  ASSERT_TRUE(l->listPanel);
  EXPECT_FALSE(l->listPanel->parent());
  l->showList();
  EXPECT_EQ(l->getChildIndex(l->listPanel.get()), l->numChildren() - 1);

  driver.stage()->addChild(l);
  // x is 12 although ox is 3, so the offset is kept in its own field and not added to the
  // position.
  EXPECT_FLOAT_EQ(l->x(), 12) << "the position is taken at the first addition to the stage";
  EXPECT_FLOAT_EQ(l->y(), 34);
}

TEST_F(ListControls, AListWithoutThumbOrTemplateLeavesThemEmpty) {
  TListPtr l = list("bare_list");
  ASSERT_TRUE(l);
  EXPECT_FALSE(l->itemXml);
  EXPECT_FALSE(l->hasThumbTexture()) << "an empty img_name looks nothing up";
  l->showList();
  l->showListScrollBar(1);  // does nothing, and does not fail
  // A row given an empty template still has to survive validate. It ends up with a null itemPanel,
  // which is why commitData in a row class checks the pointer before using it.
  BasicItemRenderer row(l->itemXml);
  row.validate();
  EXPECT_FALSE(row.itemPanel);
}

// Frames until the glide ends, with the positions written on each.
std::vector<float> glideFrames(engine::TestDriver& driver, TList& l, bool horizontal) {
  // The cap of 100 frames makes a glide that never ends come back as a wrong frame count instead
  // of hanging the test. The longest glide measured here takes 32 frames. The result is empty when
  // no glide is running at the call.
  std::vector<float> out;
  for (int i = 0; i < 100 && l.isGliding(); ++i) {
    driver.runFrames(1);
    out.push_back(horizontal ? l.listPanel->horizontalScrollPosition() : l.listPanel->verticalScrollPosition());
  }
  return out;
}

TEST_F(ListControls, AHorizontalListGlidesFifteenPointsAFrameAndEndsExactlyOnTheRow) {
  TListPtr l = list("rank_list");
  l->showList();
  // The layout's gap is the distance from one row to the next, so a glide target is 120 times the
  // index: row 4 lies at 480 and row 1 at 120.
  l->listPanel->setLayout(engine::ListLayout::horizontal(120));
  driver.stage()->addChild(l);

  l->moveToIndex(4);
  EXPECT_TRUE(l->isGliding());
  l->moveToIndex(2);  // ignored while gliding
  const std::vector<float> frames = glideFrames(driver, *l, true);
  ASSERT_EQ(frames.size(), 32u) << "480 points at 15 a frame";
  EXPECT_FLOAT_EQ(frames[0], 15);
  // Entry 30 is the 31st frame, and 31 times 15 is 465, one step short of the target.
  EXPECT_FLOAT_EQ(frames[30], 465);
  EXPECT_FLOAT_EQ(frames.back(), 480);
  EXPECT_EQ(l->lastTargetIndex(), 4);
  EXPECT_EQ(l->listPanel->numListeners(engine::Event::ENTER_FRAME), 0u) << "the frame hook is removed";

  l->moveToIndex(4);
  EXPECT_FALSE(l->isGliding()) << "the last target again does nothing";

  // Back to row 1: direction from the last target, not from where the list stands.
  l->listPanel->setHorizontalScrollPosition(490);
  l->moveToIndex(1);
  // Row 1 comes before the last target 4, so the steps are negative. From 490 the first frame
  // gives 475 and the 24th gives 130. The 25th would give 115, which is past 120, so it is set to
  // exactly 120 and the glide ends.
  const std::vector<float> back = glideFrames(driver, *l, true);
  EXPECT_FLOAT_EQ(back.front(), 475);
  EXPECT_FLOAT_EQ(back.back(), 120);
  EXPECT_EQ(back.size(), 25u);
}

TEST_F(ListControls, AGlideThatStartsPastItsTargetSnapsOnTheFirstFrame) {
  TListPtr l = list("rank_list");
  l->showList();
  l->listPanel->setLayout(engine::ListLayout::vertical(170));
  driver.stage()->addChild(l);
  l->listPanel->setVerticalScrollPosition(900);  // dragged beyond row 2 meanwhile
  // The last target is still 0, so going to row 2 counts as forward even though the list stands at
  // 900. The first step already lies beyond 2 times 170, so the position snaps to 340 in one
  // frame. Steering by the position instead would take 38 frames backwards.
  l->moveToIndex(2);
  EXPECT_EQ(glideFrames(driver, *l, false), std::vector<float>({340}));
}

TEST_F(ListControls, TheGlideWaitsWhileTheListIsOffTheDisplay) {
  TListPtr l = list("rank_list");
  l->showList();
  l->listPanel->setLayout(engine::ListLayout::vertical(100));
  // The glide is armed before the list is on the stage. Frames that pass meanwhile are not made up
  // for: after five idle frames and one on the stage the position is 15, a single step, not 90.
  l->moveToIndex(3);
  driver.runFrames(5);
  EXPECT_FLOAT_EQ(l->listPanel->verticalScrollPosition(), 0);
  driver.stage()->addChild(l);
  driver.runFrames(1);
  EXPECT_FLOAT_EQ(l->listPanel->verticalScrollPosition(), 15);
}

TEST_F(ListControls, TheJumpSetsGapTimesIndexAndKeepsTheGlideTarget) {
  struct Case {
    engine::ListLayout layout;
    int index;
    float vertical, horizontal;
  };
  // The jump writes gap times index on the layout's own axis and leaves the other at 0: 3 times
  // 170 is 510 vertically, 2 times 120 is 240 horizontally. Index -1 would come to -170, but the
  // position has to be 0.
  const Case cases[] = {
      {engine::ListLayout::vertical(170), 3, 510, 0},
      {engine::ListLayout::horizontal(120), 2, 0, 240},
      {engine::ListLayout::vertical(170), -1, 0, 0},
  };
  for (const Case& c : cases) {
    TListPtr l = list("rank_list");
    l->showList();
    l->listPanel->setLayout(c.layout);
    l->setSelectIndex(c.index);
    EXPECT_FLOAT_EQ(l->listPanel->verticalScrollPosition(), c.vertical) << c.index;
    EXPECT_FLOAT_EQ(l->listPanel->horizontalScrollPosition(), c.horizontal) << c.index;
    // The jump does not count as a glide target, so the direction of a later moveToIndex is still
    // worked out from row 0.
    EXPECT_EQ(l->lastTargetIndex(), 0);
  }
}

TEST_F(ListControls, OpenSelectGlidesToTheChosenRowAndInitUiStartsOver) {
  TListPtr l = list("rank_list");
  l->showList();
  l->listPanel->setLayout(engine::ListLayout::vertical(30));
  // Fifteen rows at a pitch of 30 make 450 points of content, more than the 300 the element gives
  // the list, so there is room to scroll to row 2 at 60.
  l->listPanel->setData({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});
  driver.stage()->addChild(l);
  l->setIsOpenSelect(true);
  l->setIsOpenSelect(true);
  EXPECT_EQ(l->listPanel->changeSignal.numListeners(), 1u) << "one hook however often the flag is set";
  // No call to moveToIndex is made here. The selection fires changeSignal, and the hook set by the
  // open-select flag starts the glide to 2 times 30.
  l->listPanel->setSelectedIndex(2);
  EXPECT_TRUE(l->isGliding());
  glideFrames(driver, *l, false);
  EXPECT_FLOAT_EQ(l->listPanel->verticalScrollPosition(), 60);

  l->setIsOpenSelect(false);
  l->listPanel->setSelectedIndex(5);
  EXPECT_FALSE(l->isGliding());

  // This reference keeps the replaced list alive, so its listeners can still be counted after
  // initUI has put a new one in its place.
  engine::ListPtr old = l->listPanel;
  l->removeChildren();
  l->initUI();
  EXPECT_NE(l->listPanel, old);
  EXPECT_EQ(old->changeSignal.numListeners(), 0u) << "the replaced list loses the selection hook";
  // The glide above left the last target at 2. The new inner list starts at the top, so the target
  // has to go back to 0 for the next direction to come out right.
  EXPECT_EQ(l->lastTargetIndex(), 0);
  EXPECT_FLOAT_EQ(l->listPanel->width(), 400);
  EXPECT_TRUE(l->itemXml) << "the template stays";
}

TEST_F(ListControls, TheThumbIsSkinnedOnTheAxisThePathNames) {
  TListPtr l = list("rank_list");
  l->showList();
  l->showListScrollBar(1);
  l->showListScrollBar(2);
  // The thumbs are the list's own chrome: two images of the thumb region now sit in the list.
  int images = 0;
  // Only direct children of the inner list are looked at. The title_bg image belongs to the outer
  // list and cannot be counted, so the two images are one thumb for each path, and the second call
  // did not replace the first.
  for (int i = 0; i < l->listPanel->numChildren(); ++i) {
    if (std::dynamic_pointer_cast<engine::Image>(l->listPanel->getChildAt(i))) ++images;
  }
  EXPECT_EQ(images, 2);
}

// A row that counts its hooks, as screens' rows do.
class CountingRow : public BasicItemRenderer {
 public:
  using BasicItemRenderer::BasicItemRenderer;
  void commitData() override {
    ++commits;
    // The panel is null when the row has no template. dump writes the item as JSON text, so a
    // string item appears with its quotes, and the tests compare against that form.
    if (itemPanel) itemPanel->sonDisplayAs<TText>("name_txt")->setText(data().dump());
  }
  // Opens the base class's scroll flag to the tests.
  bool scrolled() const { return hasScrolled; }
  // Counts every call, including those where there is no panel to write to.
  int commits = 0;
  int shows = 0;
  int changes = 0;

 protected:
  void showPanel() override { ++shows; }
  // Replaces the base handler, so a selection change in the owning list leaves no trace in this
  // row except the count.
  void owner_changeHandler() override { ++changes; }
};

TEST_F(ListControls, ARowBuildsItsLookOnceAndCommitsOnlyOnAChange) {
  TListPtr l = list("rank_list");
  auto row = std::make_shared<CountingRow>(l->itemXml);
  // The row is driven by hand, without a stage: the setters only record changes and validate acts
  // on them. Owner, index and data are all set before the first validate, and together they cost a
  // single commit.
  row->setOwner(l->listPanel.get());
  row->setIndex(0);
  row->setData("a");
  row->validate();
  ASSERT_TRUE(row->itemPanel);
  EXPECT_EQ(row->getChildIndex(row->itemPanel.get()), 0);
  EXPECT_EQ(row->shows, 1);
  EXPECT_EQ(row->commits, 1);
  // With no size to measure, the distance between rows in a list has to come from the layout's
  // gap.
  EXPECT_EQ(row->width(), 0) << "a row reports no size of its own";

  struct Step {
    const char* what;
    std::function<void()> act;
    // A running total after the step, not the number of commits the step causes, so the steps
    // depend on their order.
    int commits;
  };
  // The first four steps change nothing that a commit depends on and leave the total at 1. Each of
  // the last three changes one of data, index and owner and adds one, ending at 4. A null owner
  // counts as a change like any other.
  const Step steps[] = {
      {"same data", [&] { row->setData("a"); }, 1},
      {"same index", [&] { row->setIndex(0); }, 1},
      {"same owner", [&] { row->setOwner(l->listPanel.get()); }, 1},
      {"selection alone", [&] { row->setSelected(true); }, 1},
      {"new data", [&] { row->setData("b"); }, 2},
      {"new index", [&] { row->setIndex(4); }, 3},
      {"new owner", [&] { row->setOwner(nullptr); }, 4},
  };
  const TPanelPtr look = row->itemPanel;
  for (const Step& s : steps) {
    s.act();
    row->validate();
    EXPECT_EQ(row->commits, s.commits) << s.what;
  }
  EXPECT_EQ(row->itemPanel, look) << "the look is re-used for every item";
  EXPECT_EQ(row->shows, 1);
}

TEST_F(ListControls, RowsInAListShowTheirItemsAndHearScrolls) {
  TListPtr l = list("rank_list");
  std::vector<std::shared_ptr<CountingRow>> made;
  // The factory is set before the data and the first frame, so the rows that get built are
  // CountingRows. made keeps hold of each one, which lets the test check rows it has no index for.
  l->listPanel->setItemRendererFactory([&] {
    auto r = std::make_shared<CountingRow>(l->itemXml);
    made.push_back(r);
    return r;
  });
  l->showList();
  l->listPanel->setData({"x", "y", "z"});
  l->listPanel->setLayout(engine::ListLayout::vertical(170).padding(5));
  driver.stage()->addChild(l);
  // Rows are made and laid out during a frame, so one has to run before made or rendererFor can be
  // asked.
  driver.runFrames(1);
  ASSERT_FALSE(made.empty());
  for (const auto& r : made) EXPECT_EQ(r->shows, 1);
  auto first = std::dynamic_pointer_cast<CountingRow>(l->listPanel->rendererFor(0));
  ASSERT_TRUE(first);
  EXPECT_EQ(first->itemPanel->sonDisplayAs<TText>("name_txt")->text(), "\"x\"");
  auto second = l->listPanel->rendererFor(1);
  ASSERT_TRUE(second);
  // The padding of 5 shifts both rows alike and so does not enter the pitch: the difference is
  // 170, not 175.
  EXPECT_FLOAT_EQ(second->y() - first->y(), 170) << "the gap is the row pitch";

  l->listPanel->setVerticalScrollPosition(10);
  // No frame is run in between, so the row learns of the scroll during the setter call itself.
  EXPECT_TRUE(first->scrolled());
  l->listPanel->setSelectedIndex(1);
  EXPECT_GE(first->changes, 1);
}

TEST_F(ListControls, TheScrollAreaReadsItsElementAndBuildsNoChildren) {
  auto c = UIMediator::getInstance().instanceUIAs<TScrollContainer>("award_scroll");
  ASSERT_TRUE(c);
  EXPECT_EQ(c->name(), "award_scroll");
  EXPECT_EQ(c->fileName(), "rankUi");
  EXPECT_FLOAT_EQ(c->wwidth, 250);
  EXPECT_FLOAT_EQ(c->hheight, 90);
  EXPECT_FLOAT_EQ(c->width(), 250);
  // The element does contain a title_bg image, so zero children shows that nested elements are
  // skipped, not that there were none.
  EXPECT_EQ(c->content()->numChildren(), 0);
  driver.stage()->addChild(c);
  EXPECT_FLOAT_EQ(c->x(), 7);
  EXPECT_FLOAT_EQ(c->y(), 8);
  c->setFileName("other");
  EXPECT_EQ(c->fileName(), "other");
}

}  // namespace
}  // namespace dorvane
