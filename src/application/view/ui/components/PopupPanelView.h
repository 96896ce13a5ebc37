#pragma once
// What the popups and panel views share: the texture group asked for once the view reaches the
// stage (or, without a group, the build at once), for a popup the shade over the whole screen
// with the layout panel fitted and centred on it and the shrinking close, and a closing that acts
// once and takes the view's listeners, tweens and textures with it.
//
// Built on BaseMediator for the popup layer's popups and on FeatureSubView for the ones a
// feature scene shows.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "application/view/BaseMediator.h"
#include "application/view/ui/components/FeatureSubView.h"
#include "application/view/ui/components/login/EntryViewSupport.h"
#include "engine/display/Quad.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/TPanel.h"

namespace dorvane {

template <class Base>
class PopupPanelView : public Base {
 public:
  static constexpr float kShadeAlpha = 0.6f;

  void loadTextureComplete() override;
  // Acts once: the popup's own clearing, then its children, tweens, listeners and texture group.
  void delPanel() override;

  const TPanelPtr& panel() const { return panel_; }
  bool closed() const { return closed_; }
  const std::vector<std::string>& missingControls() const { return ui_.missingControls(); }

 protected:
  // `screen` names the popup in missing-control reports; without `group` it builds as soon as it
  // is on the stage.
  PopupPanelView(std::string name, std::weak_ptr<BaseMediator> host, std::optional<Payload> data,
                 std::string screen, const char* group);

  // Builds the content; runs once, when the textures are there.
  virtual void build() = 0;
  // What the popup clears of its own at closing, before its children go.
  virtual void clearPanel() {}
  // Gives the texture group back at closing (only a popup that asked for it).
  virtual void giveTexturesBack() { this->removeUiTexture(); }

  // Lays the shade and the layout part on it, fitted by `fit` and centred on the full screen;
  // the panel's scale, or 0 with panel_ null when the layout lacks the part.
  float showPanel(const std::string& part, int fit, float shadeAlpha = kShadeAlpha);
  // Shrinks the panel away, then runs `then` unless the popup was closed meanwhile. Nothing
  // happens without a panel, while closing or once closed.
  void popOutThen(std::function<void()> then);
  // Closes and leaves the host's layer: a host that shows this popup drops it itself, so that
  // nothing stays in its layer.
  void leaveHost();

  EntryViewSupport ui_;
  std::shared_ptr<engine::Quad> shade_;
  TPanelPtr panel_;
  bool started_ = false, closing_ = false, closed_ = false;
  std::vector<engine::Connection> conns_;
  engine::Connection added_;
};

extern template class PopupPanelView<BaseMediator>;
extern template class PopupPanelView<FeatureSubView>;

}  // namespace dorvane
