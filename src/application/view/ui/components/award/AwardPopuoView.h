#pragma once
// What the four award popups share: a black mask over the screen, the panel sliding in from the
// right, a wait for a tap anywhere on the view, the slide-out to the left and the one-time end,
// which runs the award's completion for the kinds that have one.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "application/vo/object/AwardObject.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/TPanel.h"

namespace dorvane {

class AwardPopuoView : public engine::Sprite {
 public:
  using DelFun = std::function<void()>;

  // The host's close function is kept and never called: the host replaces the view itself.
  AwardPopuoView(std::shared_ptr<AwardObject> award, DelFun delFun, std::string panelName, float maskAlpha);
  ~AwardPopuoView() override;

  // Ends the view once, while its panel is held: the listeners go, the mask and panel are
  // removed and disposed, and the award's completion runs for the kinds that have one.
  void delPanel();

  const TPanelPtr& panel() const { return panel_; }
  const std::shared_ptr<engine::Quad>& mask() const { return mask_; }
  const std::shared_ptr<AwardObject>& award() const { return award_; }
  bool waitingForTap() const { return listening_; }
  bool slidingOut() const { return slidingOut_; }
  bool ended() const { return ended_; }

 protected:
  // Fills the panel's texts; false ends the view at once, before any slide.
  virtual bool fillPanel() = 0;
  // Where the slide-in stops: centred unless a kind says otherwise.
  virtual float targetX() const;
  virtual bool runsCompletion() const { return true; }

  std::shared_ptr<AwardObject> award_;
  TPanelPtr panel_;
  float panelWidth_ = 0;

 private:
  void show();
  void listenForTaps();
  void slideOut();

  DelFun delFun_;
  std::string panelName_;
  float maskAlpha_;
  std::shared_ptr<engine::Quad> mask_;
  bool listening_ = false;
  bool slidingOut_ = false;
  bool ended_ = false;
  engine::Connection added_;
  engine::Connection tap_;
};

}  // namespace dorvane
