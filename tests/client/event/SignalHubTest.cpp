// The signal hub, its payload, the event bus and the small model base.

#include <gtest/gtest.h>

#include <stdexcept>

#include "application/event/BasicEvent.h"
#include "application/event/GameSignals.h"
#include "application/vo/object/PromptObject.h"
#include "system/event/EventBus.h"
#include "system/event/GameEvent.h"
#include "system/libraries/mvc/ModelData.h"

namespace dorvane {
namespace {

// Exercises the messaging pieces directly, with no screen involved: typed look-ups in a payload,
// signals that call their listeners inside dispatch, a bus keyed by event name, and a model that
// announces stored values by key. The signals and the bus are shared by the whole process, so the
// tests hold their signal listeners in local connections, whose end takes the listeners off before
// the next test runs. The model is a local object and shares nothing.
TEST(Payloads, PlainKeysFunctionsAndRecords) {
  int returned = 0;
  auto prompt = std::make_shared<PromptObject>();
  prompt->content = "hello";
  // withAny keeps the exact type it is given, and fn and get look it up by that type. The lambda
  // is therefore wrapped in std::function<void()> first; stored bare it would have a type of its
  // own.
  const Payload p = Payload::named("shop_list_view")
                        .with("index", 2)
                        .withAny("returnFun", std::function<void()>([&] { ++returned; }))
                        .withAny("prompt", prompt);
  EXPECT_EQ(p.name(), "shop_list_view");
  EXPECT_EQ(p.value("index"), 2);
  EXPECT_TRUE(p.value("missing").is_null());
  ASSERT_TRUE(p.fn<void()>("returnFun"));
  p.fn<void()>("returnFun")();
  EXPECT_EQ(returned, 1);
  EXPECT_FALSE(p.fn<void(int)>("returnFun")) << "another signature gives nothing";
  ASSERT_TRUE(p.get<PromptObject>("prompt"));
  EXPECT_EQ(p.get<PromptObject>("prompt")->content, "hello");
  EXPECT_FALSE(p.get<int>("prompt"));
  EXPECT_TRUE(p.has("index") && p.has("returnFun") && !p.has("nothing"));

  // A bare number has no keys, so the payload files it under "data" and its name stays empty.
  const Payload wrapped(nlohmann::json(5));
  EXPECT_EQ(wrapped.value("data"), 5) << "a value that is no object is kept, not lost";
  EXPECT_EQ(wrapped.name(), "");
}

TEST(Hub, ListenersRunInOrderInsideTheDispatch) {
  std::string order;
  // The returned connections must be kept. Dropping one would take its listener off before the
  // dispatch.
  auto a = GameSignals::scenesViewSignal.add([&](const Payload& p) { order += "a:" + p.name() + " "; });
  auto b = GameSignals::scenesViewSignal.add([&](const Payload&) {
    order += "b ";
    GameSignals::changeViewSignal.dispatch(true);  // a nested dispatch runs within this one
  });
  auto c = GameSignals::changeViewSignal.add([&](bool show) { order += show ? "cover " : "uncover "; });
  GameSignals::scenesViewSignal.dispatch(Payload::named("scenes_login_view"));
  EXPECT_EQ(order, "a:scenes_login_view b cover ");
}

TEST(Hub, AnOnceListenerOfTheOpeningOrStartupRunsOnTheFirstDispatchOnly) {
  for (auto* signal : {&GameSignals::openingEndSignal, &GameSignals::startupSignal}) {
    int calls = 0;
    // The first dispatch takes the listener off, so the second finds nobody. The final count of 0
    // also needs the signal to have no other listener in this process.
    auto once = signal->addOnce([&] { ++calls; });
    signal->dispatch();
    signal->dispatch();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(signal->numListeners(), 0u);
  }
}

TEST(Hub, TheBottomPanelSignalSentWithOneValueCarriesPointZero) {
  std::vector<std::pair<bool, int>> seen;
  auto c = GameSignals::brightBottomViewSignal.add([&](bool v, int point) { seen.emplace_back(v, point); });
  GameSignals::brightBottomViewSignal.dispatch(false);
  GameSignals::brightBottomViewSignal.dispatch(true, 1203);
  EXPECT_EQ(seen, (std::vector<std::pair<bool, int>>{{false, 0}, {true, 1203}}));
}

TEST(Hub, AListenerGoesWithItsConnection) {
  int calls = 0;
  {
    auto c = GameSignals::promptSignal.add([&](const std::shared_ptr<PromptObject>&) { ++calls; });
    GameSignals::promptSignal.dispatch(std::make_shared<PromptObject>());
  }
  GameSignals::promptSignal.dispatch(std::make_shared<PromptObject>());
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(GameSignals::promptSignal.numListeners(), 0u);
}

TEST(Bus, AnEmptyEventTypeThrowsAndDispatchesNothing) {
  int heard = 0;
  auto c = EventBus::getInstance().addEventListener("", [&](engine::Event&) { ++heard; });
  // A try block, because the message is compared as well as the type. The listener on the empty
  // name shows that the error comes before any delivery.
  try {
    EventBus::getInstance().dispatchGameEvent("");
    FAIL() << "no error";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "事件名不能为空");
  }
  EXPECT_EQ(heard, 0);
}

TEST(Bus, AGameEventCarriesItsData) {
  int value = 0;
  auto c = EventBus::getInstance().addEventListener("connection_start", [&](engine::Event& e) {
    // dataAs gives null for another type; value would then stay 0 and the check for 7 would fail.
    if (auto* v = e.dataAs<int>()) value = *v;
    EXPECT_NE(dynamic_cast<GameEvent*>(&e), nullptr);
  });
  EventBus::getInstance().dispatchGameEvent("connection_start", 7);
  EXPECT_EQ(value, 7);
}

TEST(Events, DefaultsOfTheTwoEventKinds) {
  GameEvent g(GameEvent::GAMEEVENT_COMPLETE);
  EXPECT_TRUE(g.bubbles());
  EXPECT_FALSE(g.cancelable());
  BasicEvent b(BasicEvent::CLOSE_TUTORIAL, std::string("row"));
  EXPECT_FALSE(b.bubbles());
  // EventObj is a std::any, so the cast must name the very type stored: std::string, not the type
  // of a literal.
  EXPECT_EQ(std::any_cast<std::string>(b.EventObj), "row");
}

TEST(Models, StoredValuesAndTheirAnnouncements) {
  ModelData model;
  EXPECT_FALSE(model.getData("never").has_value());
  model.setData("empty", std::any());
  EXPECT_TRUE(model.hasData("empty")) << "a key stored with no value counts as stored";

  std::vector<std::string> heard;
  auto first = model.addDataListener("gold", [&](ModelEvent& e) { heard.push_back("1:" + std::to_string(std::any_cast<int>(e.data()))); });
  model.insertData("gold", 5);
  EXPECT_TRUE(heard.empty()) << "insertData raises no event";
  model.setData("gold", 5);
  EXPECT_EQ(heard, std::vector<std::string>{"1:5"}) << "setData raises one even when nothing changed";

  heard.clear();
  // The last argument announces the stored 5 at once through the ordinary event, so the first
  // listener hears it again before the new one.
  auto second = model.addDataListener("gold", [&](ModelEvent&) { heard.push_back("2"); }, true);
  EXPECT_EQ(heard, (std::vector<std::string>{"1:5", "2"})) << "fireNow reaches every listener of the key";

  heard.clear();
  auto none = model.addDataListener("silver", [&](ModelEvent&) { heard.push_back("s"); }, true);
  EXPECT_TRUE(heard.empty()) << "nothing stored: nothing sent";

  // Only the second listener is left, so storing 6 adds a single "2" and no "1:6".
  model.removeDataListener(first);
  model.setData("gold", 6);
  EXPECT_EQ(heard, std::vector<std::string>{"2"});
}

}  // namespace
}  // namespace dorvane
