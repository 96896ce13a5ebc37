/*
 * Carries one notification past its listeners and records what they decide about it.
 * EventDispatcher, as a friend, fills in the targets and checks the stop flags between listeners
 * and between objects. It clears those flags at the start of each dispatch, but not a prevented
 * default, which stays set if the same event is sent again.
 */
#pragma once
// The runtime's event: a type, an optional payload, and the bubbling and cancel flags.

#include <any>
#include <string>
#include <utility>

namespace engine {

class EventDispatcher;

class Event {
 public:
  explicit Event(std::string type, bool bubbles = false, std::any data = {}, bool cancelable = false)
      : type_(std::move(type)), data_(std::move(data)), bubbles_(bubbles), cancelable_(cancelable) {}
  // Lets events with more data, such as TouchEvent, be destroyed through an Event pointer.
  virtual ~Event() = default;

  const std::string& type() const { return type_; }
  const std::any& data() const { return data_; }
  // Null when the payload is empty or of another type. The type must match exactly: a string
  // literal is stored as const char*, not as std::string.
  template <typename T>
  const T* dataAs() const { return std::any_cast<T>(&data_); }
  bool bubbles() const { return bubbles_; }
  bool cancelable() const { return cancelable_; }

  // The object the event was dispatched on, and the one whose listeners run now.
  EventDispatcher* target() const { return target_; }
  EventDispatcher* currentTarget() const { return currentTarget_; }

  // The other listeners of the current object still run; its parents are not reached.
  void stopPropagation() { stopped_ = true; }
  // Sets both flags, since the dispatcher tests one to leave the current object's listeners and
  // the other to end the climb.
  void stopImmediatePropagation() { stopped_ = stoppedNow_ = true; }
  bool isPropagationStopped() const { return stopped_; }
  bool isImmediatePropagationStopped() const { return stoppedNow_; }
  // Has no effect unless the event was made cancelable.
  void preventDefault() { if (cancelable_) prevented_ = true; }
  bool isDefaultPrevented() const { return prevented_; }

  // Common types.
  static constexpr const char* ADDED = "added";
  static constexpr const char* REMOVED = "removed";
  static constexpr const char* ADDED_TO_STAGE = "addedToStage";
  static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
  static constexpr const char* ENTER_FRAME = "enterFrame";
  static constexpr const char* COMPLETE = "complete";
  static constexpr const char* CHANGE = "change";
  static constexpr const char* TRIGGERED = "triggered";
  static constexpr const char* TOUCH = "touch";
  static constexpr const char* IO_ERROR = "ioError";
  static constexpr const char* PROGRESS = "progress";
  static constexpr const char* CLOSE = "close";
  static constexpr const char* SELECT = "select";

 private:
  friend class EventDispatcher;
  std::string type_;
  std::any data_;
  bool bubbles_;
  bool cancelable_;
  bool stopped_ = false;
  bool stoppedNow_ = false;
  bool prevented_ = false;
  // Not owned, and null until the event is dispatched.
  EventDispatcher* target_ = nullptr;
  EventDispatcher* currentTarget_ = nullptr;
};

}  // namespace engine
