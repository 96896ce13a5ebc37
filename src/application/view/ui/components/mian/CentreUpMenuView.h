#pragma once
// The main hall's upper menu: rewards, offers, activities and the shop's limited offers. Which
// entries exist follows the server's activity values and the offer windows, evaluated when the
// menu is made (each time the hall opens); the badges follow the proxies and the gift notice.

#include <nlohmann/json.hpp>

#include "application/view/ui/components/mian/HallMenuView.h"

namespace dorvane {

class CentreUpMenuView : public HallMenuView {
 public:
  CentreUpMenuView();

  void touchFun(const std::string& buttonName) override;

  // An activity value counts as set when present and neither 0 nor empty.
  static bool activitySet(const nlohmann::json& activities, const char* key);
  // Whether the server time (seconds) lies within the window given in milliseconds, both ends in.
  static bool inWindow(double serverSeconds, double startMs, double endMs);
  // The table of the current activity values, offer windows and server time.
  static std::vector<Entry> menuTable();

 private:
  void showBadges();
  void openActivity(int page);
  void openShop(const std::string& offer);
};

}  // namespace dorvane
