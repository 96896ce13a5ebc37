#pragma once
// The network side of the asset store's table download: one GET at a time through the engine's
// URL loader, with a time-out so that a server that never answers fails the file instead of
// holding the start.

#include "application/utils/asset/UrlBytesLoader.h"
#include "engine/net/UrlLoader.h"
#include "engine/signal/Connection.h"

namespace dorvane {

class HttpBytesLoader : public UrlBytesLoader {
 public:
  static constexpr int kTimeoutMs = 30000;

  void load(const std::string& url, Handlers handlers) override;
  void cancel() override;

 private:
  engine::UrlLoader loader_;
  Handlers handlers_;
  engine::Connection progress_, complete_, error_, timeout_;
};

}  // namespace dorvane
