/*
 * Runs one box of the battle hand: it deals a card in from the pile, answers taps and flies the
 * card back. A card has two views here, a face that can leave the box and a grey copy that stays
 * under it. initHandCard fills the box, arrive opens it to taps, and delHandCard releases both
 * views before the next deal. Flights use the box's coordinates, except those of the card back,
 * which use its own parent's. Tween and tap callbacks hold the box weakly, so the box must be
 * owned by a shared_ptr.
 */
#include "application/view/fight/PVE/components/FightHandCardContainer.h"

#include "application/event/GameSignals.h"
#include "application/model/MCTextureProxy.h"
#include "application/model/TutorialProxy.h"
#include "application/utils/effect/GrayScaleFilter.h"
#include "engine/anim/Juggler.h"
#include "engine/anim/TweenEngine.h"
#include "engine/display/DisplayTweens.h"
#include "engine/display/TouchEvent.h"
#include "system/utils/tcontrol/UIMediator.h"

namespace dorvane {

namespace tw = engine::tweens;

namespace {

constexpr int kBattleTutorial = 2;
constexpr float kRingScale = 2;

bool battleTutorialRuns() { return TutorialProxy::getInstance().isRunning(kBattleTutorial); }

// The listener lives on the face itself, so it captures a raw pointer; a shared one would make the
// face own itself. A null face gives an empty connection.
engine::Connection listenForTap(const CardImgViewPtr& face, std::function<void()> onTap) {
  if (!face) return {};
  engine::DisplayObject* target = face.get();
  return face->addEventListener(engine::Event::TOUCH, [target, onTap = std::move(onTap)](engine::Event& e) {
    const auto* touch = static_cast<engine::TouchEvent&>(e).getTouch(target, engine::TouchPhase::Ended);
    // A touch that slid off the card before it ended is no tap.
    if (touch && target->hitTest(touch->getLocation(*target))) onTap();
  });
}

// With `opaque` the object also fades to full alpha on the way.
void moveTo(const engine::DisplayObjectPtr& object, double delay, engine::Point to, std::function<void()> done,
            bool opaque = false) {
  engine::TweenOptions options;
  options.delay = delay;
  options.onComplete = std::move(done);
  engine::TweenValues values = tw::values(tw::to(tw::x(object), to.x), tw::to(tw::y(object), to.y));
  if (opaque) values.push_back(tw::to(tw::alpha(object), 1));
  engine::TweenEngine::getInstance().to(object.get(), FightHandCardContainer::kFlight, std::move(values), std::move(options));
}

}  // namespace

FightHandCardContainer::FightHandCardContainer(std::weak_ptr<engine::Sprite> scene, TPanelPtr panel, int index,
                                               TImagePtr cardBack)
    : cardTPanel(std::move(panel)), boxIndex(index), scene_(std::move(scene)), cardBack_(std::move(cardBack)) {
  // The pile's place is converted once, so a later move of the box is not followed. Without a
  // panel or a scene hasPile_ stays false, and cards then appear or leave without a flight.
  if (cardTPanel && !scene_.expired()) {
    pile_ = sceneToBox({kPileX, kPileY});
    hasPile_ = true;
  }
}

FightHandCardContainer::~FightHandCardContainer() { dispose(); }

// Goes through global coordinates: with the scene at the origin and an unscaled box at (100, 500),
// scene point (300, 700) becomes (200, 200). If the scene or the panel is gone, the point comes
// back unchanged.
engine::Point FightHandCardContainer::sceneToBox(engine::Point p) const {
  auto scene = scene_.lock();
  if (!scene || !cardTPanel) return p;
  return cardTPanel->globalToLocal(scene->localToGlobal(p));
}

engine::Point FightHandCardContainer::boxToBackParent(engine::Point p) const {
  auto parent = cardBack_ ? cardBack_->parent() : nullptr;
  if (!parent || !cardTPanel) return p;
  return parent->globalToLocal(cardTPanel->localToGlobal(p));
}

// `card` is taken by value, so it survives the delHandCard below even when the caller passes this
// box's own cardInfo. With no card or no panel the completion still runs, so a waiting deal goes
// on.
void FightHandCardContainer::initHandCard(CardPtr card, int index, int count, std::function<void()> completion) {
  delHandCard();
  cardInfo = std::move(card);
  if (!cardInfo || !cardTPanel) {
    if (completion) completion();
    return;
  }
  FightHandFaces::Pair kept;
  // Kept views are used again when there are some; a missing one is created.
  if (auto faces = faces_.lock()) kept = faces->take(cardInfo, cardTPanel);
  if (kept.gray) kept.gray->moveToHost(cardTPanel);
  grayCardView = kept.gray ? kept.gray : CardImgView::create(cardTPanel, cardInfo, FightHandFaces::kScenes);
  GrayScaleFilter::getInstance().setfiltersFun(*grayCardView);
  grayCardView->isPlayed = false;
  // Hidden until arrive, or the grey copy would lie in the box before the face gets there.
  grayCardView->setVisible(false);
  listenGray();

  // The ring is made once and kept out of the box between deals.
  if (!ring) {
    if (auto frames = MCTextureProxy::getInstance().getTexture("xuanpaiguangquan", "cardBasisEffect"); !frames.empty()) {
      ring = engine::MovieClip::create(frames, kRingFps);
      ring->setName("xuanpaiguangquan");
      ring->setLoop(true);
      ring->setScale(kRingScale);
      ring->setTouchable(false);
      // Centred in the box: a box 200 wide and a ring 120 wide give x 40.
      ring->setX((cardTPanel->wwidth - ring->width()) / 2);
      ring->setY((cardTPanel->hheight - ring->height()) / 2);
    }
  }
  if (ring) {
    ring->setVisible(false);
    // Added after the grey copy and before the face, which puts the ring between the two.
    cardTPanel->addChild(ring);
  }

  if (kept.face) kept.face->moveToHost(cardTPanel);
  handCardView = kept.face ? kept.face : CardImgView::create(cardTPanel, cardInfo, FightHandFaces::kScenes);
  handCardView->isPlayed = false;
  isPlayed = false;

  // A call without a completion is a deal without a flight: the box opens at once.
  if (!hasPile_ || !completion) {
    arrive(completion);
    return;
  }
  // Card 0 starts on the pile and waits kFirstDelay; card 2 starts 2 * kFan further along y and
  // waits two more kDelayStep.
  const engine::Point start{pile_.x, pile_.y + kFan * static_cast<float>(index)};
  const double delay = kFirstDelay + kDelayStep * index;
  handCardView->setPosition(start.x, start.y);
  std::weak_ptr<FightHandCardContainer> weak = weak_from_this();
  auto arrived = [weak, completion] {
    if (auto self = weak.lock()) self->arrive(completion);
  };
  if (index != count - 1 || !cardBack_) {
    moveTo(handCardView, delay, {0, 0}, arrived, true);
    return;
  }
  // The last card comes through the card back: the back drops to the bottom edge, the card rises
  // from there into the box.
  handCardView->setVisible(false);
  // The back has a parent of its own, so the start point is converted before it is used there.
  const engine::Point back = boxToBackParent(start);
  cardBack_->setPosition(back.x, back.y);
  cardBack_->setVisible(true);
  movesBack_ = true;
  const float bottomInBackParent = [&] {
    auto scene = scene_.lock();
    auto parent = cardBack_->parent();
    if (!scene || !parent) return kBottom;
    return parent->globalToLocal(scene->localToGlobal({0, kBottom})).y;
  }();
  moveTo(cardBack_, delay, {back.x, bottomInBackParent}, [weak, arrived] {
    auto self = weak.lock();
    if (!self || !self->handCardView) return;
    self->movesBack_ = false;
    // The face takes over where the back stopped: x is read from the back and converted to the
    // box, y is the bottom edge in box coordinates.
    const auto backParent = self->cardBack_->parent();
    engine::Point from{self->cardBack_->x(), self->cardBack_->y()};
    if (backParent && self->cardTPanel) from = self->cardTPanel->globalToLocal(backParent->localToGlobal(from));
    from.y = self->sceneToBox({0, kBottom}).y;
    self->handCardView->setPosition(from.x, from.y);
    self->handCardView->setVisible(true);
    moveTo(self->handCardView, 0, {0, 0}, arrived, true);
  });
}

// The end of every deal, flown or not. The face gets its tap listener only here, so it cannot be
// tapped in flight.
void FightHandCardContainer::arrive(const std::function<void()>& completion) {
  if (grayCardView) grayCardView->setVisible(true);
  listenFace();
  if (completion) completion();
}

void FightHandCardContainer::listenFace() {
  std::weak_ptr<FightHandCardContainer> weak = weak_from_this();
  faceTap_ = listenForTap(handCardView, [weak] {
    if (auto self = weak.lock()) self->tapFace();
  });
}

void FightHandCardContainer::listenGray() {
  std::weak_ptr<FightHandCardContainer> weak = weak_from_this();
  grayTap_ = listenForTap(grayCardView, [weak] {
    if (auto self = weak.lock()) self->tapGray();
  });
}

// A face already played opens its detail. Otherwise the box moves nothing itself: it sends
// OUT_HAND_CARD with the card's index and a callback by which the receiver can open the detail
// instead.
void FightHandCardContainer::tapFace() {
  if (!handCardView || !cardInfo) return;
  if (handCardView->isPlayed) {
    openDetail();
    return;
  }
  std::weak_ptr<FightHandCardContainer> weak = weak_from_this();
  dispatchEventWith(OUT_HAND_CARD, false, CardTap{cardInfo->fCardIndex, [weak] {
                                                    if (auto self = weak.lock()) self->openDetail();
                                                  }});
}

// The grey copy answers only while its face is played, and then asks for the card's return.
void FightHandCardContainer::tapGray() {
  if (!handCardView || !cardInfo || !handCardView->isPlayed) return;
  // During the battle tutorial a card on the table stays there.
  if (battleTutorialRuns()) return;
  std::weak_ptr<FightHandCardContainer> weak = weak_from_this();
  dispatchEventWith(RETURN_HAND_CARD, false, CardTap{cardInfo->fCardIndex, [weak] {
                                                       if (auto self = weak.lock()) self->openDetail();
                                                     }});
}

void FightHandCardContainer::openDetail() {
  if (!cardInfo || battleTutorialRuns()) return;
  GameSignals::popupViewSignal.dispatch(Payload::named("popup_card_info_view")
                                            .withAny("data", Payload()
                                                                 .withAny("data", cardInfo)
                                                                 .with("scenes", 0)
                                                                 .with("isPlus", true)));
}

// The card back was handed in from outside, so its tween is killed only when this box started it,
// which movesBack_ records.
void FightHandCardContainer::cancelMotion() {
  auto& tweens = engine::TweenEngine::getInstance();
  if (handCardView) tweens.killTweensOf(handCardView.get());
  if (grayCardView) tweens.killTweensOf(grayCardView.get());
  if (movesBack_ && cardBack_) tweens.killTweensOf(cardBack_.get());
  movesBack_ = false;
}

// The grey filter comes off first, since the view may be used again as a normal face.
void FightHandCardContainer::dropGray() {
  grayTap_.disconnect();
  if (!grayCardView) return;
  GrayScaleFilter::getInstance().delfiltersFun(*grayCardView);
  giveBack(grayCardView);
}

// Takes the member by reference and clears it, so the box keeps no pointer to a view it has handed
// on. Without a keeper the view is removed for good.
void FightHandCardContainer::giveBack(CardImgViewPtr& face) {
  if (auto faces = faces_.lock()) faces->giveBack(face);
  else face->removeFromParent(true);
  face.reset();
}

// Motion stops first: a view handed back with a running tween would still be moved after another
// box took it. The ring leaves the panel but is not disposed, so the next deal can use it.
void FightHandCardContainer::delHandCard() {
  cancelMotion();
  dropGray();
  faceTap_.disconnect();
  if (handCardView) giveBack(handCardView);
  cardInfo.reset();
  isPlayed = false;
  if (ring) {
    ring->setVisible(false);
    ring->stop();
    engine::Juggler::getInstance().remove(ring.get());
    ring->removeFromParent(false);
  }
}

void FightHandCardContainer::showPlayedMC() {
  if (!ring) return;
  ring->setVisible(true);
  ring->play();
  // The check keeps the ring from being registered twice when this is called again.
  if (!engine::Juggler::getInstance().contains(ring.get())) engine::Juggler::getInstance().add(ring);
}

void FightHandCardContainer::hidePlayedMC() {
  if (!ring) return;
  ring->setVisible(false);
  ring->stop();
  engine::Juggler::getInstance().remove(ring.get());
}

void FightHandCardContainer::returnHandCard() {
  if (!handCardView || !cardTPanel) return;
  // Brings the box to the front of its siblings, so the returning face passes over the other
  // boxes.
  if (auto parent = cardTPanel->parent()) parent->setChildIndex(cardTPanel.get(), parent->numChildren() - 1);
  // Read and converted before addChild changes the parent. With an unscaled box at (300, 500) in
  // the table's coordinates, a face at (320, 200) starts from (20, -300) and glides to (0, 0).
  engine::Point from{handCardView->x(), handCardView->y()};
  if (auto table = handCardView->parent(); table && table != cardTPanel.get())
    from = cardTPanel->globalToLocal(table->localToGlobal(from));
  // The face goes back above its grey copy.
  cardTPanel->addChild(handCardView);
  handCardView->setPosition(from.x, from.y);
  moveTo(handCardView, 0, {0, 0}, nullptr);
  hidePlayedMC();
}

// The cards fly to the pile one after another, kDelayStep apart. Only the last one, index 4 of 5,
// carries the completion: its face goes on to the bottom edge, then the card back rises from there
// to the pile.
void FightHandCardContainer::handCardReturnCardPile(int index, int count, std::function<void()> completion) {
  const bool last = index == count - 1;
  if (isPlayed || !handCardView || !hasPile_) {
    // Nothing flies; the round still gets its end after the last card.
    if (last && completion) completion();
    return;
  }
  // The grey copy goes at once, so it does not stay in the box, and the face takes no more taps.
  dropGray();
  faceTap_.disconnect();
  const engine::Point pile{pile_.x, pile_.y + kFan * static_cast<float>(index)};
  std::weak_ptr<FightHandCardContainer> weak = weak_from_this();
  std::function<void()> atPile;
  // For the other cards atPile stays empty, and their flight ends on the pile.
  if (last) {
    atPile = [weak, pile, completion] {
      auto self = weak.lock();
      if (!self || !self->handCardView) return;
      const engine::Point bottom{pile.x, self->sceneToBox({0, kBottom}).y};
      moveTo(self->handCardView, 0, bottom, [weak, pile, bottom, completion] {
        auto self = weak.lock();
        if (!self || !self->handCardView) return;
        self->handCardView->setVisible(false);
        if (!self->cardBack_) {
          if (completion) completion();
          return;
        }
        // Both ends are converted to the back's parent; the back keeps from.x and moves only along
        // y.
        const engine::Point from = self->boxToBackParent(bottom);
        const engine::Point to = self->boxToBackParent(pile);
        self->cardBack_->setPosition(from.x, from.y);
        self->cardBack_->setVisible(true);
        self->movesBack_ = true;
        moveTo(self->cardBack_, 0, {from.x, to.y}, [weak, completion] {
          // On this last leg the completion runs even if the box is gone.
          if (auto self = weak.lock()) self->movesBack_ = false;
          if (completion) completion();
        });
      });
    };
  }
  moveTo(handCardView, kDelayStep * index, pile, atPile);
}

// Clears an earlier lock first, so repeated calls do not stack panels. Box 0 shows the lv10
// picture, box 4 the lv15 one, and the others neither.
void FightHandCardContainer::lockHandCard() {
  delLockMC();
  if (!cardTPanel) return;
  lockPanel = UIMediator::getInstance().instanceUIAs<TPanel>("handCardLock_panel");
  if (!lockPanel) return;
  cardTPanel->addChild(lockPanel);
  auto lv10 = lockPanel->sonDisplay("lv10_Image");
  auto lv15 = lockPanel->sonDisplay("lv15_Image");
  if (lv10) lv10->setVisible(boxIndex == 0);
  if (lv15) lv15->setVisible(boxIndex == 4);
  if (auto circle = lockPanel->sonDisplay("fazhen_Image")) {
    circle->setAlpha(0);
    engine::TimelineOptions forever;
    forever.repeatCount = 0;
    pulse_ = engine::TweenEngine::getInstance().timeline(forever);
    // One fade in and one fade out make a round, which repeats until delLockMC kills it.
    pulse_->to(circle.get(), kPulse, tw::values(tw::to(tw::alpha(circle), 1)));
    pulse_->to(circle.get(), kPulse, tw::values(tw::to(tw::alpha(circle), 0)));
    pulse_->play();
  }
}

void FightHandCardContainer::delLockMC() {
  // The timeline works on a picture inside the panel, so it is killed before the panel is removed.
  if (pulse_) pulse_->kill();
  pulse_.reset();
  if (!lockPanel) return;
  lockPanel->removeFromParent(true);
  lockPanel.reset();
}

void FightHandCardContainer::delSprite() {
  delLockMC();
  delHandCard();
}

// The only place where the ring itself is disposed. It runs from the destructor too, and a second
// call finds nothing left to release.
void FightHandCardContainer::dispose() {
  delSprite();
  if (ring) ring->dispose();
  ring.reset();
}

}  // namespace dorvane
