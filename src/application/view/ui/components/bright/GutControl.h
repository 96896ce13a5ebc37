#pragma once
// The developer's aid for placing the plot dialogue's pictures; only debug-console builds carry
// it. Its switch keeps stage nodes from opening the dialogue while pictures are being placed.

#ifdef DORVANE_DEBUG_CONSOLE

namespace dorvane {

class GutControl {
 public:
  static GutControl& getInstance();
  GutControl(const GutControl&) = delete;
  GutControl& operator=(const GutControl&) = delete;

  bool isTrue = false;

 private:
  GutControl() = default;
};

}  // namespace dorvane

#endif
