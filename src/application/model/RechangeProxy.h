#pragma once
// The recharge state. For now it takes the recharge results that the chat socket pushes: it keeps
// each one it is given and applies its update block to the model. The recharge work adds the
// product table (which then decides which product ids are applied), the VIP and fund parts and the
// payment start.

#include <cstddef>
#include <deque>

#include <nlohmann/json.hpp>

namespace dorvane {

class RechangeProxy {
 public:
  using json = nlohmann::json;

  struct Result {
    int payId = 0;
    json update;
  };
  static constexpr std::size_t kKeptResults = 100;

  static RechangeProxy& getInstance();
  RechangeProxy(const RechangeProxy&) = delete;
  RechangeProxy& operator=(const RechangeProxy&) = delete;

  // A recharge result: the shop's draw counts are fetched again at its next opening (a higher VIP
  // level may grant more), and the block goes through the reply update.
  void addRechange(int payId, const json& update);

  // The results given, oldest first (the newest kKeptResults).
  const std::deque<Result>& results() const { return results_; }
  void clearResults() { results_.clear(); }

 private:
  RechangeProxy() = default;
  std::deque<Result> results_;
};

}  // namespace dorvane
