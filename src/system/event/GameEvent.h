#pragma once
// An event of the runtime's event model with a payload: the start-up loaders report "complete"
// with it, and the request objects announce their updates, completions and time-outs.

#include <any>
#include <string>

#include "engine/event/Event.h"

namespace dorvane {

class GameEvent : public engine::Event {
 public:
  explicit GameEvent(std::string type, std::any data = {}, bool bubbles = true, bool cancelable = false)
      : engine::Event(std::move(type), bubbles, std::move(data), cancelable) {}

  // The platform's own completion type, which the start-up stages chain on.
  static constexpr const char* COMPLETE = "complete";

  static constexpr const char* GAMEEVENT_COMPLETE = "gameevent_conmplete";
  static constexpr const char* GAMEEVENT_UPDATE = "gameevent_update";
  static constexpr const char* GAMEEVENT_CONNECTION_ERROR = "gameevent_connection_error";
  static constexpr const char* GAMEEVENT_ERROR = "gameevent_error";
  static constexpr const char* GAMEEVENT_RESULT_COMPLETE = "gameevent_result_complete";
  static constexpr const char* GAMEEVENT_RESULT_USEROBJECT_COMPLETE = "gameevent_result__userobject_complete";
  static constexpr const char* GAMEEVENT_LEVELUP = "gameevent_levelup";
  static constexpr const char* GAMEEVENT_SCORE = "gameevent_score";
  static constexpr const char* GAMEEVENT_PUZ_ERROR = "gameevent_puz_error";
  static constexpr const char* GAMEEVENT_PUZ_MP = "gameevent_puz_mp";
  static constexpr const char* GAMEEVENT_PUZ = "gameevent_puz";
  static constexpr const char* GAMEEVENT_ACTIVITY_ERROR = "gameevent_activity_error";
  static constexpr const char* GAMEEVENT_INNER_SERVER_ERROR = "gameevent_inner_server_error";
  static constexpr const char* GAMEEVENT_ATFRIENDHOME = "gameeventAtFriendHome";
  static constexpr const char* GAMEEVENT_BUILDHOLIDAYHOUSE = "buildholidayhouse";
  static constexpr const char* GAMEEVENT_SHOWANIMATION = "gameeventShowAnimation";
  static constexpr const char* GAMEEVENT_CREATEDECOR = "gameeventCreateDecor";
};

}  // namespace dorvane
