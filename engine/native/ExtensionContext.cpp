#include "engine/native/ExtensionContext.h"

#include <algorithm>
#include <cstdio>
#include <exception>

#include "engine/native/NativeExtension.h"
#include "engine/time/Time.h"

namespace engine {

ExtensionContext::ExtensionContext(Token, std::string extensionId, std::string contextType,
                                   std::shared_ptr<NativeExtension> extension)
    : extensionId_(std::move(extensionId)), contextType_(std::move(contextType)), extension_(std::move(extension)) {}

nlohmann::json ExtensionContext::call(const std::string& function, std::vector<nlohmann::json> args) {
  if (disposed_ || !extension_) {
    std::fprintf(stderr, "[native] %s called on a closed context of %s\n", function.c_str(), extensionId_.c_str());
    return nullptr;
  }
  // The extension may outlive a reset of the bridge that happens inside the call.
  std::shared_ptr<NativeExtension> ext = extension_;
  ext->calls_.push_back({contextType_, function, args});
  try {
    return ext->handleCall(*this, function, args);
  } catch (const std::exception& e) {
    // Arguments are not traced: they carry keys and payment texts.
    std::fprintf(stderr, "[native] %s of %s failed: %s\n", function.c_str(), extensionId_.c_str(), e.what());
    return nullptr;
  }
}

void ExtensionContext::sendStatus(std::string code, std::string level, int delayFrames) {
  if (disposed_) return;
  const long due = Time::getInstance().frameCount() + std::max(delayFrames, 1);
  pending_.push_back({due, std::move(code), std::move(level)});
}

void ExtensionContext::dispose() {
  disposed_ = true;
  pending_.clear();
  extension_.reset();
}

void ExtensionContext::deliverDue(long frame) {
  if (pending_.empty()) return;
  std::vector<Pending> due;
  auto split = std::stable_partition(pending_.begin(), pending_.end(), [frame](const Pending& p) { return p.dueFrame > frame; });
  std::move(split, pending_.end(), std::back_inserter(due));
  pending_.erase(split, pending_.end());
  // A listener may drop the last handle on this context or dispose it.
  auto self = shared_from_this();
  for (const auto& p : due) {
    if (disposed_) return;
    statusSignal.dispatch(p.code, p.level);
  }
}

}  // namespace engine
