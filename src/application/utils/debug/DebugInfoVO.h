#pragma once
// One line of the debug console.

#include <string>

namespace dorvane {

class DebugInfoVO {
 public:
  explicit DebugInfoVO(std::string info = "", std::string color = "#FFFFFF", unsigned int size = 16)
      : info(std::move(info)), color(std::move(color)), size(size) {}

  std::string info;
  // An HTML colour, "#rrggbb".
  std::string color;
  unsigned int size;
};

}  // namespace dorvane
