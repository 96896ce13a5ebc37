#pragma once
// The login screen. Builds of the game's own accounts (channel codes 0, 1, 5) show the account
// form, prefilled from the remembered login; the other channels hide it and hand the login to
// their adapter (Baidu waits for a tap on the enter-game button). The form's checks stop at the
// first failure and show it in a prompt; a passing form starts the "login" request.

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

namespace dorvane {

class LoginPopuoView : public BaseMediator {
 public:
  static constexpr int kMaxChars = 16;
  static constexpr int kMinChars = 6;
  static constexpr const char* kRestrict = "0-9a-zA-Z";

  explicit LoginPopuoView(std::function<void()> closeFun = nullptr);

  void delPanel() override;

  // The first failed check of the form, or "" when it passes.
  static std::string checkForm(const std::string& name, const std::string& pwd);

  const TPanelPtr& panel() const { return panel_; }
  const TButtonPtr& enterButton() const { return enterBtn_; }
  const std::vector<std::string>& missingControls() const { return ui_.missingControls(); }

 private:
  void build();
  void bindControls();
  void setUpInputs();
  void listen();
  void openForChannel();
  void prefill();

  void submitLogin();
  void openRegistration();
  void channelLogin();
  // The channel adapter's report: a failed or cancelled login offers it again.
  void loginFun(bool ok);

  std::function<void()> closeFun_;
  EntryViewSupport ui_{"login"};
  TPanelPtr panel_;
  TInputTextPtr nameTxt_, pwdTxt_;
  TButtonPtr loginBtn_, registerBtn_, enterBtn_;
  bool nameFocused_ = false, pwdFocused_ = false;
  bool built_ = false, closed_ = false;
  std::vector<engine::Connection> conns_;
  engine::Connection added_;
};

}  // namespace dorvane
