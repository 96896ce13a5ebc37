#include "application/model/TutorialProxy.h"

#include <algorithm>

namespace dorvane {

TutorialProxy& TutorialProxy::getInstance() {
  static TutorialProxy instance;
  return instance;
}

void TutorialProxy::addDelayNewTID(int id) {
  delayNewTIDArr.erase(std::remove(delayNewTIDArr.begin(), delayNewTIDArr.end(), id), delayNewTIDArr.end());
  delayNewTIDArr.push_back(id);
}

void TutorialProxy::dispose() {
  newbieTID = 0;
  isRun = false;
  isSend = false;
  delayNewTIDArr.clear();
}

}  // namespace dorvane
