/*
 * Forwards a handle's calls to the core by id and does nothing once the core is gone or the id is
 * 0.
 */
#include "engine/net/HttpRequest.h"

#include <utility>

#include "engine/net/HttpCore.h"

namespace engine {

HttpRequest::HttpRequest(HttpRequest&& o) noexcept : core_(std::move(o.core_)), id_(std::exchange(o.id_, 0)) {}

HttpRequest& HttpRequest::operator=(HttpRequest&& o) noexcept {
  // Without this check a self-move would cancel the very exchange it means to keep.
  if (this != &o) {
    cancel();
    core_ = std::move(o.core_);
    id_ = std::exchange(o.id_, 0);
  }
  return *this;
}

void HttpRequest::cancel() {
  if (id_ == 0) return;
  if (auto core = core_.lock()) core->cancel(id_);
  core_.reset();
  id_ = 0;
}

bool HttpRequest::pending() const {
  if (id_ == 0) return false;
  auto core = core_.lock();
  return core && core->pending(id_);
}

}  // namespace engine
