/*
 * Runs the ready callback inside doSdkInit itself, if one is given, and answers a re-login by
 * opening the login screen.
 */
#include "application/platform/OwnAccountAdapter.h"

#include "application/event/GameSignals.h"

namespace dorvane {

void OwnAccountAdapter::doSdkInit(std::function<void()> ready) {
  if (ready) ready();
}

void OwnAccountAdapter::doSdkReLogin() { openLogin(); }

}  // namespace dorvane
