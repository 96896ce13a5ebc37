// The classes of the distribution channels: the order request of every paying channel code, and
// the channel adapters.

#include "application/register/FeatureClasses.h"

#include <memory>

#include "application/RegisterClass.h"
#include "application/controller/result/UserOrderController.h"
#include "application/controller/result/UserRechangePayController.h"
#include "application/controller/result/baidu/UserBaiDuOrderController.h"
#include "application/controller/result/downjoy/UserDownJoyOrderController.h"
#include "application/controller/result/iapppay/UserIapppayOrderController.h"
#include "application/controller/result/miuisdk/UserMiuiOrderController.h"
#include "application/controller/result/ninesdk/UserNineOrderController.h"
#include "application/controller/result/snail/UserSnailOrderController.h"
#include "application/controller/result/uc/UserUcOrderController.h"
#include "application/controller/result/wan/UserWanOrderController.h"
#include "application/controller/result/wdjsdk/UserWdjOrderController.h"
#include "application/model/RechangeProxy.h"
#include "application/platform/ChannelTable.h"
#include "application/platform/downjoy/DownJoyCommonEvent.h"
#include "application/platform/downjoy/DownJoyPay.h"
#include "application/platform/downjoy/DownJoyStandIn.h"
#include "application/platform/iapppay/IappPay.h"
#include "application/platform/iapppay/IapppayCommoneName.h"
#include "application/platform/iapppay/IapppayStandIn.h"
#include "application/platform/miui/MiUiCommonEvent.h"
#include "application/platform/miui/MiUiStandIn.h"
#include "application/platform/miui/MiuiPay.h"
#include "application/platform/nine/Sdk91Pay.h"
#include "application/platform/uc/UCGameSDKStandIn.h"
#include "application/platform/uc/UCPay.h"
#include "application/platform/wdj/WdjCommonEvent.h"
#include "application/platform/wdj/WdjPay.h"
#include "application/platform/wdj/WdjStandIn.h"
#include "engine/native/NativeBridge.h"
#include "engine/data/Json.h"

namespace dorvane {

namespace {

template <typename Request>
RechangeProxy::OrderFactory order() {
  return [](const Payload&) { return std::make_shared<Request>(); };
}

void registerOrders() {
  // The game's own accounts: the growth fund through the payment page, the rest as a recharge.
  RechangeProxy::registerOrder(0, [](const Payload& pay) -> std::shared_ptr<BaseController> {
    if (engine::readInt(pay.plain(), "payId") == RechangeProxy::kFundPayId) return std::make_shared<UserOrderController>();
    return std::make_shared<UserRechangePayController>();
  });
  RechangeProxy::registerOrder(1, order<UserRechangePayController>());
  RechangeProxy::registerOrder(2, order<UserWdjOrderController>());
  RechangeProxy::registerOrder(3, order<UserMiuiOrderController>());
  RechangeProxy::registerOrder(4, order<UserNineOrderController>());
  RechangeProxy::registerOrder(5, order<UserIapppayOrderController>());
  RechangeProxy::registerOrder(6, order<UserDownJoyOrderController>());
  RechangeProxy::registerOrder(7, order<UserBaiDuOrderController>());
  RechangeProxy::registerOrder(8, order<UserWanOrderController>());
  RechangeProxy::registerOrder(10, order<UserSnailOrderController>());
  RechangeProxy::registerOrder(11, order<UserUcOrderController>());
}

// The stand-in of an extension, unless something (a test) already answers for its id.
template <typename StandIn>
void standIn(const char* id) {
  auto& bridge = engine::NativeBridge::getInstance();
  if (!bridge.extension(id)) bridge.registerExtension(id, std::make_shared<StandIn>());
}

// Each adapter runs against the stand-in of its SDK: no channel SDK is part of this build.
void registerAdapters() {
  ChannelTable::getInstance().registerAdapter(WdjPay::kCode, [] {
    standIn<WdjStandIn>(WdjCommonEvent::kExtensionId);
    return std::make_unique<WdjPay>(WdjPay::Settings{});
  });
  ChannelTable::getInstance().registerAdapter(MiuiPay::kCode, [] {
    standIn<MiUiStandIn>(MiUiCommonEvent::kExtensionId);
    return std::make_unique<MiuiPay>(MiuiPay::Settings{});
  });
  ChannelTable::getInstance().registerAdapter(DownJoyPay::kCode, [] {
    standIn<DownJoyStandIn>(DownJoyCommonEvent::kExtensionId);
    return std::make_unique<DownJoyPay>(DownJoyPay::Settings{});
  });
  ChannelTable::getInstance().registerAdapter(IappPay::kCode, [] {
    standIn<IapppayStandIn>(IapppayCommoneName::kExtensionId);
    return std::make_unique<IappPay>(IappPay::Settings{});
  });
  ChannelTable::getInstance().registerAdapter(Sdk91Pay::kCode, [] { return std::make_unique<Sdk91Pay>(); });
  ChannelTable::getInstance().registerAdapter(
      UCPay::kCode, [] { return std::make_unique<UCPay>(std::make_unique<UCGameSDKStandIn>(), UCPay::Settings{}); });
}

}  // namespace

void registerChannelsClasses(RegisterClass& /*r*/) {
  registerOrders();
  registerAdapters();
}

}  // namespace dorvane
