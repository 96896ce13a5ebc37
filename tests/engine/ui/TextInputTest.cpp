/*
 * Types into text inputs through the driver and checks what they keep, what they show and when
 * they hold the focus. input() puts a named input on the stage; a test then taps it, because typed
 * text goes only to the input that has the focus, which the shared FocusManager tracks. Typed text
 * passes the restrict pattern and then the length limit, while text set by code skips both.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiTestSupport.h"
#include "engine/ui/FocusManager.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/TextRestrict.h"
#include "engine/ui/Utf8.h"

using namespace engine;

namespace {

// All inputs share x = 20 and a height of 40, so tests that need two give y values far enough
// apart to tap them separately.
TextInputPtr input(TestDriver& d, float y, const char* name) {
  auto in = TextInput::create();
  in->setName(name);
  in->setSize(200, 40);
  in->setPosition(20, y);
  d.stage()->addChild(in);
  return in;
}

}  // namespace

TEST(TextRestrict, AcceptsTheCharactersItsPatternNames) {
  struct Case {
    const char* pattern;
    const char* accepted;
    const char* refused;
  };
  // A leading ^ accepts everything except what follows; a later ^ takes characters out again, so
  // a-z^q is a to z without q. A backslash makes - and ^ literal, and is not itself accepted.
  const std::vector<Case> cases = {
      {"0-9", "0189", "a-. 中"},
      {"a-zA-Z0-9_", "azAZ09_", "-. 中!"},
      {"^0-9", "a中 -", "05"},
      {"a-z^q", "apz", "qA1"},
      {"\\-\\^", "-^", "a\\"},
      {"", "a中 9-", ""},
      {"一-龥", "中文", "a1"},
  };
  for (const auto& c : cases) {
    TextRestrict r(c.pattern);
    // Compares whole code points, not bytes, which is what lets a range such as 一-龥 work.
    for (char32_t cp : Utf8::decode(c.accepted)) EXPECT_TRUE(r.allows(cp)) << c.pattern << " " << int(cp);
    for (char32_t cp : Utf8::decode(c.refused)) EXPECT_FALSE(r.allows(cp)) << c.pattern << " " << int(cp);
    // Holds even for ^0-9, which would otherwise let a newline through.
    EXPECT_FALSE(r.allows(U'\n')) << "control characters never pass";
  }
}

TEST(TextInput, TypedTextIsFilteredAndCutAtMaxChars) {
  auto d = uitest::makeDriver();
  auto in = input(*d, 50, "code_input");
  in->setRestrict("0-9");
  in->setMaxChars(6);
  int changes = 0;
  auto conn = in->changeSignal.add([&] { changes++; });
  d->tap(in);
  ASSERT_TRUE(in->hasFocus());
  d->typeText("12ab345678");
  // The filter runs before the cut: 12345678 is left and then shortened to 123456. Cutting first
  // would leave only 1234.
  EXPECT_EQ(in->text(), "123456");
  EXPECT_EQ(changes, 1) << "one burst of typed text is one change";
  d->typeText("9");
  EXPECT_EQ(in->text(), "123456");
  d->pressKey(SDLK_BACKSPACE);
  d->typeText("x7");
  // Backspace leaves 12345, the x is filtered out without using up the free place, and the 7 fills
  // it.
  EXPECT_EQ(in->text(), "123457");
}

TEST(TextInput, CountsCharactersNotBytesAndDropsMalformedBytes) {
  auto d = uitest::makeDriver();
  auto in = input(*d, 50, "name_input");
  in->setMaxChars(3);
  d->tap(in);
  d->typeText("张\xff\xfe三丰真人");
  // The bytes ff and fe cannot occur in UTF-8 and are dropped without counting; five characters
  // remain, and the limit keeps three, which are nine bytes.
  EXPECT_EQ(in->text(), "张三丰");
  d->pressKey(SDLK_BACKSPACE);
  EXPECT_EQ(in->text(), "张三");
  // Two characters are left for three presses, so the last one meets an empty text and must do
  // nothing.
  d->pressKey(SDLK_BACKSPACE);
  d->pressKey(SDLK_BACKSPACE);
  d->pressKey(SDLK_BACKSPACE);
  EXPECT_EQ(in->text(), "");
}

TEST(TextInput, APasswordShowsOneStarPerCharacter) {
  auto d = uitest::makeDriver();
  auto in = input(*d, 50, "pwd_input");
  in->setDisplayAsPassword(true);
  d->tap(in);
  d->typeText("abc中");
  EXPECT_EQ(in->text(), "abc中");
  // Only the displayed field is masked: abc中 is six bytes but four characters, hence four stars.
  EXPECT_EQ(in->textField().text(), "****");
  in->setDisplayAsPassword(false);
  EXPECT_EQ(in->textField().text(), "abc中");
}

TEST(TextInput, OnlyTheFocusedInputTakesTextAndTheFocusMovesWithTaps) {
  auto d = uitest::makeDriver();
  auto a = input(*d, 50, "a_input"), b = input(*d, 150, "b_input");
  std::vector<std::string> log;
  std::vector<Connection> conns;
  // Raw pointers keep a listener from owning the very input whose signal holds it; a and b stay
  // alive for the whole test.
  for (auto* in : {a.get(), b.get()}) {
    conns.push_back(in->focusInSignal.add([&log, in] { log.push_back(in->name() + " in"); }));
    conns.push_back(in->focusOutSignal.add([&log, in] { log.push_back(in->name() + " out"); }));
  }
  d->typeText("lost");
  EXPECT_EQ(a->text(), "") << "no focus, no text";
  d->tap(a);
  d->typeText("x");
  d->tap(b);
  d->typeText("y");
  EXPECT_EQ(a->text(), "x");
  EXPECT_EQ(b->text(), "y");
  EXPECT_FALSE(a->hasFocus());
  EXPECT_EQ(FocusManager::getInstance().focus(), b);
  // A tap anywhere else takes the focus away.
  d->tapAt(380, 580);
  // The tap was at (380, 580), on the stage but clear of both inputs.
  EXPECT_FALSE(b->hasFocus());
  EXPECT_EQ(FocusManager::getInstance().focus(), nullptr);
  d->typeText("z");
  EXPECT_EQ(b->text(), "y");
  // The old input reports losing the focus before the new one reports gaining it.
  EXPECT_EQ(log, (std::vector<std::string>{"a_input in", "a_input out", "b_input in", "b_input out"}));
}

TEST(TextInput, EnterEndsTheInputAndLeavingTheStageDropsTheFocus) {
  auto d = uitest::makeDriver();
  auto in = input(*d, 50, "chat_input");
  int entered = 0;
  auto conn = in->enterSignal.add([&] { entered++; });
  // Taken before any focus, so the checks measure only the listener that the focused input adds
  // and must remove.
  const auto textListeners = d->app().textSignal.numListeners();
  d->tap(in);
  EXPECT_EQ(d->app().textSignal.numListeners(), textListeners + 1);
  d->typeText("hi");
  d->pressKey(SDLK_RETURN);
  EXPECT_EQ(entered, 1);
  EXPECT_FALSE(in->hasFocus());
  EXPECT_EQ(d->app().textSignal.numListeners(), textListeners);

  d->tap(in);
  ASSERT_TRUE(in->hasFocus());
  // The second way to lose the focus. No frame runs before the checks, so every listener must be
  // gone as soon as the input leaves the stage.
  in->removeFromParent();
  EXPECT_FALSE(in->hasFocus());
  EXPECT_EQ(d->app().textSignal.numListeners(), textListeners);
  EXPECT_EQ(d->app().keyDownSignal.numListeners(), 0u);
  EXPECT_EQ(d->stage()->numListeners(Event::TOUCH), 0u);
}

TEST(TextInput, ThePromptShowsWhileTheTextIsEmpty) {
  auto d = uitest::makeDriver();
  auto in = input(*d, 50, "search_input");
  in->setPrompt("输入好友名字");
  EXPECT_TRUE(in->promptField().visible());
  in->setText("李");
  EXPECT_FALSE(in->promptField().visible());
  in->setText("");
  EXPECT_TRUE(in->promptField().visible());
  // Text set by code is taken as it is: the filters are for typing.
  in->setRestrict("0-9");
  in->setMaxChars(2);
  // Breaks both rules on purpose, with letters under a digits-only pattern and six characters over
  // a limit of two.
  in->setText("abcdef");
  EXPECT_EQ(in->text(), "abcdef");
  // A read-only input does not take the focus.
  in->setEditable(false);
  d->tap(in);
  EXPECT_FALSE(in->hasFocus());
}
