#pragma once
// The recharge state: the product table, the growth-fund product kept apart, the payment start by
// the build's channel, and the application of the recharge results the chat socket pushes.

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "application/controller/BaseController.h"
#include "application/event/Payload.h"
#include "application/vo/object/RechangeObject.h"
#include "engine/data/XmlDocument.h"

namespace dorvane {

class RechangeProxy {
 public:
  using json = nlohmann::json;
  using XmlPtr = std::shared_ptr<const engine::XmlDocument>;
  // Makes the order request of one channel for a payment {payId, money, payName}; null when the
  // channel cannot take the payment.
  using OrderFactory = std::function<std::shared_ptr<BaseController>(const Payload& pay)>;

  static constexpr int kFundPayId = 871001;
  static constexpr int kFundIndex = 7;
  static constexpr const char* kNotAvailable = "当前无法支付，请稍后再试。";

  struct Result {
    int payId = 0;
    json update;
  };
  static constexpr std::size_t kKeptResults = 100;

  static RechangeProxy& getInstance();
  RechangeProxy(const RechangeProxy&) = delete;
  RechangeProxy& operator=(const RechangeProxy&) = delete;

  // The table holds each product twice, once per product set; a list of both showed every
  // product twice. The list offers the set of the build's platform: the store's set (with its
  // own fund row) on iOS, the own-payment set everywhere else.
  static constexpr int kOwnSet = 1;
  static constexpr int kStoreSet = 2;
  static int offeredSet();

  // Builds the index (every row), the list (the offered set's rows but the fund, by ingots
  // ascending) and the fund product.
  void setRechangeList(XmlPtr xml);
  const std::vector<RechangePtr>& getRechangeList();
  RechangePtr getRechangeItem(int payId);
  // 7 for the fund product, else the position in the list, or -1.
  int getRechangeIndex(int payId);
  RechangePtr fundObj();

  // The order request of a channel code; the channels register theirs at start. Until then every
  // known channel answers with the "not available" prompt.
  static void registerOrder(int code, OrderFactory factory);
  // Starts the payment of {payId, money, payName} through the order request of the build's
  // channel. The outcome comes back only as a recharge result.
  void sendPay(const Payload& pay);

  // A recharge result for a product of the table: the shop's draw counts are fetched again at its
  // next opening (a higher VIP level may grant more), and the block goes through the reply update.
  // A product the table lacks changes nothing.
  void addRechange(int payId, const json& update);

  // The results applied, oldest first (the newest kKeptResults).
  const std::deque<Result>& results() const { return results_; }
  void clearResults() { results_.clear(); }

 private:
  RechangeProxy() = default;
  void takeKept();
  static std::map<int, OrderFactory>& orders();

  XmlPtr xml_;
  std::map<int, RechangePtr> index_;
  std::vector<RechangePtr> list_;
  RechangePtr fund_;
  std::deque<Result> results_;
};

}  // namespace dorvane
