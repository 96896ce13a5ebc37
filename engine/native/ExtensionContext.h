#pragma once
// One open context of a native extension: the game calls named functions through it and listens
// to its status reports (a code and a level, both text). A report is always delivered on a later
// frame than the one that queued it, never inside call(), so a caller can finish setting up after
// the call before the answer arrives.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/signal/Signal.h"

namespace engine {

class NativeBridge;
class NativeExtension;

class ExtensionContext : public std::enable_shared_from_this<ExtensionContext> {
  struct Token {
    explicit Token() = default;
  };

 public:
  ExtensionContext(Token, std::string extensionId, std::string contextType, std::shared_ptr<NativeExtension> extension);
  ExtensionContext(const ExtensionContext&) = delete;
  ExtensionContext& operator=(const ExtensionContext&) = delete;

  const std::string& extensionId() const { return extensionId_; }
  const std::string& contextType() const { return contextType_; }

  // Calls a function of the extension and returns its answer; null after dispose().
  nlohmann::json call(const std::string& function, std::vector<nlohmann::json> args = {});

  // Queues a status report for the listeners, `delayFrames` frames from now (at least one).
  // Meant for the extension's side.
  void sendStatus(std::string code, std::string level, int delayFrames = 1);
  std::size_t pendingStatus() const { return pending_.size(); }

  // Closes the context: queued reports are dropped and later calls do nothing.
  void dispose();
  bool disposed() const { return disposed_; }

  // (code, level) of each status report.
  Signal<const std::string&, const std::string&> statusSignal;

 private:
  friend class NativeBridge;
  struct Pending {
    long dueFrame;
    std::string code;
    std::string level;
  };

  // Delivers the reports due by `frame`, in the order they were queued.
  void deliverDue(long frame);

  std::string extensionId_;
  std::string contextType_;
  std::shared_ptr<NativeExtension> extension_;
  std::vector<Pending> pending_;
  bool disposed_ = false;
};

}  // namespace engine
