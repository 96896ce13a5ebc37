#pragma once
// A request for a modal message box, dispatched on promptSignal.

#include <functional>
#include <string>

#include "application/vo/object/BaseObject.h"

namespace dorvane {

class PromptObject : public BaseObject {
 public:
  explicit PromptObject(const json& obj = json());

  std::string msg;
  int code = 0;
  json button;
  // The button set: the substrings "ok", "no" and "re" pick the confirm, cancel and recharge
  // buttons ("ok", "okno", "nore", "oknore").
  std::string type;
  // The box kind, 1 to 4.
  int uitype = 0;
  std::string uiClass;
  std::string icon;
  json data;
  // Called after the box has closed through the matching button.
  std::function<void()> okFun;
  std::function<void()> noFun;
  std::function<void()> rechargeFun;
  std::string content;
  // Placement in layer coordinates when 0 or more; centred otherwise.
  double x = -1;
  double y = -1;
  bool isHtml = false;
  // No backdrop under the box.
  bool isBg = false;

  // What a box calls once it has closed through a button. The function is copied before it
  // runs: the shared prompt record is refilled when the function itself asks for the next
  // prompt, which would otherwise destroy the function while it runs.
  void callOk() const { run(okFun); }
  void callNo() const { run(noFun); }
  void callRecharge() const { run(rechargeFun); }

 protected:
  const FieldTableBase& fieldTable() const override;

 private:
  static void run(const std::function<void()>& fun) {
    if (!fun) return;
    std::function<void()> copy = fun;
    copy();
  }
};

}  // namespace dorvane
