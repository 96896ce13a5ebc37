#pragma once
// Sends the package update command of the native utility extension.

#include <string>

#include "application/platform/pelto/BaseInterface.h"

namespace dorvane {

class APKUpdateInterface : public BaseInterface {
 public:
  using BaseInterface::BaseInterface;

  // "ane_update" with the ten texts in this order.
  void update(const std::string& url, const std::string& fileName, const std::string& titleName,
              const std::string& messageTxt, const std::string& nowVersion, const std::string& newVersion,
              const std::string& filePath, const std::string& readPath, const std::string& loadName,
              const std::string& loadtxt);
};

}  // namespace dorvane
