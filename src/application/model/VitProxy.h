#pragma once
// The stamina count. For now it keeps the seconds of the running stamina interval that the reply
// update hands it; the stamina work makes it count on the server clock.

namespace dorvane {

class VitProxy {
 public:
  static VitProxy& getInstance();
  VitProxy(const VitProxy&) = delete;
  VitProxy& operator=(const VitProxy&) = delete;

  // Takes the player record's currRemain.
  void initVit(int currRemain);
  int lastRemain() const { return lastRemain_; }
  int initCalls() const { return initCalls_; }

 private:
  VitProxy() = default;
  int lastRemain_ = 0;
  int initCalls_ = 0;
};

}  // namespace dorvane
