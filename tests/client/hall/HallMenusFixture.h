#pragma once
// The hall's menus on a hall fixture: a player of level 20, outside the offer windows, menus made
// on the root as the hall makes them, and the upper badge check each feature's file shares.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "application/view/ui/components/mian/CentreDownMenuView.h"
#include "application/view/ui/components/mian/CentreUpMenuView.h"
#include "tests/client/hall/HallTestSupport.h"

namespace dorvane::testing {

using Names = std::vector<std::string>;

// Inside both offer windows of the shipped server row 8001 (March 2014 to 2031), and after them.
constexpr double kInsideOffers = 1394000000;
constexpr double kOutsideOffers = 2000000000;

class HallMenus : public HallFixture {
 protected:
  void SetUp() override {
    HallFixture::SetUp();
    player({}, 20);
    SysTimeEventManager::getInstance().systimeNum = kOutsideOffers;
  }
  template <typename T>
  std::shared_ptr<T> make() {
    auto menu = std::make_shared<T>();
    // The lower menu stands above its origin, as on the bottom bar.
    if (std::is_same_v<T, CentreDownMenuView>) menu->setY(800);
    root->addChild(menu);
    driver.runFrames(1);
    return menu;
  }
  static Names names(const HallMenuView& menu) {
    Names out;
    for (const auto& b : menu.buttons()) out.push_back(b->name());
    return out;
  }

  // The upper menu made after each case's arrangement: the case's badge as expected, no other.
  struct BadgeCase {
    const char* what;
    std::function<void()> arrange;
    const char* event;
    bool shown;
  };
  void expectUpperBadges(const std::vector<BadgeCase>& cases) {
    for (const auto& c : cases) {
      resetHallState();
      c.arrange();
      auto menu = make<CentreUpMenuView>();
      EXPECT_EQ(menu->badgeShown(c.event), c.shown) << c.what;
      int shown = 0;
      for (const auto& b : menu->buttons()) shown += b->badge()->visible() ? 1 : 0;
      EXPECT_EQ(shown, c.shown ? 1 : 0) << c.what << ": no other badge";
      menu->delPanel();
    }
  }
};

}  // namespace dorvane::testing
