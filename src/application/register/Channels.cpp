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
#include "application/platform/ChannelSettings.h"
#include "application/platform/ChannelTable.h"
#include "application/platform/baidu/BaiDuPay.h"
#include "application/platform/baidu/BaiDuStandIn.h"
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
#include "application/platform/snail/SnailPay.h"
#include "application/platform/snail/SnailStandIn.h"
#include "application/platform/uc/UCGameSDKStandIn.h"
#include "application/platform/uc/UCPay.h"
#include "application/platform/wdj/WdjCommonEvent.h"
#include "application/platform/wdj/WdjPay.h"
#include "application/platform/wan/Wan37Pay.h"
#include "application/platform/wan/Wan37StandIn.h"
#include "application/platform/wdj/WdjStandIn.h"
#include "engine/native/NativeBridge.h"
#include "engine/data/Json.h"

namespace dorvane {

namespace {

// Wires the paying channels in two steps: request factories, keyed by channel code, go to
// RechangeProxy, and adapter factories go to ChannelTable, so the RegisterClass argument stays
// unused. Registration builds no request and no adapter; they are made when their factories run.
// Orders are keyed by literal codes, adapters by the kCode of their class. Most adapter factories
// first make sure the native extension they name is present, then read the settings and construct
// the adapter; those of Sdk91Pay and UCPay skip the extension step.
template <typename Request>
RechangeProxy::OrderFactory order() {
  // The payload is ignored: each call makes a new request whatever is being bought.
  return [](const Payload&) { return std::make_shared<Request>(); };
}

void registerOrders() {
  // The game's own accounts: the growth fund through the payment page, the rest as a recharge.
  RechangeProxy::registerOrder(0, [](const Payload& pay) -> std::shared_ptr<BaseController> {
    // Only code 0 looks at the payload: a payId equal to kFundPayId gives UserOrderController, any
    // other gives UserRechangePayController. The two branches return different pointer types,
    // which is why this lambda declares its return type.
    if (engine::readInt(pay.plain(), "payId") == RechangeProxy::kFundPayId) return std::make_shared<UserOrderController>();
    return std::make_shared<UserRechangePayController>();
  });
  // Code 1 gives the recharge request for every payId, the fund's included, unlike code 0.
  RechangeProxy::registerOrder(1, order<UserRechangePayController>());
  RechangeProxy::registerOrder(2, order<UserWdjOrderController>());
  RechangeProxy::registerOrder(3, order<UserMiuiOrderController>());
  RechangeProxy::registerOrder(4, order<UserNineOrderController>());
  RechangeProxy::registerOrder(5, order<UserIapppayOrderController>());
  RechangeProxy::registerOrder(6, order<UserDownJoyOrderController>());
  RechangeProxy::registerOrder(7, order<UserBaiDuOrderController>());
  RechangeProxy::registerOrder(8, order<UserWanOrderController>());
  // The codes are keys, not positions: 10 follows 8, and this function registers nothing for 9.
  RechangeProxy::registerOrder(10, order<UserSnailOrderController>());
  RechangeProxy::registerOrder(11, order<UserUcOrderController>());
}

// The stand-in of an extension, unless something (a test) already answers for its id.
template <typename StandIn>
void standIn(const char* id) {
  auto& bridge = engine::NativeBridge::getInstance();
  // This runs whenever an adapter is made, not once at startup, so making a channel's adapter
  // again keeps the extension registered the first time.
  if (!bridge.extension(id)) bridge.registerExtension(id, std::make_shared<StandIn>());
}

// Each adapter runs against the stand-in of its SDK: no channel SDK is part of this build. The
// settings are the build's (config/channel.json), read when the adapter is made.
void registerAdapters() {
  ChannelTable& table = ChannelTable::getInstance();
  // Both readers capture nothing and fetch the settings singleton at each call, so the copies that
  // [=] puts into the adapter factories stay valid after this function has returned.
  auto setting = [](std::string_view key) { return ChannelSettings::getInstance().text(key); };
  auto number = [](std::string_view key) { return ChannelSettings::getInstance().integer(key); };
  table.registerAdapter(WdjPay::kCode, [=] {
    // Comes before the adapter is constructed, so that the extension is already in the bridge by
    // then. The other factories that call standIn keep this order.
    standIn<WdjStandIn>(WdjCommonEvent::kExtensionId);
    std::string name = setting("gameName");
    // An empty gameName falls back to the fixed title; the other settings are passed on as they
    // are read.
    return std::make_unique<WdjPay>(WdjPay::Settings{setting("appId"), setting("appKey"), name.empty() ? "Dorvane" : name});
  });
  table.registerAdapter(MiuiPay::kCode, [=] {
    standIn<MiUiStandIn>(MiUiCommonEvent::kExtensionId);
    return std::make_unique<MiuiPay>(MiuiPay::Settings{setting("appId"), setting("appKey")});
  });
  table.registerAdapter(DownJoyPay::kCode, [=] {
    standIn<DownJoyStandIn>(DownJoyCommonEvent::kExtensionId);
    return std::make_unique<DownJoyPay>(
        DownJoyPay::Settings{setting("appId"), setting("appKey"), setting("merchantId"), setting("serverId")});
  });
  table.registerAdapter(IappPay::kCode, [=] {
    standIn<IapppayStandIn>(IapppayCommoneName::kExtensionId);
    return std::make_unique<IappPay>(IappPay::Settings{setting("appId"), setting("appKey"), setting("notifyUrl")});
  });
  table.registerAdapter(BaiDuPay::kCode, [=] {
    standIn<BaiDuStandIn>(BaiDuPay::kExtensionId);
    return std::make_unique<BaiDuPay>(BaiDuPay::Settings{setting("appId"), setting("appKey")});
  });
  table.registerAdapter(Wan37Pay::kCode, [=] {
    standIn<Wan37StandIn>(Wan37Pay::kExtensionId);
    return std::make_unique<Wan37Pay>(Wan37Pay::Settings{setting("appId"), setting("appKey")});
  });
  table.registerAdapter(SnailPay::kCode, [=] {
    standIn<SnailStandIn>(SnailPay::kExtensionId);
    // This appId is read as an integer, while the adapters above pass theirs as text.
    return std::make_unique<SnailPay>(SnailPay::Settings{number("appId"), setting("appKey")});
  });
  table.registerAdapter(Sdk91Pay::kCode, [] { return std::make_unique<Sdk91Pay>(); });
  table.registerAdapter(UCPay::kCode, [=] {
    // UCPay is given its SDK object through the constructor as a unique pointer, so no extension
    // id is involved and an extension already in the bridge does not replace it.
    UCPay::Settings uc{number("cpId"), number("gameId"), number("serverId"), ""};
    return std::make_unique<UCPay>(std::make_unique<UCGameSDKStandIn>(), uc);
  });
}

}  // namespace

void registerChannelsClasses(RegisterClass& /*r*/) {
  registerOrders();
  registerAdapters();
}

}  // namespace dorvane
