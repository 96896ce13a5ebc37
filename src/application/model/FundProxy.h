#pragma once
// The growth-fund state. For now it holds the purchase flags the fund screen reads; the fund
// work fills in the rows.

namespace dorvane {

class FundProxy {
 public:
  static FundProxy& getInstance();
  FundProxy(const FundProxy&) = delete;
  FundProxy& operator=(const FundProxy&) = delete;

  // The player bought the fund.
  bool isBuy = false;
  bool isTrue = false;

  // The growth fund: the fund work asks the server for its state first; until then the fund
  // scene opens at once.
  void sendGetFund();
  int getFundCalls() const { return getFundCalls_; }

  // Logout: the rows and flags of the player go.
  void dispose();

  // Points the reply update's hooks that belong here at this proxy; called once at start.
  void connectUpdateHooks();

 private:
  FundProxy() = default;
  int getFundCalls_ = 0;
};

}  // namespace dorvane
