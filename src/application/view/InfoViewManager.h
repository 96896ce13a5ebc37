#pragma once
// The info layer, above the popups: any popup request closes its open view first.

#include "application/view/PopupViewManager.h"

namespace dorvane {

class InfoViewManager : public PopupViewManager {
 public:
  InfoViewManager() : PopupViewManager("InfoViewManager", true) {}
};

}  // namespace dorvane
