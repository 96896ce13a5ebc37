#include "application/model/ActionEffectProxy.h"

namespace dorvane {

ActionEffectProxy& ActionEffectProxy::getInstance() {
  static ActionEffectProxy instance;
  return instance;
}

}  // namespace dorvane
