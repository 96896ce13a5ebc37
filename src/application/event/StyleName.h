#pragma once
// Style names of the stock controls: the debug console's buttons use DEFAULT_BUTTON.

namespace dorvane {

class StyleName {
 public:
  StyleName() = delete;

  static constexpr const char* DEFAULT_BUTTON = "DEFAULT_BUTTON";
  static constexpr const char* DEFAULT_TEXTINPUT = "DEFAULT_TEXTINPUT";
};

}  // namespace dorvane
