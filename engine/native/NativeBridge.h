#pragma once
// The native extension bridge: extensions are registered by id, and the game opens contexts on
// them by id and context type. Status reports queued by extensions are delivered on the frame
// poll (Time::pollSignal).

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/native/ExtensionContext.h"
#include "engine/native/NativeExtension.h"
#include "engine/signal/Connection.h"

namespace engine {

class NativeBridge {
 public:
  static NativeBridge& getInstance();
  NativeBridge(const NativeBridge&) = delete;
  NativeBridge& operator=(const NativeBridge&) = delete;

  // Registers (or replaces) the extension answering for `id`. Contexts opened before keep the
  // extension they were opened on.
  void registerExtension(std::string id, std::shared_ptr<NativeExtension> extension);
  void unregisterExtension(const std::string& id);
  std::shared_ptr<NativeExtension> extension(const std::string& id) const;
  // Registers the stand-ins this build has for the native side.
  void registerStandIns();

  // A new context on the extension, or null when no extension has that id (as when the native
  // part is missing from the device).
  std::shared_ptr<ExtensionContext> createContext(const std::string& extensionId, const std::string& contextType);

  // Delivers the status reports that are due; connected to the frame poll while contexts exist.
  void update();

  // Drops every registration and forgets every context (their queued reports are dropped), for
  // a fresh in-process run.
  void reset();

 private:
  NativeBridge() = default;

  std::map<std::string, std::shared_ptr<NativeExtension>> extensions_;
  std::vector<std::weak_ptr<ExtensionContext>> contexts_;
  Connection poll_;
};

}  // namespace engine
