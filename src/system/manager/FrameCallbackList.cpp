#include "system/manager/FrameCallbackList.h"

#include <algorithm>

#include "engine/event/Event.h"

namespace dorvane {

FrameCallbackList& FrameCallbackList::getInstance() {
  static FrameCallbackList instance;
  return instance;
}

void FrameCallbackList::initState(const std::shared_ptr<engine::Sprite>& root) {
  if (!root || !root_.expired()) return;
  root_ = root;
  frameListener_.disconnect();
  // A list attached before the root was bound starts listening now.
  if (attached_) {
    attached_ = false;
    attach();
  }
}

void FrameCallbackList::add(Key key, std::function<void()> fn) {
  if (key && fn && !contains(key)) entries_.push_back(std::make_shared<Entry>(Entry{key, std::move(fn)}));
  attach();
}

void FrameCallbackList::remove(Key key) {
  auto it = std::find_if(entries_.begin(), entries_.end(), [key](const auto& e) { return e->key == key; });
  if (it == entries_.end()) return;
  (*it)->removed = true;
  entries_.erase(it);
  if (entries_.empty()) detach();
}

void FrameCallbackList::removeAll() {
  for (auto& e : entries_) e->removed = true;
  entries_.clear();
  detach();
}

bool FrameCallbackList::contains(Key key) const {
  return std::any_of(entries_.begin(), entries_.end(), [key](const auto& e) { return e->key == key; });
}

void FrameCallbackList::attach() {
  if (attached_) return;
  attached_ = true;
  if (auto root = root_.lock())
    frameListener_ = root->addEventListener(engine::Event::ENTER_FRAME, [this](engine::Event&) { frame(); });
}

void FrameCallbackList::detach() {
  attached_ = false;
  frameListener_.disconnect();
}

void FrameCallbackList::frame() {
  if (paused_ || running_.size() > 0) return;
  // Effects often remove themselves (or others) from within their call: each function that is
  // still listed when its turn comes runs once; one added now first runs on the next frame.
  running_.assign(entries_.begin(), entries_.end());
  for (const auto& e : running_) {
    if (e->removed) continue;
    e->fn();
    if (paused_) break;
  }
  running_.clear();
}

}  // namespace dorvane
