#pragma once
// Functions run once per display frame, in the order they were added. Effects that animate by hand
// add a function while they run and remove it when they end. A function is known by the key it was
// added with (usually its owner), so adding the same key twice keeps one entry. The list listens
// to the display root's frame event only while it holds functions. It also gives access to the
// display root.

#include <functional>
#include <memory>
#include <vector>

#include "engine/display/Sprite.h"
#include "engine/signal/Connection.h"

namespace dorvane {

class FrameCallbackList {
 public:
  using Key = const void*;

  static FrameCallbackList& getInstance();
  FrameCallbackList(const FrameCallbackList&) = delete;
  FrameCallbackList& operator=(const FrameCallbackList&) = delete;

  // Binds the display root once; later calls are ignored while that root lives.
  void initState(const std::shared_ptr<engine::Sprite>& root);
  std::shared_ptr<engine::Sprite> game() const { return root_.lock(); }

  // Appends the function unless the key is already listed or the function is empty; attaches to
  // the frame event in any case.
  void add(Key key, std::function<void()> fn);
  // Takes the key's function out; detaches when the list became empty.
  void remove(Key key);
  void removeAll();
  bool contains(Key key) const;
  std::size_t size() const { return entries_.size(); }
  bool attached() const { return attached_; }

  // While paused frames run nothing; the list stays attached and keeps its functions.
  void pause() { paused_ = true; }
  void run() { paused_ = false; }
  bool paused() const { return paused_; }

 private:
  FrameCallbackList() = default;
  struct Entry {
    Key key;
    std::function<void()> fn;
    bool removed = false;
  };
  void attach();
  void detach();
  void frame();

  std::weak_ptr<engine::Sprite> root_;
  std::vector<std::shared_ptr<Entry>> entries_;
  // The entries of the running frame, kept between frames so a steady frame allocates nothing.
  std::vector<std::shared_ptr<Entry>> running_;
  bool attached_ = false;
  bool paused_ = false;
  engine::Connection frameListener_;
};

}  // namespace dorvane
