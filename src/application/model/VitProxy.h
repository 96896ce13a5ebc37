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

  // Buys stamina; the stamina work starts the purchase request here. For now it counts the calls.
  void sendBuyVit() { ++buyCalls_; }
  int buyCalls() const { return buyCalls_; }

  // Logout: the running interval belongs to the leaving player.
  void dispose() { lastRemain_ = 0; }

 private:
  VitProxy() = default;
  int lastRemain_ = 0;
  int initCalls_ = 0;
  int buyCalls_ = 0;
};

}  // namespace dorvane
