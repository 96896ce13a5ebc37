#pragma once
// The own-account recharge of an ordinary product: "uid", "tid" and "payId", signed over them in
// that order, under the interface of the empty name. When the command table maps no path there,
// this build has no payment for the product and the player is told so. The reply changes nothing
// beyond its update block.

#include "application/controller/BaseController.h"

namespace dorvane {

class UserRechangePayController : public BaseController {
 public:
  static constexpr const char* kInterface = "";
  static constexpr const char* kNoPaymentText = "此版本暂不支持该商品的支付。";

  void start(const Payload& data = Payload()) override;
};

}  // namespace dorvane
