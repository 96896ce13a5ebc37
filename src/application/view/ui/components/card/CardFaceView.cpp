/*
 * Carries a face through its life: `showElement()` builds the drawing and its `parts_`, the
 * particle and the tap are added on top of them, and `dropElement()` or `dispose()` takes
 * everything down again. `parts_` exists only while the drawing does, so `startParticle()` and
 * `listenForTap()` may be called only after `showElement()` returned true.
 */
#include "application/view/ui/components/card/CardFaceView.h"

#include "application/view/ui/components/card/CardFaceParts.h"
#include "engine/particles/ParticleSystem.h"

namespace dorvane {

CardFaceView::CardFaceView(const HostPtr& parent) : parentPanel(parent) {}

CardFaceView::~CardFaceView() = default;

bool CardFaceView::showElement(const std::string& element) {
  auto host = parentPanel.lock();
  if (!host) return false;
  cardImg_Panel = CardFaceParts::buildElement(element);
  if (!cardImg_Panel) return false;
  parts_ = std::make_unique<CardFaceParts>(cardImg_Panel);
  // shared_from_this() needs a shared owner, so this can't run from a constructor.
  host->addChild(shared_from_this());
  addChild(cardImg_Panel);
  CardFaceParts::stretchTo(*cardImg_Panel, *host);
  return true;
}

void CardFaceView::moveToHost(const HostPtr& host) {
  parentPanel = host;
  // A null host is remembered, but the face stays where it is.
  if (!host) return;
  host->addChild(shared_from_this());
  if (cardImg_Panel) CardFaceParts::stretchTo(*cardImg_Panel, *host);
}

void CardFaceView::dropElement() {
  // The particle is a child of the element, so it is ended before the element is disposed.
  CardFaceParts::stopParticle(particle_);
  delPanel();
}

void CardFaceView::startParticle() { particle_ = parts_->startParticle(); }

void CardFaceView::listenForTap(std::function<void()> onTap) {
  // The connection is the face's own, so the face outlives every call.
  tap_ = parts_->listenForTap(std::move(onTap));
}

void CardFaceView::delPanel() {
  tap_.disconnect();
  if (!cardImg_Panel) return;
  // The panel may stand elsewhere (the battle moves it onto its table).
  cardImg_Panel->removeFromParent(false);
  cardImg_Panel->dispose();
  cardImg_Panel.reset();
  parts_.reset();
}

void CardFaceView::dispose() {
  dropElement();
  removeChildren(0, -1, true);
  engine::Sprite::dispose();
}

}  // namespace dorvane
