#include "application/view/fight/PVE/components/FightHandFaces.h"

#include "application/utils/effect/GrayScaleFilter.h"
#include "engine/anim/TweenEngine.h"
#include "engine/display/PictureWork.h"
#include "engine/runtime/Application.h"

namespace dorvane {

FightHandFaces::~FightHandFaces() { dispose(); }

FightHandFaces::Pair FightHandFaces::build(const CardPtr& card, const TPanelPtr& host) {
  Pair pair{CardImgView::create(host, card, kScenes), CardImgView::create(host, card, kScenes)};
  // Built in the host to take its size; the box puts them where they go.
  pair.face->removeFromParent(false);
  pair.gray->removeFromParent(false);
  return pair;
}

void FightHandFaces::prepare(const std::vector<CardPtr>& cards, const TPanelPtr& host) {
  if (!host) return;
  auto* app = engine::Application::current();
  for (const auto& card : cards) {
    if (!card || card->fCardIndex <= 0 || kept_.count(card->fCardIndex)) continue;
    auto& kept = kept_[card->fCardIndex] = Kept{build(card, host)};
    // Their pictures decoded ahead (the faces show at the deal), the grey copy's from the same
    // decoding.
    if (app) engine::PictureWork::getInstance().decodeShown(*kept.pair.face, app->renderer());
    GrayScaleFilter::prepareGrey(*kept.pair.gray);
  }
}

void FightHandFaces::reset(CardImgView& face, const CardPtr& card) {
  // What the battle did to the face last time it was out: moved, faded, pulsed, marked.
  auto& tweens = engine::TweenEngine::getInstance();
  // Tweens go first, as one still running would overwrite the values set below.
  tweens.killTweensOf(&face);
  face.setPosition(0, 0);
  face.setScale(1);
  face.setAlpha(1);
  face.setVisible(true);
  face.setFilter(nullptr);
  if (face.cardImg_Panel) {
    tweens.killTweensOf(face.cardImg_Panel.get());
    face.cardImg_Panel->setFilter(nullptr);
  }
  face.isPlayed = false;
  face.showCard(card);
}

FightHandFaces::Pair FightHandFaces::take(const CardPtr& card, const TPanelPtr& host) {
  if (!card || !host) return {};
  auto it = kept_.find(card->fCardIndex);
  if (card->fCardIndex <= 0 || it == kept_.end()) {
    if (card->fCardIndex > 0) {
      it = kept_.emplace(card->fCardIndex, Kept{build(card, host)}).first;
    } else {
      return build(card, host);
    }
  }
  Kept& kept = it->second;
  // A pair still out (a box that kept its card) is not handed out twice.
  if (kept.faceOut || kept.grayOut) return build(card, host);
  for (const auto& face : {kept.pair.face, kept.pair.gray}) {
    face->removeFromParent(false);
    face->parentPanel = host;
    reset(*face, card);
  }
  kept.faceOut = kept.grayOut = true;
  return kept.pair;
}

void FightHandFaces::giveBack(const CardImgViewPtr& face) {
  if (!face) return;
  // The search compares pointers, not card ids, since a spare pair may show the same card as a
  // kept one.
  for (auto& [id, kept] : kept_) {
    bool* out = face == kept.pair.face ? &kept.faceOut : face == kept.pair.gray ? &kept.grayOut : nullptr;
    if (!out) continue;
    engine::TweenEngine::getInstance().killTweensOf(face.get());
    face->removeFromParent(false);
    *out = false;
    return;
  }
  face->removeFromParent(true);
}

// Faces still out are disposed too, because the map holds them either way. With the map cleared, a
// second call, such as the destructor's, finds nothing to do.
void FightHandFaces::dispose() {
  for (auto& [id, kept] : kept_) {
    for (const auto& face : {kept.pair.face, kept.pair.gray}) {
      if (!face) continue;
      engine::TweenEngine::getInstance().killTweensOf(face.get());
      face->removeFromParent(false);
      face->dispose();
    }
  }
  kept_.clear();
}

std::size_t FightHandFaces::outCount() const {
  std::size_t n = 0;
  for (const auto& [id, kept] : kept_) n += (kept.faceOut ? 1 : 0) + (kept.grayOut ? 1 : 0);
  return n;
}

}  // namespace dorvane
