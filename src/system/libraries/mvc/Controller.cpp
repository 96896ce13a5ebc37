/*
 * Supplies a start that ignores its data, and one shared instance.
 */
#include "system/libraries/mvc/Controller.h"

namespace dorvane {

void Controller::start(const Payload&) {}

Controller& Controller::getInstance() {
  static Controller instance;
  return instance;
}

}  // namespace dorvane
