#pragma once
// The free duel's state: the rivals offered and the rival of the duel under way. Logout forgets
// both.

#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "application/event/Payload.h"
#include "application/model/LogoutReset.h"
#include "application/vo/object/PVPRivalObject.h"

namespace dorvane {

class FreePKProxy {
 public:
  using RivalPtr = std::shared_ptr<PVPRivalObject>;

  static FreePKProxy& getInstance();
  FreePKProxy(const FreePKProxy&) = delete;
  FreePKProxy& operator=(const FreePKProxy&) = delete;

  std::optional<std::vector<RivalPtr>> freePKArr;
  double freePKTime = std::numeric_limits<double>::quiet_NaN();

  // Keeps the previous rival when the id is not listed.
  void setCurrentRival(int uid);
  RivalPtr getCurrentRival() const { return current_; }

  void updataFreePKArr();
  void sendInitFreePVP(const Payload& data);
  // Null data sends nothing; the current rival's id replaces the data's "rivalId".
  void sendFightFreePVP(const Payload* data);

  void dispose();

 private:
  FreePKProxy() = default;

  RivalPtr current_;
  LogoutReset logoutReset_{*this};
};

}  // namespace dorvane
