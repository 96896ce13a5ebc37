#pragma once
// A row of tabs: one toggle button per label of its data, exactly one of them selected (tapping the
// selected tab keeps it). With an explicit width the tabs share it equally; otherwise each takes its
// own size. Tabs come from a factory, so screens give them their skins.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/signal/Signal.h"
#include "engine/ui/Control.h"
#include "engine/ui/ToggleButton.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

class TabBar : public Control {
 public:
  using TabFactory = std::function<ToggleButtonPtr()>;

  TabBar();
  static std::shared_ptr<TabBar> create() { return std::make_shared<TabBar>(); }

  // Rebuilds the tabs; the selection stays where it was when that tab still exists, else the first.
  void setData(std::vector<std::string> labels);
  const std::vector<std::string>& data() const { return labels_; }
  // Applies to tabs made from now on (the data is rebuilt with it).
  void setTabFactory(TabFactory factory);
  void setGap(float gap);

  int numTabs() const { return static_cast<int>(tabs_.size()); }
  // Null for an index out of range.
  ToggleButtonPtr tabAt(int index) const;
  // -1 with no tabs. An index out of range is ignored.
  int selectedIndex() const { return group_.selectedIndex(); }
  void setSelectedIndex(int index);

  // The new selected index; Event::CHANGE is dispatched too.
  Signal<int> changeSignal;

 protected:
  void sizeChanged() override;

 private:
  void rebuild(int keep);
  void layoutTabs();
  ToggleButtonPtr makeTab(const std::string& label);

  std::vector<std::string> labels_;
  std::vector<ToggleButtonPtr> tabs_;
  TabFactory factory_;
  ToggleGroup group_;
  Connection groupConn_;
  float gap_ = 0;
  bool building_ = false;
};

using TabBarPtr = std::shared_ptr<TabBar>;

}  // namespace engine
