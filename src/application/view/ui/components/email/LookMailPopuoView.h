#pragma once
// The mail being read, over the list: sender ("系统" when none), subject, send time and body.
// Opening it marks the mail read. Delete takes a server mail away once the server confirms, and a
// system mail at once and only in the local cache; either then refreshes the list and closes.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "application/view/ui/components/FeatureSubView.h"
#include "application/view/ui/components/login/EntryViewSupport.h"
#include "application/vo/object/MailObject.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/TPanel.h"
#include "system/utils/tcontrol/TText.h"

namespace dorvane {

class LookMailPopuoView : public FeatureSubView {
 public:
  // args: "mail", the mail shown; "changeFun", the list's refresh; "close", called once the
  // popup has closed itself.
  LookMailPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args);

  // Closes at once; safe to call twice.
  void delPanel() override;
  void initCommon() override {}
  void initLevel() override {}
  void close() override { closeMail(); }
  std::string shortName() const override { return "LookMailPopuoView"; }

  void deleteMail();
  void closeMail();

  const std::shared_ptr<MailObject>& mail() const { return mail_; }
  std::string shownText(const std::string& control) const;
  bool closed() const { return closed_; }
  const std::vector<std::string>& missingControls() const { return ui_.missingControls(); }

 private:
  void build();
  void popOut();

  std::shared_ptr<MailObject> mail_;
  std::function<void()> changeFun_, delFun_;
  EntryViewSupport ui_{"lookMail"};
  TPanelPtr panel_;
  TButtonPtr closeBtn_, deleteBtn_;
  TTextPtr nameTxt_, titleTxt_, timeTxt_, msgTxt_;
  bool built_ = false, closed_ = false, leaving_ = false;
  std::vector<engine::Connection> conns_;
  engine::Connection added_;
};

}  // namespace dorvane
