#pragma once
// What the hall's two menus share: a table of entries in order, one menu button per entry in rows
// of at most five spaced for a full row of the 768-point design width, the tap of a menu button
// handed to the menu's own handler, and the badge lookup by the event an entry opens.

#include <string>
#include <vector>

#include "application/view/ui/components/mian/CueBtnView.h"
#include "engine/display/Sprite.h"
#include "engine/signal/Connection.h"

namespace dorvane {

class HallMenuView : public engine::Sprite {
 public:
  struct Entry {
    std::string name;    // the layout button
    std::string CEvent;  // what the entry opens
    int type = 0;        // the activity hall page (activity entries only)
    int status = 1;      // 1: the entry works
  };

  static constexpr int kPerRow = 5;
  static constexpr float kDesignWidth = 768;
  static constexpr float kRowGap = 10;

  // Shows (or hides) the badge of the first entry with a menu button that opens this event.
  void removeBtn(const std::string& event, bool shown = true);
  // The tap handler of the menu; a name without an entry does nothing.
  virtual void touchFun(const std::string& buttonName) = 0;
  // Stops listening; the menu buttons go.
  virtual void delPanel();

  const std::vector<Entry>& entries() const { return entries_; }
  const std::vector<CueBtnViewPtr>& buttons() const { return buttons_; }
  CueBtnViewPtr button(const std::string& name) const;
  const Entry* entry(const std::string& name) const;
  const Entry* entryFor(const std::string& event) const;
  bool badgeShown(const std::string& event) const;

 protected:
  // Makes the menu buttons of the entries and lays them out; rowTop(r, h) is the top of row r
  // (from 1) for buttons of height h.
  void buildRows(float (*rowTop)(int row, float height));
  void keep(engine::Connection c) { conns_.push_back(std::move(c)); }

  std::vector<Entry> entries_;
  std::vector<CueBtnViewPtr> buttons_;

 private:
  std::vector<engine::Connection> conns_;
  bool closed_ = false;
};

}  // namespace dorvane
