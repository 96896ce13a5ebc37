/*
 * Carries a popup from reaching the stage to its closing. The first ADDED_TO_STAGE either requests
 * the texture group, whose completion leads to build(), or calls build() directly. Derived classes
 * lay out their content with showPanel and leave through popOutThen or leaveHost, and delPanel
 * takes everything down. The flags started_, closing_ and closed_ hold off repeated and late calls
 * along that path.
 */
#include "application/view/ui/components/PopupPanelView.h"

#include "application/GameConfig.h"
#include "application/utils/StaticFunctionClass.h"
#include "application/utils/effect/MaxOrMin.h"
#include "engine/anim/TweenEngine.h"
#include "engine/event/Event.h"

namespace dorvane {

template <class Base>
PopupPanelView<Base>::PopupPanelView(std::string name, std::weak_ptr<BaseMediator> host, std::optional<Payload> data,
                                     std::string screen, const char* group)
    : Base(std::move(name), std::move(host), std::move(data)), ui_(std::move(screen)) {
  if (group) this->loadIDArr = std::make_shared<GameAssetManager::TextureList>(GameAssetManager::TextureList{group});
  const bool withGroup = group != nullptr;
  added_ = this->addEventListener(engine::Event::ADDED_TO_STAGE, [this, withGroup](engine::Event& e) {
    if (e.target() != this || started_ || closed_) return;
    started_ = true;
    added_.disconnect();
    if (withGroup) this->loadTexture();
    else build();
  });
}

template <class Base>
void PopupPanelView<Base>::loadTextureComplete() {
  // Textures may arrive after the popup was closed, or be reported again once the panel stands;
  // neither may build.
  if (closed_ || panel_) return;
  build();
}

template <class Base>
float PopupPanelView<Base>::showPanel(const std::string& part, int fit, float shadeAlpha) {
  const auto& config = GameConfig::getInstance();
  const float fw = static_cast<float>(config.stageFullWidth), fh = static_cast<float>(config.stageFullHeight);
  shade_ = engine::Quad::create(fw, fh, 0x000000);
  shade_->setName("shade");
  shade_->setAlpha(shadeAlpha);
  this->addChild(shade_);
  panel_ = ui_.template needPart<TPanel>(part);
  // The shade is already up at this point and stays, so build() must check for the missing panel
  // before using it.
  if (!panel_) return 0;
  this->addChild(panel_);
  const float s = static_cast<float>(StaticFunctionClass::adaptive(*panel_, fit));
  // Centres the scaled size: on a stage 768 wide, a 600 wide panel at scale 0.5 covers 300 and
  // starts at x 234.
  panel_->setPosition((fw - panel_->wwidth * s) / 2, (fh - panel_->hheight * s) / 2);
  return s;
}

template <class Base>
void PopupPanelView<Base>::popOutThen(std::function<void()> then) {
  if (!panel_ || closing_ || closed_) return;
  // Never set back, so a second tap during the shrinking cannot queue another `then`.
  closing_ = true;
  std::weak_ptr<engine::DisplayObject> weak = this->shared_from_this();
  MaxOrMin::startMin(panel_, [weak, then = std::move(then)] {
    // Held for the call: `then` may close the popup and its host may drop it.
    auto self = std::static_pointer_cast<PopupPanelView>(weak.lock());
    // A popup closed while it was shrinking has already been cleared, so `then` is dropped.
    if (!self || self->closed_) return;
    if (then) then();
  });
}

template <class Base>
void PopupPanelView<Base>::leaveHost() {
  // Holds the popup until the method returns, since leaving the host may release the last other
  // pointer to it.
  auto self = std::static_pointer_cast<BaseMediator>(this->shared_from_this());
  if (auto host = this->parentView.lock(); host && host->baseSprite == self) {
    host->delSprite();
    return;
  }
  delPanel();
  this->removeFromParent(false);
}

template <class Base>
void PopupPanelView<Base>::delPanel() {
  if (closed_) return;
  // Set first, so that clearPanel or a removed child calling back in here finds the work already
  // taken.
  closed_ = true;
  added_.disconnect();
  conns_.clear();
  // Tweens are looked up by the panel's address, so they must be stopped while panel_ is still
  // set.
  if (panel_) engine::TweenEngine::getInstance().killTweensOf(panel_.get());
  clearPanel();
  this->removeChildren(0, -1, true);
  shade_.reset();
  panel_.reset();
  // A popup that never reached the stage asked for no textures and has none to give back.
  if (started_) giveTexturesBack();
}

// The template bodies are visible only here, so a further base class needs its own line here and a
// matching extern line in the header.
template class PopupPanelView<BaseMediator>;
template class PopupPanelView<FeatureSubView>;

}  // namespace dorvane
