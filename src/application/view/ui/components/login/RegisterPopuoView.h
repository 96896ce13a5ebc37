#pragma once
// The registration screen: name, password and password again, each showing a grey hint until its
// first focus, and two error lines (under the name, under the passwords). Leaving any input checks
// the whole form; the register button sends "reg" only for a valid form; the server's refusal ids
// come back to errorFun and fill the line each belongs to.
//
// A hint is not the input's text: an input never focused counts as empty, so the name hint (14
// characters) cannot pass the length check.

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

class RegisterPopuoView : public BaseMediator {
 public:
  explicit RegisterPopuoView(std::function<void()> closeFun = nullptr);

  void delPanel() override;

  // The two lines a check of the form leaves. `nameOk` false: the password line is left as it was.
  struct Check {
    bool nameOk = false;
    bool valid = false;
    std::string nameLine;
    std::string passwordLine;
  };
  static Check checkForm(const std::string& name, const std::string& pwd, const std::string& repwd);

  // The refusal of "reg": each id's error text goes to its line, in order.
  void errorFun(const std::vector<int>& ids);

  const TPanelPtr& panel() const { return panel_; }
  std::string nameLine() const;
  std::string passwordLine() const;
  const std::vector<std::string>& missingControls() const { return ui_.missingControls(); }

 private:
  struct Field {
    TInputTextPtr input;
    TTextPtr* errorLine = nullptr;
    bool password = false;
    engine::Connection firstFocus;
  };

  void build();
  void bindControls();
  void showHints();
  void listen();
  void firstFocus(Field& field);
  // Runs the checks and fills the lines; true for a valid form.
  bool validate();

  void submit();
  void backToLogin();

  std::function<void()> closeFun_;
  EntryViewSupport ui_{"register"};
  TPanelPtr panel_;
  TTextPtr nameError_, passwordError_;
  TButtonPtr registerBtn_, closeBtn_;
  Field name_, pwd_, repwd_;
  bool built_ = false, closed_ = false;
  std::vector<engine::Connection> conns_;
  engine::Connection added_;
};

}  // namespace dorvane
