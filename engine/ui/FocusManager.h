#pragma once
// Which text input has the keyboard. Only one at a time: giving the focus to one takes it from the
// one before.

#include <memory>

namespace engine {

class TextInput;

class FocusManager {
 public:
  static FocusManager& getInstance();

  // Null when no input has the focus.
  std::shared_ptr<TextInput> focus() const { return focus_.lock(); }
  // Takes the focus from the input that has it, then records the new one.
  void setFocus(const std::shared_ptr<TextInput>& input);
  // Forgets the input if it is the focused one.
  void release(const TextInput* input);

 private:
  FocusManager() = default;
  std::weak_ptr<TextInput> focus_;
};

}  // namespace engine
