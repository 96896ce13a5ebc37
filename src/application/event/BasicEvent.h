#pragma once
// An event of the display list carrying a payload: the tutorial view's and engine's events, the
// battle's hand cards and the frame effect.

#include <any>
#include <string>

#include "engine/event/Event.h"

namespace dorvane {

class BasicEvent : public engine::Event {
 public:
  explicit BasicEvent(std::string type, std::any payload = {}, bool bubbles = false, bool cancelable = false)
      : engine::Event(std::move(type), bubbles, payload, cancelable), EventObj(std::move(payload)) {}

  static constexpr const char* START_TUTORIAL = "start_tutorial";
  static constexpr const char* SEND_TUTORIAL = "send_tutorial";
  static constexpr const char* CLOSE_TUTORIAL = "close_tutorial";
  static constexpr const char* OUT_HAND_CARD = "out_hand_card";
  static constexpr const char* RETURN_HAND_CARD = "return_hand_card";
  static constexpr const char* ACTION_ENTER_FRAME = "action_enter_frame";

  std::any EventObj;
};

}  // namespace dorvane
