#pragma once
// The confirmation before quitting the game, raised through the common prompt.

namespace dorvane {

class ExitAlert {
 public:
  static ExitAlert& getInstance();
  ExitAlert(const ExitAlert&) = delete;
  ExitAlert& operator=(const ExitAlert&) = delete;

  static constexpr const char* kMessage = "你确定要退出游戏吗？";

  // Asks with OK and No; No only closes the prompt.
  void show();
  // Quits at once, sending nothing to the server.
  void okFun();

 private:
  ExitAlert() = default;
};

}  // namespace dorvane
