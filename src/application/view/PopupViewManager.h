#pragma once
// The popup layer: the open popup is replaced by the next popup that one of its rows names.

#include "application/view/BaseMediator.h"

namespace dorvane {

class PopupViewManager : public BaseMediator {
 public:
  PopupViewManager();
  void openPopup(const Payload& p);

 protected:
  PopupViewManager(std::string name, bool closeFirst);
  // Builds the first row that opens the name; false when no row does.
  bool buildRow(const Payload& p);

 private:
  bool closeFirst_;
  engine::Connection request_;
};

}  // namespace dorvane
