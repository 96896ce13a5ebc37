#pragma once
// The shipped activity table handed to the two activity proxies, as the start-up loader does.

#include <nlohmann/json.hpp>

#include "application/model/DailyLogProxy.h"
#include "application/model/OpenServiceProxy.h"
#include "tests/client/support/ClientTestSupport.h"

namespace dorvane::testing {

inline nlohmann::json shippedActivityTable() {
  return nlohmann::json::parse(readFile(builtAppDir() / "config" / "awardActivexml.json"), nullptr, false);
}

inline void loadActivityTable(const nlohmann::json& table = shippedActivityTable()) {
  OpenServiceProxy::getInstance().setOpenServiceXml(table);
  DailyLogProxy::getInstance().setOpenServiceXml(table);
  OpenServiceProxy::getInstance().isNows = false;
  DailyLogProxy::getInstance().isDaily = false;
  DailyLogProxy::getInstance().returnFun = nullptr;
}

}  // namespace dorvane::testing
