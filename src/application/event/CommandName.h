/*
 * Holds fixed text constants and nothing else, so that a sender and a listener of an event share
 * one spelling. The class has no state and no instances; code uses the constants directly through
 * the class name. The text is what identifies an event, so a changed value affects whatever
 * compares against it.
 */
#pragma once
// Event type names of the event bus. Only CONNECTION_START is raised (by the request base when a
// request starts); the rest name events no part raises.

namespace dorvane {

class CommandName {
 public:
  // Deleted because the class serves only as a scope for the constants.
  CommandName() = delete;

  // These are plain character pointers: comparing two of them with == compares addresses, so
  // compare the text, for example through std::string.
  static constexpr const char* CONNECTION_START = "connection_start";
  static constexpr const char* STARTUP = "startup";
  static constexpr const char* GAME_LOADING_START = "game_loading_start";
  static constexpr const char* GAME_LOADING_PROGRESS = "game_loading_progress";
  static constexpr const char* GAME_LOADING_COMPLETE = "game_loading_complete";
  static constexpr const char* GAME_LOADING_ERROR = "game_loading_error";
  static constexpr const char* GAME_LOADING_STOP = "game_loading_stop";
  // The spelling INITILIZE is the same in the name and in the value; correcting only one of them
  // would make them disagree.
  static constexpr const char* CMD_ASSETS_INITILIZE = "cmd_assets_initilize";
  static constexpr const char* CMD_SWF_INITILIZE = "cmd_swf_initilize";
  static constexpr const char* CMD_ALTER_USER_INFO = "cmd_alter_user_info";
  static constexpr const char* UPDATA_USER_INFO = "updata_user_info";
  static constexpr const char* OPEN_BAG_SPRITE = "open_bag_sprite";
  static constexpr const char* CLOSE_BAG_SPRITE = "close_bag_sprite";
  static constexpr const char* OPEN_PROJECT = "open_project";
  static constexpr const char* OPEN_PROJECT_BUTTON = "open_project_button";
  static constexpr const char* CONNECTION_SUCCESS = "connection_success";
  static constexpr const char* CONNECTION_FAILED = "connection_failed";
  static constexpr const char* CONNECTION_ERROR = "connection_error";
  static constexpr const char* CONNECTION_OVERTIME = "connection_overtime";
  static constexpr const char* PASING_DECOR_LIST = "pasing_decor_list";
  static constexpr const char* LOADING_BAG_LIST = "loading_bag_list";
  static constexpr const char* ENTER_STAGE_OK = "enter_stage_ok";
  // The value has a capital L in the middle, and text comparison is case-sensitive, so
  // "open_mylook_window" would not match.
  static constexpr const char* OPEN_MYLOOK_WINDOW = "open_myLook_window";
  static constexpr const char* CLOSE_POP_WINDOW = "close_pop_window";
  static constexpr const char* GET_MYCLOSET_DATA = "get_myCloset_data";
  static constexpr const char* GET_FRIEND_DESIGN_DATA = "get_friend_design_data";
  // Name and value differ here: the constant says UPDATA, the text says "update". UPDATA_USER_INFO
  // keeps "updata" in both, so the text cannot be derived from the name.
  static constexpr const char* UPDATA_MYLOOK_DATA = "update_myLook_data";
  static constexpr const char* OPEN_STYLECLIP_WINDOW = "open_styleclip_window";
};

}  // namespace dorvane
