#include <gtest/gtest.h>

#include <vector>

#include "UiTestSupport.h"
#include "engine/ui/Check.h"
#include "engine/ui/Radio.h"
#include "engine/ui/TabBar.h"
#include "engine/ui/ToggleGroup.h"

using namespace engine;

TEST(Toggle, ACheckToggledByTapsReportsEachChangeAndShowsItsSelectedSkin) {
  auto d = uitest::makeDriver();
  auto c = Check::create();
  d->stage()->addChild(c);
  std::vector<bool> changes;
  auto conn = c->changeSignal.add([&](bool on) { changes.push_back(on); });
  const DisplayObjectPtr unticked = c->currentSkin();
  d->tap(c);
  EXPECT_TRUE(c->isSelected());
  EXPECT_EQ(c->currentSkin(), c->selectedUpSkin());
  d->tap(c);
  EXPECT_FALSE(c->isSelected());
  EXPECT_EQ(c->currentSkin(), unticked);
  // Set by code to the state it has: no change is reported.
  c->setSelected(false);
  c->setSelected(true);
  EXPECT_EQ(changes, (std::vector<bool>{true, false, true}));
}

TEST(Toggle, ARadioIsNotUnselectedByTappingItAgain) {
  auto d = uitest::makeDriver();
  auto r = Radio::create();
  d->stage()->addChild(r);
  d->tap(r);
  EXPECT_TRUE(r->isSelected());
  d->tap(r);
  EXPECT_TRUE(r->isSelected());
}

TEST(Toggle, AGroupKeepsExactlyOneRadioSelected) {
  auto d = uitest::makeDriver();
  ToggleGroup group;
  std::vector<RadioPtr> radios;
  for (int i = 0; i < 3; ++i) {
    auto r = Radio::create();
    r->setPosition(0, 40.0f * i);
    d->stage()->addChild(r);
    group.addItem(r);
    radios.push_back(r);
  }
  std::vector<int> changes;
  auto conn = group.changeSignal.add([&](int i) { changes.push_back(i); });
  auto selected = [&] {
    std::vector<bool> s;
    for (auto& r : radios) s.push_back(r->isSelected());
    return s;
  };
  // Selection is required, so the first one added is selected.
  EXPECT_EQ(group.selectedIndex(), 0);
  d->tap(radios[2]);
  EXPECT_EQ(group.selectedIndex(), 2);
  EXPECT_EQ(selected(), (std::vector<bool>{false, false, true}));
  d->tap(radios[2]);
  d->tap(radios[1]);
  EXPECT_EQ(selected(), (std::vector<bool>{false, true, false}));
  // Code that selects a member goes through the group too.
  radios[0]->setSelected(true);
  EXPECT_EQ(selected(), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(changes, (std::vector<int>{2, 1, 0}));
  // Out of range and -1 (selection is required) are ignored.
  group.setSelectedIndex(7);
  group.setSelectedIndex(-1);
  EXPECT_EQ(group.selectedIndex(), 0);
  // A deselected member of a required group stays selected.
  radios[0]->setSelected(false);
  EXPECT_TRUE(radios[0]->isSelected());
  // A member that is gone leaves a gap the group steps over.
  d->stage()->removeChild(radios[1]);
  radios[1].reset();
  group.setSelectedIndex(2);
  EXPECT_TRUE(radios[2]->isSelected());
  EXPECT_FALSE(radios[0]->isSelected());
  EXPECT_EQ(group.itemAt(1), nullptr);
}

TEST(Toggle, ChecksInAGroupWithoutRequiredSelectionCanAllBeOff) {
  auto d = uitest::makeDriver();
  ToggleGroup group;
  group.setSelectionRequired(false);
  auto a = Check::create(), b = Check::create();
  b->setPosition(0, 40);
  d->stage()->addChild(a);
  d->stage()->addChild(b);
  group.addItem(a);
  group.addItem(b);
  EXPECT_EQ(group.selectedIndex(), -1);
  d->tap(a);
  d->tap(b);
  EXPECT_FALSE(a->isSelected());
  EXPECT_EQ(group.selectedIndex(), 1);
  d->tap(b);
  EXPECT_EQ(group.selectedIndex(), -1);
}

TEST(TabBar, TabsComeFromTheDataAndATapSelectsOne) {
  auto d = uitest::makeDriver();
  auto bar = TabBar::create();
  bar->setSize(300, 40);
  bar->setGap(6);
  d->stage()->addChild(bar);
  std::vector<int> changes;
  auto conn = bar->changeSignal.add([&](int i) { changes.push_back(i); });
  EXPECT_EQ(bar->selectedIndex(), -1) << "no tabs, nothing selected";
  bar->setData({"好友", "申请", "推荐"});
  ASSERT_EQ(bar->numTabs(), 3);
  EXPECT_EQ(bar->tabAt(1)->label(), "申请");
  EXPECT_EQ(bar->selectedIndex(), 0);
  // The width is shared: three tabs of 96 with gaps of 6.
  EXPECT_FLOAT_EQ(bar->tabAt(2)->x(), 204.0f);
  EXPECT_FLOAT_EQ(bar->tabAt(2)->width(), 96.0f);
  d->tap(bar->tabAt(2));
  d->tap(bar->tabAt(2));
  EXPECT_EQ(bar->selectedIndex(), 2);
  EXPECT_TRUE(bar->tabAt(2)->isSelected());
  EXPECT_FALSE(bar->tabAt(0)->isSelected());
  bar->setSelectedIndex(9);
  EXPECT_EQ(bar->selectedIndex(), 2);
  // Fewer tabs: the selection falls back to the first.
  bar->setData({"一", "二"});
  EXPECT_EQ(bar->selectedIndex(), 0);
  bar->setData({});
  EXPECT_EQ(bar->selectedIndex(), -1);
  EXPECT_EQ(bar->tabAt(0), nullptr);
  EXPECT_EQ(changes, (std::vector<int>{0, 2, 0, -1}));
}
