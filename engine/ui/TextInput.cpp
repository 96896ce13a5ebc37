/*
 * Keeps the typed text as UTF-8 and shows it through a text field, with a prompt and a blinking
 * caret beside it. Taking the focus opens the connections for keys, typed text, outside touches
 * and frames, and losing it drops them all together. Each edit goes through changed(), which
 * refreshes the display before telling listeners. The display refresh ends in layoutParts(), which
 * places the parts from the current text, focus and size.
 */
#include "engine/ui/TextInput.h"

#include <algorithm>
#include <cmath>

#include "engine/display/Stage.h"
#include "engine/runtime/Application.h"
#include "engine/time/Time.h"
#include "engine/ui/FocusManager.h"
#include "engine/ui/Utf8.h"

namespace engine {

namespace {

// An object counts as within itself; a null object is within nothing.
bool within(const DisplayObject* o, const DisplayObject* ancestor) {
  for (; o; o = o->parent())
    if (o == ancestor) return true;
  return false;
}

}  // namespace

TextInput::TextInput()
    : field_(TextField::create(0, 0)),
      prompt_(TextField::create(0, 0)),
      caret_(Quad::create(2, 12, 0x000000)),
      tracker_(*this) {
  field_->setWordWrap(false);
  field_->setHAlign(HAlign::Left);
  field_->setVAlign(VAlign::Top);
  field_->setTouchable(false);
  prompt_->setWordWrap(false);
  prompt_->setHAlign(HAlign::Left);
  prompt_->setVAlign(VAlign::Center);
  prompt_->setColor(0x999999);
  prompt_->setTouchable(false);
  caret_->setVisible(false);
  caret_->setTouchable(false);
  addChild(prompt_);
  addChild(field_);
  addChild(caret_);
  setFillsTouchArea(true);
  tracker_.onEnded = [this](const Touch&, bool, bool tap) {
    if (tap) setFocus();
  };
  refreshDisplay();
}

TextInput::~TextInput() {
  // Gives up the focus without clearFocus(), which would refresh the display and dispatch
  // focusOutSignal from an object being destroyed.
  if (focused_) {
    FocusManager::getInstance().release(this);
    SDL_StopTextInput();
  }
}

void TextInput::setText(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  changed();
}

void TextInput::setPrompt(const std::string& prompt) {
  prompt_->setText(prompt);
  refreshDisplay();
}

void TextInput::setDisplayAsPassword(bool v) {
  password_ = v;
  refreshDisplay();
}

void TextInput::setEditable(bool v) {
  editable_ = v;
  if (!v) clearFocus();
}

TextFormat TextInput::textFormat() const { return field_->format(); }

void TextInput::setTextFormat(const TextFormat& f) {
  for (auto* t : {field_.get(), prompt_.get()}) {
    t->setFontName(f.font);
    t->setFontSize(f.size);
    t->setBold(f.bold);
    t->setUnderline(f.underline);
  }
  // The colour goes to the text and caret only, so the prompt keeps its own.
  field_->setColor(f.color);
  caret_->setColor(f.color);
  layoutParts();
}

void TextInput::setFontName(const std::string& font) {
  field_->setFontName(font);
  prompt_->setFontName(font);
  layoutParts();
}

void TextInput::setFontSize(int size) {
  field_->setFontSize(size);
  prompt_->setFontSize(size);
  layoutParts();
}

void TextInput::setColor(std::uint32_t color) {
  field_->setColor(color);
  caret_->setColor(color);
}

// A single-line field is only as wide as its text, so there the alignment shows through the x that
// layoutParts() works out.
void TextInput::setHAlign(HAlign a) {
  field_->setHAlign(a);
  prompt_->setHAlign(a);
  layoutParts();
}

void TextInput::setWordWrap(bool wrap) {
  wordWrap_ = wrap;
  field_->setWordWrap(wrap);
  layoutParts();
}

void TextInput::setPadding(float p) {
  padding_ = std::max(0.0f, p);
  layoutParts();
}

void TextInput::setBackgroundSkin(DisplayObjectPtr skin) {
  background_ = std::move(skin);
  refreshBackground();
}

void TextInput::setFocusedBackgroundSkin(DisplayObjectPtr skin) {
  focusedBackground_ = std::move(skin);
  refreshBackground();
}

// Without a focused skin the normal one stays in both states. The parent check leaves a skin alone
// that has since been moved to another container. Index 0 puts the skin behind the text, prompt
// and caret.
void TextInput::refreshBackground() {
  DisplayObjectPtr want = focused_ && focusedBackground_ ? focusedBackground_ : background_;
  if (want != shownBackground_) {
    if (shownBackground_ && shownBackground_->parent() == this) removeChild(shownBackground_);
    shownBackground_ = want;
    if (shownBackground_) {
      shownBackground_->setTouchable(false);
      addChildAt(shownBackground_, 0);
    }
  }
  layoutParts();
}

// Needs a shared owner, because the focus manager is handed a shared pointer; an input without one
// stays unfocused.
void TextInput::setFocus() {
  if (focused_ || !editable_ || isDisposed()) return;
  auto self = std::static_pointer_cast<TextInput>(weak_from_this().lock());
  if (!self) return;
  FocusManager::getInstance().setFocus(self);
  focused_ = true;
  // The blink counts from here, so the caret starts in its visible half.
  focusTime_ = Time::getInstance().now();
  // With an application, touches on both its stage and its overlay can end the focus. Without one,
  // only touches on the input's own stage are heard, and text has to arrive through insertText().
  if (Application* app = Application::current()) {
    focusConns_.push_back(app->textSignal.add([this](const std::string& t) { insertText(t); }));
    focusConns_.push_back(app->keyDownSignal.add([this](SDL_Keycode k) { onKey(k); }));
    for (const StagePtr& s : {app->stage(), app->overlay()})
      if (s) focusConns_.push_back(s->addEventListener(Event::TOUCH, [this](Event& e) { onOutsideTouch(e); }));
  } else if (Stage* s = stage()) {
    focusConns_.push_back(s->addEventListener(Event::TOUCH, [this](Event& e) { onOutsideTouch(e); }));
  }
  focusConns_.push_back(addEventListener(Event::ENTER_FRAME, [this](Event&) { blink(); }));
  // Input methods place their candidate window by this rectangle.
  Rectangle b = getBounds(nullptr);
  SDL_Rect r{static_cast<int>(b.x), static_cast<int>(b.y), static_cast<int>(b.width), static_cast<int>(b.height)};
  SDL_SetTextInputRect(&r);
  SDL_StartTextInput();
  refreshBackground();
  refreshDisplay();
  focusInSignal.dispatch();
}

void TextInput::clearFocus() {
  if (!focused_) return;
  // Cleared first, so a nested call during the steps below returns at once and focusOutSignal is
  // dispatched once.
  focused_ = false;
  focusConns_.clear();
  FocusManager::getInstance().release(this);
  SDL_StopTextInput();
  refreshBackground();
  // Hides the caret and moves a text too long for the box back to its start.
  refreshDisplay();
  focusOutSignal.dispatch();
}

// Appends at the end. With maxChars 5, letters only and "abc" present, inserting "1def" gives
// "abcde": the 1 is skipped without using up room and the f is cut. If nothing is accepted, no
// change is reported.
void TextInput::insertText(const std::string& utf8) {
  if (!editable_) return;
  std::vector<char32_t> cps = Utf8::decode(text_);
  const std::size_t before = cps.size();
  for (char32_t cp : Utf8::decode(utf8)) {
    if (maxChars_ > 0 && cps.size() >= static_cast<std::size_t>(maxChars_)) break;
    if (restrict_.allows(cp)) cps.push_back(cp);
  }
  if (cps.size() == before) return;
  text_ = Utf8::encode(cps);
  changed();
}

void TextInput::deleteBackward() {
  if (!editable_ || text_.empty()) return;
  text_ = Utf8::dropLast(text_);
  changed();
}

void TextInput::onKey(SDL_Keycode key) {
  // Held: listeners may drop this input's last owner.
  auto self = weak_from_this().lock();
  keyDownSignal.dispatch(key);
  // A keyDownSignal listener may have taken the focus away; the key then has no further effect.
  if (!focused_) return;
  if (key == SDLK_BACKSPACE) {
    deleteBackward();
  } else if (key == SDLK_RETURN || key == SDLK_KP_ENTER) {
    // Dispatched before the focus goes, so listeners still find hasFocus() true.
    enterSignal.dispatch();
    clearFocus();
  }
}

// A touch beginning on the input or one of its children keeps the focus; one without a target
// counts as outside.
void TextInput::onOutsideTouch(Event& e) {
  auto* te = dynamic_cast<TouchEvent*>(&e);
  if (!te) return;
  for (const Touch& t : te->touches())
    if (t.phase == TouchPhase::Began && !within(t.target, this)) {
      clearFocus();
      return;
    }
}

void TextInput::changed() {
  refreshDisplay();
  changeSignal.dispatch();
  dispatchEventWith(Event::CHANGE);
}

void TextInput::refreshDisplay() {
  // The field may hold only the mask, so the real text must be read from text_.
  field_->setText(password_ ? std::string(Utf8::length(text_), '*') : text_);
  prompt_->setVisible(text_.empty());
  layoutParts();
}

void TextInput::layoutParts() {
  const float w = controlWidth(), h = controlHeight();
  // A long single line is placed partly outside the box, and this cuts it off at the edges.
  setClipRect(Rectangle{0, 0, w, h});
  if (shownBackground_) {
    shownBackground_->setPosition(0, 0);
    Rectangle own = shownBackground_->getBounds(shownBackground_.get());
    if (own.width > 0 && w > 0) shownBackground_->setWidth(w);
    if (own.height > 0 && h > 0) shownBackground_->setHeight(h);
  }
  const float room = std::max(0.0f, w - 2 * padding_);
  prompt_->setPosition(padding_, 0);
  prompt_->setWidth(room);
  prompt_->setHeight(h);

  // Taken from the font size, not the text, so an empty input keeps its height: size 16 gives a
  // line of 20.
  const float lineH = static_cast<float>(field_->fontSize()) * 1.25f;
  float caretX = padding_, caretY = (h - lineH) / 2;
  if (wordWrap_) {
    field_->setAutoSize(AutoSize::None);
    field_->setPosition(padding_, padding_);
    field_->setWidth(room);
    field_->setHeight(std::max(0.0f, h - 2 * padding_));
    Rectangle tb = field_->textBounds();
    if (!field_->text().empty()) {
      caretX = padding_ + tb.right();
      caretY = padding_ + tb.bottom() - lineH;
    } else {
      caretY = padding_;
    }
  } else {
    // One line: the field is as wide as its text; a text longer than the box shows its end while
    // the player types, its start otherwise.
    field_->setAutoSize(AutoSize::Horizontal);
    const float tw = field_->boxWidth(), th = field_->boxHeight();
    float x = padding_;
    if (tw > room) {
      // Width 100 and padding 2 leave room for 96. A text 130 wide sits at 2 + 96 - 130 = -32
      // while focused, so its end meets the right padding at 98; unfocused it starts at 2.
      x = focused_ ? padding_ + room - tw : padding_;
    } else if (field_->hAlign() == HAlign::Center) {
      x = padding_ + (room - tw) / 2;
    } else if (field_->hAlign() == HAlign::Right) {
      x = padding_ + room - tw;
    }
    field_->setPosition(x, (h - th) / 2);
    caretX = x + tw;
  }
  caret_->setQuadSize(2, lineH);
  // The caret is 2 wide and stays inside the box. The inner max keeps the upper bound from falling
  // below the lower one, which std::clamp requires, when the box is narrower than that.
  caret_->setPosition(std::clamp(caretX, 0.0f, std::max(0.0f, w - 2)), caretY);
  caret_->setVisible(focused_);
  // There is no natural width; the natural height is one line plus padding, 20 + 4 = 24 for size
  // 16 and padding 2.
  setMeasuredSize(0, lineH + 2 * padding_);
}

void TextInput::blink() {
  const double t = Time::getInstance().now() - focusTime_;
  // Shown for the first half of each second: 2.3 seconds after focusing it is visible, at 2.7 it
  // is hidden.
  caret_->setVisible(std::fmod(t, 1.0) < 0.5);
}

void TextInput::sizeChanged() { layoutParts(); }

// An input off the stage must not go on receiving keys.
void TextInput::leftStage() { clearFocus(); }

}  // namespace engine
