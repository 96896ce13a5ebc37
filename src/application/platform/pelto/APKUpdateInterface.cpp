/*
 * Passes an update request on as one native call, or does nothing without a context. The receiver
 * reads the texts by position, so their order must hold: ANEManagerStandIn takes the address from
 * 0, the file name from 1 and the folder from 6.
 */
#include "application/platform/pelto/APKUpdateInterface.h"

namespace dorvane {

void APKUpdateInterface::update(const std::string& url, const std::string& fileName, const std::string& titleName,
                                const std::string& messageTxt, const std::string& nowVersion,
                                const std::string& newVersion, const std::string& filePath,
                                const std::string& readPath, const std::string& loadName, const std::string& loadtxt) {
  if (!extContext) return;
  extContext->call(ANE_UPDATE, {url, fileName, titleName, messageTxt, nowVersion, newVersion, filePath, readPath,
                                loadName, loadtxt});
}

}  // namespace dorvane
