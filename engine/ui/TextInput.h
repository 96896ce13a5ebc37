#pragma once
// A text field the player types into. A tap gives it the keyboard focus (one input at a time; a tap
// anywhere else or Enter takes it away). While focused it starts the platform's text input, so input
// methods for Chinese work, takes typed text from Application::textSignal (UTF-8, possibly several
// characters at once) and Backspace and Enter from keyDownSignal. Typed text is filtered by the
// allowed characters (restrict) and cut at maxChars; text set by code is taken as it is. A password
// input shows one '*' per character. The prompt shows while the text is empty.

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/display/Quad.h"
#include "engine/display/TextField.h"
#include "engine/signal/Signal.h"
#include "engine/ui/Control.h"
#include "engine/ui/TapTracker.h"
#include "engine/ui/TextRestrict.h"

namespace engine {

class TextInput : public Control {
 public:
  TextInput();
  ~TextInput() override;
  static std::shared_ptr<TextInput> create() { return std::make_shared<TextInput>(); }

  const std::string& text() const { return text_; }
  void setText(const std::string& text);
  const std::string& prompt() const { return prompt_->text(); }
  void setPrompt(const std::string& prompt);
  void setPromptColor(std::uint32_t color) { prompt_->setColor(color); }

  // Characters (not bytes); 0 for no limit.
  int maxChars() const { return maxChars_; }
  void setMaxChars(int n) { maxChars_ = n > 0 ? n : 0; }
  const std::string& restrict() const { return restrict_.pattern(); }
  void setRestrict(const std::string& pattern) { restrict_ = TextRestrict(pattern); }
  bool displayAsPassword() const { return password_; }
  void setDisplayAsPassword(bool v);
  bool isEditable() const { return editable_; }
  void setEditable(bool v);

  TextFormat textFormat() const;
  void setTextFormat(const TextFormat& f);
  void setFontName(const std::string& font);
  void setFontSize(int size);
  void setColor(std::uint32_t color);
  void setHAlign(HAlign a);
  bool wordWrap() const { return wordWrap_; }
  void setWordWrap(bool wrap);
  void setPadding(float p);

  void setBackgroundSkin(DisplayObjectPtr skin);
  void setFocusedBackgroundSkin(DisplayObjectPtr skin);

  bool hasFocus() const { return focused_; }
  void setFocus();
  void clearFocus();
  // As if typed: filtered by restrict and cut at maxChars.
  void insertText(const std::string& utf8);
  // Removes the last character, as Backspace does.
  void deleteBackward();

  // What is shown: the text, or its mask for a password.
  TextField& textField() { return *field_; }
  TextField& promptField() { return *prompt_; }

  Signal<> changeSignal;
  Signal<> focusInSignal;
  Signal<> focusOutSignal;
  Signal<> enterSignal;
  // Every key pressed while focused.
  Signal<SDL_Keycode> keyDownSignal;

 protected:
  void sizeChanged() override;
  void leftStage() override;

 private:
  void onKey(SDL_Keycode key);
  void onOutsideTouch(Event& e);
  void changed();
  void refreshDisplay();
  void layoutParts();
  void refreshBackground();
  void blink();

  std::string text_;
  TextFieldPtr field_;
  TextFieldPtr prompt_;
  std::shared_ptr<Quad> caret_;
  DisplayObjectPtr background_, focusedBackground_, shownBackground_;
  TextRestrict restrict_;
  int maxChars_ = 0;
  bool password_ = false;
  bool editable_ = true;
  bool wordWrap_ = false;
  bool focused_ = false;
  float padding_ = 2;
  double focusTime_ = 0;
  TapTracker tracker_;
  std::vector<Connection> focusConns_;
};

using TextInputPtr = std::shared_ptr<TextInput>;

}  // namespace engine
