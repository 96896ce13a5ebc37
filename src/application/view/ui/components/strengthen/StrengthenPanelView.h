#pragma once
// What the hero, equipment and break-through screens share: the top bar with the player's name,
// silver and ingots (redrawn with the player record while the screen is open), the panel under
// it, the VIP share, the return button, the pulsing texts and the scene's return and close.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "application/view/ui/components/PopupPanelView.h"
#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/TImage.h"
#include "system/utils/tcontrol/TPanel.h"
#include "system/utils/tcontrol/TText.h"

namespace dorvane {

class StrengthenPanelView : public PopupPanelView<FeatureSubView> {
 public:
  // The top bar's figures, then the screen's own.
  void userInfo();
  void goBack();

  void initCommon() override {}
  void initLevel() override {}
  void close() override;

  int vipNum() const { return vipNum_; }
  std::string text(const char* name) const;
  bool shown(const char* name) const;

 protected:
  // args: "returnFun", "close".
  StrengthenPanelView(const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args,
                      std::string screen);

  // Lays the panel and the top bar over it, each fitted; false when the layout lacks either.
  bool showParts(const char* top, const char* panel);
  // The top bar's texts, the VIP share and the return button.
  void bindShared();
  // Puts userInfo() in the player record's redraw slot until the screen closes.
  void holdPlayer();
  void showVip();
  // Starts or stops a text's pulse; a stopped text is opaque again.
  void pulse(const TTextPtr& t, bool on);
  // The screen's own figures of the player record.
  virtual void showOwnInfo() {}
  void clearPanel() override;

  std::function<void()> returnFun_, closeFun_;
  int vipNum_ = 100;
  TPanelPtr top_, vipPanel_;
  TTextPtr name_, silver_, ingots_;
  TImagePtr grey_;
  TButtonPtr return_;
  std::vector<TTextPtr> pulsing_;
};

}  // namespace dorvane
