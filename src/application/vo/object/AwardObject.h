#pragma once
// A request to show a gain, dispatched on AwardSignal.

#include <functional>
#include <string>

#include "application/vo/object/BaseObject.h"

namespace dorvane {

class AwardObject : public BaseObject {
 public:
  explicit AwardObject(const json& obj = json());

  // Kind 2: the card or equipment id to show.
  double cardId = 0;
  // 1 silver and experience, 2 one card or piece of equipment, 3 a line of text, 4 a titled message.
  int type = 0;
  int gold = 0;
  int exp = 0;
  std::string msg;
  std::string title;
  // Kinds 1 to 3: called once the popup has left the screen.
  std::function<void()> complete;

  // What a popup calls once it has left the screen. The function is copied before it runs: the
  // award sequence sets the next step's function on this same record from inside it.
  void callComplete() const {
    if (!complete) return;
    std::function<void()> copy = complete;
    copy();
  }

 protected:
  const FieldTableBase& fieldTable() const override;
};

}  // namespace dorvane
