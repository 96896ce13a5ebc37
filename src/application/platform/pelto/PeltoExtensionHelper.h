#pragma once
// The process-wide helper of the native utility extension "com.pelto.ANEManager": it opens the one
// extension context (type "aneutilmanager"), passes each status report on as an
// ExtensionSyncEvent, and holds the package update interface on the context.
//
// On this platform the native side is a stand-in of ours (ANEManagerStandIn): it is registered
// with the native bridge when the helper is first built, unless another stand-in is there.

#include <functional>
#include <memory>
#include <string>

#include "application/platform/pelto/APKUpdateInterface.h"
#include "engine/event/EventDispatcher.h"
#include "engine/signal/Connection.h"

namespace dorvane {

class PeltoExtensionHelper : public engine::EventDispatcher {
  struct Token {
    explicit Token() = default;
  };

 public:
  static constexpr const char* EXTENSION_ID = "com.pelto.ANEManager";
  static constexpr const char* CONTEXT_TYPE = "aneutilmanager";

  using CallBack = std::function<void(const std::string& code, const std::string& level)>;

  static PeltoExtensionHelper& getInstance();
  // Disposes the helper and forgets it; the next getInstance() builds a new one.
  static void clear();

  explicit PeltoExtensionHelper(Token);
  ~PeltoExtensionHelper() override;

  // Called with (code, level) for each report, before the event is dispatched.
  void setCallBack(CallBack callback) { callback_ = std::move(callback); }
  // Stops listening to the context and drops the update interface.
  void dispose();

  const std::shared_ptr<engine::ExtensionContext>& extContext() const { return context_; }
  APKUpdateInterface* apkupdateSDK() const { return apkupdateSDK_.get(); }

 private:
  static std::unique_ptr<PeltoExtensionHelper>& slot();
  void onStatus(const std::string& code, const std::string& level);

  std::shared_ptr<engine::ExtensionContext> context_;
  CallBack callback_;
  std::unique_ptr<APKUpdateInterface> apkupdateSDK_;
  engine::Connection status_;
};

}  // namespace dorvane
