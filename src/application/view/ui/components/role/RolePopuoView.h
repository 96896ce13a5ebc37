#pragma once
// Role creation: gender buttons (the chosen one in colour, the other grey), a name input holding a
// random name of the gender from the name library, a redraw button, a message line and the return
// button to the server list. The enter button checks the name and sends "creatUser"; a refusal's
// error texts come back into the message line.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "application/view/BaseMediator.h"
#include "application/view/ui/components/login/EntryViewSupport.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/TInputText.h"
#include "system/utils/tcontrol/TPanel.h"
#include "system/utils/tcontrol/TText.h"

namespace dorvane {

class RolePopuoView : public BaseMediator {
 public:
  static constexpr int kMaxNameChars = 14;
  static constexpr int kMinNameChars = 3;
  static constexpr const char* kHint = "手动点击输入角色名";
  // Draws a name at most this many times to find one that differs from the shown name.
  static constexpr int kRedrawTries = 20;

  explicit RolePopuoView(std::function<void()> closeFun = nullptr);

  void delPanel() override;

  // The failed check of a role name, or "" when it passes.
  static std::string checkName(const std::string& name);
  // The refusal of "creatUser": each id's error text in turn; the last one stays.
  void errorFun(const std::vector<int>& ids);

  int gender() const { return gender_; }
  std::string message() const;
  const TInputTextPtr& nameInput() const { return nameTxt_; }
  const TPanelPtr& panel() const { return panel_; }
  const TButtonPtr& returnButton() const { return returnBtn_; }
  const std::vector<std::string>& missingControls() const { return ui_.missingControls(); }

 private:
  void build();
  void bindControls();
  void placeReturnButton();
  void listen();
  // Colours the chosen gender's button, greys the other and proposes a name of that gender.
  void drawName();

  void chooseGender(int gender);
  void createRole();
  void backToServerList();
  void setMessage(const std::string& text);

  std::function<void()> closeFun_;
  EntryViewSupport ui_{"role"};
  TPanelPtr panel_;
  TInputTextPtr nameTxt_;
  TTextPtr message_;
  TButtonPtr manBtn_, womanBtn_, randomBtn_, enterBtn_, returnBtn_;
  int gender_ = 0;
  bool built_ = false, closed_ = false;
  std::vector<engine::Connection> conns_;
  engine::Connection added_;
};

}  // namespace dorvane
