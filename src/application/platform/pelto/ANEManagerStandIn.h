#pragma once
// The native side of the utility extension on this platform. "ane_update" downloads the package
// from its address into the given folder of application storage and reports "process" with
// "<bytes>|<percent>" while it loads, then "UPDATE_ANE_DOWNLOADED" with the stored path, or
// "UPDATE_ANE_FAIL" with the reason. It never opens or runs the file it wrote. "ane_trace" writes
// its two texts to the trace output. Other commands answer null.

#include <memory>
#include <string>

#include "engine/native/NativeExtension.h"
#include "engine/net/UrlLoader.h"
#include "engine/signal/Connection.h"

namespace dorvane {

class ANEManagerStandIn : public engine::NativeExtension {
 public:
  nlohmann::json handleCall(engine::ExtensionContext& context, const std::string& function,
                            const std::vector<nlohmann::json>& args) override;

  bool downloading() const { return loader_ && loader_->loading(); }
  // The storage path of the last package written.
  const std::string& lastWritten() const { return lastWritten_; }

 private:
  void startDownload(engine::ExtensionContext& context, const std::vector<nlohmann::json>& args);
  void fail(const std::string& reason);
  void finish();
  void report(const std::string& code, const std::string& level);

  std::weak_ptr<engine::ExtensionContext> context_;
  std::unique_ptr<engine::UrlLoader> loader_;
  std::string target_;
  std::string lastWritten_;
  int lastPercent_ = -1;
  engine::Connection progress_, complete_, error_, timeout_;
};

}  // namespace dorvane
