#include "application/model/TollgateProxy.h"

namespace dorvane {

TollgateProxy& TollgateProxy::getInstance() {
  static TollgateProxy instance;
  return instance;
}

void TollgateProxy::setTollgateSaoDang(std::shared_ptr<const engine::XmlDocument> numxml) { numxml_ = std::move(numxml); }

}  // namespace dorvane
