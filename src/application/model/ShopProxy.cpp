/*
 * Logout drops only the fetched mark; the fragment table stays in memory.
 */
#include "application/model/ShopProxy.h"

namespace dorvane {

ShopProxy& ShopProxy::getInstance() {
  static ShopProxy instance;
  return instance;
}

void ShopProxy::dispose() { isGood = false; }

void ShopProxy::connectUpdateHooks() {}

}  // namespace dorvane
