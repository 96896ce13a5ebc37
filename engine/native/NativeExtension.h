#pragma once
// The native side of one extension: what answers the calls made through its contexts. On Linux
// every extension is a stand-in written in C++ and registered with the NativeBridge by id.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class ExtensionContext;

class NativeExtension {
 public:
  struct CallRecord {
    std::string contextType;
    std::string function;
    std::vector<nlohmann::json> args;
  };

  NativeExtension() = default;
  virtual ~NativeExtension() = default;
  NativeExtension(const NativeExtension&) = delete;
  NativeExtension& operator=(const NativeExtension&) = delete;

  // Answers one call. Status reports go through context.sendStatus(), which delivers them on a
  // later frame; the return value goes straight back to the caller.
  virtual nlohmann::json handleCall(ExtensionContext& context, const std::string& function,
                                    const std::vector<nlohmann::json>& args) = 0;

  // Every call made to this extension, in order, so tests can check what the game sent. Kept in
  // memory only: arguments carry keys and payment texts that must never reach the trace output.
  const std::vector<CallRecord>& calls() const { return calls_; }
  std::size_t callCount(const std::string& function) const;
  void clearCalls() { calls_.clear(); }

 private:
  friend class ExtensionContext;
  std::vector<CallRecord> calls_;
};

}  // namespace engine
