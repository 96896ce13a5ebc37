#include "application/controller/result/ninesdk/UserNineOrderController.h"

#include <cmath>

namespace dorvane {

std::string UserNineOrderController::lastTwoCharacters(const std::string& name) {
  std::size_t at = name.size();
  for (int found = 0; found < 2 && at > 0;) {
    --at;
    // A character starts at any byte that is not a continuation byte (10xxxxxx).
    if ((static_cast<unsigned char>(name[at]) & 0xC0) != 0x80) ++found;
  }
  return name.substr(at);
}

void UserNineOrderController::pay(const Order& order, const std::string&) {
  // The count is rounded like a cent amount: 2.3 × 10 must be 23, not 22.
  const long long count = std::llround(order.money * 10.0);
  sdkPay(kCode, json::array({order.orderId, std::to_string(order.payId), lastTwoCharacters(order.payName), 0.1, 0.1,
                             count, std::to_string(order.uId)}));
}

}  // namespace dorvane
