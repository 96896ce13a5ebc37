#pragma once
// The mail to the game's staff: a title of at most 15 characters and a body of at most 300. An
// empty title, then an empty body, is refused with a prompt. The form and what was typed stay
// until the send succeeds (the mail scene then shows the list), so a refused send loses nothing.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "application/view/ui/components/FeatureSubView.h"
#include "application/view/ui/components/login/EntryViewSupport.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/TInputText.h"
#include "system/utils/tcontrol/TPanel.h"

namespace dorvane {

class SendMailPopuoView : public FeatureSubView {
 public:
  static constexpr int kTitleChars = 15;
  static constexpr int kBodyChars = 300;
  static constexpr const char* kNoTitleText = "邮件标题不能为空";
  static constexpr const char* kNoBodyText = "邮件内容不能为空";

  // args: "close", the scene's close function.
  SendMailPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args);

  void delPanel() override;
  void initCommon() override {}
  void initLevel() override {}
  // The scene's close function.
  void close() override;
  std::string shortName() const override { return "SendMailPopuoView"; }

  void sendMail();
  void returnToList();

  const TInputTextPtr& titleInput() const { return titleTxt_; }
  const TInputTextPtr& bodyInput() const { return msgTxt_; }
  const std::vector<std::string>& missingControls() const { return ui_.missingControls(); }

 private:
  void build();

  std::function<void()> delFun_;
  EntryViewSupport ui_{"sendMail"};
  TPanelPtr panel_;
  TInputTextPtr titleTxt_, msgTxt_;
  TButtonPtr returnBtn_, sendBtn_;
  engine::DisplayObjectPtr bg_, listBg_;
  bool built_ = false, closed_ = false;
  std::vector<engine::Connection> conns_;
  engine::Connection added_;
};

}  // namespace dorvane
