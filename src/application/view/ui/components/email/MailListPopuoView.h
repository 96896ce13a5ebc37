#pragma once
// The mail list: every mail loaded since login, newest first, with its date, subject and new
// mark. Opening it clears the hall's mail mark and asks for page 1 again; pulling the list 50
// points past its end asks for the next page while one is left, and pulling it 50 points past
// its top starts the paging again from page 1. The button below leads to the mail to the staff.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "application/view/ui/components/FeatureSubView.h"
#include "application/view/ui/components/login/EntryViewSupport.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/TList.h"
#include "system/utils/tcontrol/TPanel.h"

namespace dorvane {

class MailListPopuoView : public FeatureSubView {
 public:
  static constexpr float kRowGap = 118;
  static constexpr float kPullDistance = 50;
  // Where a new page begins: ten mails of 112 points a page.
  static constexpr float kPageHeight = 1120;

  // args: "close", the scene's close function.
  MailListPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args);

  void delPanel() override;
  void initCommon() override {}
  void initLevel() override {}
  // The scene's close function.
  void close() override;
  std::string shortName() const override { return "MailListPopuoView"; }

  // Rebuilds the list from the proxy at the remembered position (the completion of the list
  // requests and the rows' refresh).
  void renovateNotice();
  // A move over the list at this scroll position: pages on a pull past either end.
  void pullTo(float position);

  const TListPtr& list() const { return list_; }
  float rememberedPosition() const { return position_; }
  const std::vector<std::string>& missingControls() const { return ui_.missingControls(); }

 private:
  void build();
  void bindControls();
  void fillList();
  void requestPage(int page, bool paging);
  void onListTouch(engine::Event& e);

  std::function<void()> delFun_;
  EntryViewSupport ui_{"mailList"};
  TPanelPtr panel_;
  TListPtr list_;
  TButtonPtr infobarBtn_;
  engine::DisplayObjectPtr bg_, listBg_;
  float position_ = 0;
  bool built_ = false, closed_ = false;
  std::vector<engine::Connection> conns_;
  engine::Connection added_;
};

}  // namespace dorvane
