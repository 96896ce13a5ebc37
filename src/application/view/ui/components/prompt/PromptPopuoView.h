#pragma once
// What the four message boxes share: the panel built from the layout when the box is added, the
// pop-in, the buttons that close the box and then run their function, and the one-time close.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "application/vo/object/PromptObject.h"
#include "engine/display/Sprite.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/TPanel.h"

namespace dorvane {

class PromptPopuoView : public engine::Sprite {
 public:
  using DelFun = std::function<void()>;

  PromptPopuoView(std::shared_ptr<PromptObject> request, DelFun delFun, std::string panelName);
  ~PromptPopuoView() override;

  // Closes the box once; the buttons call it before their function.
  void delPanel();
  const TPanelPtr& panel() const { return panel_; }
  bool closed() const { return closed_; }
  // The button of that name when it is shown.
  TButtonPtr shownButton(const std::string& name) const;

 protected:
  // Sets the message and the buttons; the panel exists.
  virtual void fillPanel() = 0;
  // Kinds 1 to 3 may be placed by the request.
  virtual bool placedByRequest() const { return true; }
  // Connects the button to close the box and then run fun.
  TButtonPtr bindButton(const std::string& name, std::function<void()> fun);
  // Shows the buttons the request's set names; centred, or two about the centre line.
  void applyButtonSet(bool withRecharge);

  std::shared_ptr<PromptObject> request_;
  TPanelPtr panel_;

 private:
  void buildPanel();

  DelFun delFun_;
  std::string panelName_;
  bool closed_ = false;
  std::vector<engine::Connection> taps_;
  engine::Connection added_;
};

}  // namespace dorvane
