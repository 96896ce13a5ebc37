#pragma once
// The growth fund: the daily reward rows of the server's fund configuration, whether the fund is
// bought, how many of its days have come due, and the two fund requests. Days are counted in the
// server's zone, the purchase day and today both included.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "application/model/LogoutReset.h"

namespace dorvane {

class FundProxy {
 public:
  using json = nlohmann::json;

  // state: -1 not yet due, 0 due and claimable, 1 claimed.
  struct Row {
    int id = 0;
    std::string award;
    int state = -1;
  };

  static FundProxy& getInstance();
  FundProxy(const FundProxy&) = delete;
  FundProxy& operator=(const FundProxy&) = delete;

  // Ingots the player must hold before the purchase may start.
  int money = 0;
  bool isBuy = false;
  int dayNum = 0;
  // The state has been fetched for the current server day.
  bool isTrue = false;
  // Set by the fund screen while a purchase is under way; the fund update calls it.
  std::function<void()> rechangeFun;
  // Set by the open fund screen: redraws its visible rows. commitData runs it.
  std::function<void()> listData;
  void commitData() {
    if (listData) listData();
  }

  // The purchase time in milliseconds; 0 or absent changes nothing.
  void setDate(const json& udate);
  // The claim string: entry i equal to 1 marks row i+1 claimed.
  void setFundData(const std::string& fundstr);
  const std::vector<Row>& getFundListArr();
  std::optional<std::int64_t> purchaseMs() const { return purchaseMs_; }

  // The hall's fund button: fetches the state once per login and server day, else opens the
  // fund screen at once.
  void sendGetFund();
  // Claims a row due: "getFund" with type = id - 1; on success the row is claimed.
  void sendGetOneFund(int id, std::function<void()> returnFun = nullptr);

  // Server-zone calendar days from the purchase day to the given server time, both included.
  static int daysIncluded(std::int64_t purchaseMs, double serverSeconds, int zoneOffsetSeconds);

  // The rows again from the current configuration row (another server chosen).
  void rebuildRows();

  // Logout: every row back to not due, not bought, not fetched.
  void dispose();

  // Points the reply update's fund hooks at this proxy; called once at start.
  void connectUpdateHooks();

 private:
  FundProxy() = default;
  // The rows come from the configuration row of the chosen server, once.
  void buildRows();
  static std::int64_t serverDay(double seconds);

  bool built_ = false;
  std::vector<Row> rows_;
  std::optional<std::int64_t> purchaseMs_;
  std::optional<std::int64_t> recordedDay_;
  LogoutReset logoutReset_{*this};
};

}  // namespace dorvane
