/*
 * Opens the utility extension's context on first use and passes its status reports to the callback
 * and then to the event listeners. The constructor registers the native side, creates the context,
 * listens to it and builds the update interface, each step relying on the one before.
 */
#include "application/platform/pelto/PeltoExtensionHelper.h"

#include <cstdio>

#include "application/platform/pelto/ANEManagerStandIn.h"
#include "application/platform/pelto/ExtensionSyncEvent.h"
#include "engine/native/NativeBridge.h"

namespace dorvane {

// Holds a pointer instead of the object, so clear() can destroy the helper. References from an
// earlier getInstance() are invalid after that.
std::unique_ptr<PeltoExtensionHelper>& PeltoExtensionHelper::slot() {
  static std::unique_ptr<PeltoExtensionHelper> instance;
  return instance;
}

PeltoExtensionHelper& PeltoExtensionHelper::getInstance() {
  auto& s = slot();
  // Token is private, which keeps outside code from building a helper although the constructor is
  // public for make_unique.
  if (!s) s = std::make_unique<PeltoExtensionHelper>(Token{});
  return *s;
}

void PeltoExtensionHelper::clear() {
  auto& s = slot();
  if (!s) return;
  s->dispose();
  s.reset();
}

PeltoExtensionHelper::PeltoExtensionHelper(Token) {
  engine::NativeBridge& bridge = engine::NativeBridge::getInstance();
  if (!bridge.extension(EXTENSION_ID)) bridge.registerExtension(EXTENSION_ID, std::make_shared<ANEManagerStandIn>());
  context_ = bridge.createContext(EXTENSION_ID, CONTEXT_TYPE);
  if (context_) {
    status_ = context_->statusSignal.add(
        [this](const std::string& code, const std::string& level) { onStatus(code, level); });
  } else {
    std::fprintf(stderr, "[update] the package updater extension cannot be opened\n");
  }
  // Built even when the context is null; its calls then do nothing.
  apkupdateSDK_ = std::make_unique<APKUpdateInterface>(context_);
}

PeltoExtensionHelper::~PeltoExtensionHelper() = default;

void PeltoExtensionHelper::dispose() {
  // The listener captures `this`, so it is disconnected before anything is dropped.
  status_.disconnect();
  if (apkupdateSDK_) apkupdateSDK_->dispose();
  apkupdateSDK_.reset();
}

void PeltoExtensionHelper::onStatus(const std::string& code, const std::string& level) {
  ExtensionSyncEvent event(code, level);
  if (callback_) callback_(code, level);
  dispatchEvent(event);
}

}  // namespace dorvane
