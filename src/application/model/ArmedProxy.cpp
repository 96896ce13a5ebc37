/*
 * Gathers the chooser's rows and redraws them together; changeHead has to run before rows
 * register, and each call drops those of the previous opening.
 */
#include "application/model/ArmedProxy.h"

#include "application/controller/result/team/UserChangeHeadController.h"

namespace dorvane {

ArmedProxy& ArmedProxy::getInstance() {
  static ArmedProxy instance;
  return instance;
}

void ArmedProxy::changeHead() { heads_.emplace(); }

void ArmedProxy::addHeadItem(const std::shared_ptr<BasicItemRenderer>& row) {
  if (heads_ && row) heads_->push_back(row);
}

void ArmedProxy::commitHeadData() {
  if (!heads_) return;
  // A copy: a row's redraw may register or drop rows.
  const auto rows = *heads_;
  // Destroyed rows fail to lock and are skipped; the lock keeps a live one through its redraw.
  for (const auto& weak : rows)
    if (auto row = weak.lock()) row->commitData();
}

void ArmedProxy::sendChangeHead(const Payload& data) { std::make_shared<UserChangeHeadController>()->start(data); }

void ArmedProxy::dispose() {
  selectIcon = 0;
  heads_.reset();
}

}  // namespace dorvane
