#pragma once
// What the fight fault tables share: the veteran they play as and a hall request that shows the
// client still answers once a fight has gone wrong.

#include <memory>
#include <utility>

#include <nlohmann/json.hpp>

#include "application/controller/BaseController.h"

namespace dorvane::testing {

constexpr int kVeteranAcc = 1003;
constexpr int kVeteranServer = 8001;
constexpr int kVeteranId = 80031;
constexpr int kIngots = 20;

// A hall request as the request classes build one.
class HallProbe : public BaseController {
 public:
  explicit HallProbe(std::shared_ptr<int> done) : done_(std::move(done)) {}
  void start(const Payload&) override {
    beginPlayerSend();
    addKey({"uid", "tid"});
    request("hallProbe", [d = done_](const nlohmann::json&) { ++*d; });
  }

 private:
  std::shared_ptr<int> done_;
};

}  // namespace dorvane::testing
