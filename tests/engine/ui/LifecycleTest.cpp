/*
 * Checks how panels measure and clip, and that controls taken off the stage in mid-action let go
 * of what they listen to. The second test records listener counts on the app and the stage, sets
 * several controls going, removes their common parent and expects the recorded counts back. Frame
 * listeners are counted over the whole removed tree.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/List.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollText.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/ToggleSwitch.h"

using namespace engine;

namespace {

// Counts frame listeners on the object and all its descendants. The cast gives null for an object
// that is no container, which ends the recursion there.
std::size_t frameListeners(const DisplayObject& o) {
  std::size_t n = o.numListeners(Event::ENTER_FRAME);
  if (auto* c = dynamic_cast<const DisplayObjectContainer*>(&o))
    for (auto& k : c->children()) n += frameListeners(*k);
  return n;
}

}  // namespace

TEST(Panel, HasItsSizeAStretchedBackgroundAndOptionallyClipsItsChildren) {
  auto d = uitest::makeDriver();
  auto p = Panel::create(300, 200);
  auto bg = uitest::skin(10, 10, 0x102030);
  p->setBackgroundSkin(bg);
  auto child = uitest::skin(50, 50, 0xffffff);
  child->setPosition(280, 180);
  p->addChild(child);
  d->stage()->addChild(p);
  EXPECT_EQ(p->getChildAt(0), bg);
  EXPECT_FLOAT_EQ(bg->width(), 300.0f);
  EXPECT_FLOAT_EQ(p->width(), 300.0f) << "a sized panel's bounds are its size";
  // The child spans 280 to 330 by 180 to 230, so this point is on it but outside the 300 x 200
  // panel. Only clipping makes it miss.
  EXPECT_NE(p->hitTest({310, 210}), nullptr);
  p->setClipContent(true);
  EXPECT_EQ(p->hitTest({310, 210}), nullptr);
  auto loose = Panel::create();
  loose->addChild(child);
  // Without a size it spans its children.
  EXPECT_EQ(loose->getBounds(loose.get()), (Rectangle{280, 180, 50, 50}));
}

TEST(Lifecycle, ControlsRemovedMidActionLeaveNoListenersBehind) {
  auto d = uitest::makeDriver();
  auto& app = d->app();
  // Taken before any control exists, so listeners that belong to the driver or the app are not
  // mistaken for leaks.
  const auto text0 = app.textSignal.numListeners(), keys0 = app.keyDownSignal.numListeners();
  const auto frames0 = app.frameSignal.numListeners();
  const auto touch0 = d->stage()->numListeners(Event::TOUCH);

  auto screen = Panel::create(400, 600);
  auto input = TextInput::create();
  input->setSize(200, 40);
  screen->addChild(input);
  auto text = ScrollText::create();
  text->setSize(300, 100);
  text->setPosition(0, 100);
  std::string many;
  for (int i = 0; i < 50; ++i) many += "line\n";
  text->setText(many);
  screen->addChild(text);
  auto sw = ToggleSwitch::create();
  sw->setPosition(0, 300);
  screen->addChild(sw);
  auto list = List::create();
  list->setSize(300, 200);
  list->setPosition(0, 360);
  int made = 0;
  list->setItemRendererFactory([&made] {
    made++;
    auto r = std::make_shared<ItemRenderer>();
    r->setSize(300, 30);
    return r;
  });
  std::vector<nlohmann::json> rows(500, nlohmann::json{{"k", 1}});
  list->setData(rows);
  screen->addChild(list);
  d->stage()->addChild(screen);

  // The first drag starts on the text, the second on the list. The taps follow at once, so both
  // are still moving when the screen is removed.
  d->dragAt(150, 180, 0, -80, 4);
  d->dragAt(150, 540, 0, -150, 4);
  d->tap(sw);
  d->tap(input);
  ASSERT_TRUE(input->hasFocus());
  EXPECT_GT(frameListeners(*screen), 0u) << "a throw, a slide and a caret are running";
  EXPECT_GT(app.textSignal.numListeners(), text0);
  EXPECT_GT(d->stage()->numListeners(Event::TOUCH), touch0);

  // If the list had already come to rest, the removal below would prove nothing.
  ASSERT_TRUE(list->isScrolling());
  const int madeBefore = made;
  screen->removeFromParent(true);
  // The local pointer keeps the screen alive, so a zero here means the listeners were detached,
  // not destroyed along with their objects.
  EXPECT_EQ(frameListeners(*screen), 0u);
  EXPECT_FALSE(list->isScrolling());
  EXPECT_LE(made, madeBefore + 1) << "a list on its way out makes no new rows";
  EXPECT_EQ(app.textSignal.numListeners(), text0);
  EXPECT_EQ(app.keyDownSignal.numListeners(), keys0);
  EXPECT_EQ(app.frameSignal.numListeners(), frames0);
  EXPECT_EQ(d->stage()->numListeners(Event::TOUCH), touch0);
  // A callback left behind would run in these frames.
  d->runFrames(3);
}
