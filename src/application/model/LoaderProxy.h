#pragma once
// The entry to the start-up pipeline. Its stages (start-up configuration, version list, table
// update, asset queue) come with the pipeline work; until then mainLoad completes at once, so the
// display root goes straight on to the layer stack.

#include <cstddef>
#include <functional>

#include "system/event/GameEvent.h"

namespace dorvane {

class LoaderProxy {
 public:
  using LoadedFun = std::function<void(GameEvent&)>;

  static LoaderProxy& getInstance();
  LoaderProxy(const LoaderProxy&) = delete;
  LoaderProxy& operator=(const LoaderProxy&) = delete;

  // Runs the start-up pipeline; fun receives the completion event at its end.
  void mainLoad(LoadedFun fun);
  std::size_t mainLoadCalls() const { return calls_; }

 private:
  LoaderProxy() = default;
  std::size_t calls_ = 0;
};

}  // namespace dorvane
