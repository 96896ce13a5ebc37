#pragma once
// One of the five hand boxes of the battle. It works on its layout panel: deals a card into it
// from the pile, shows the card face above a grey copy of it, tells the turn command about taps
// through its two events, rings the box while its card lies on the table, sends an unplayed card
// back to the pile, and shows a lock on a box the player's level has not opened yet. It decides
// nothing about the turn.
//
//   auto box = std::make_shared<FightHandCardContainer>(scene, panel, 2);
//   box->delLockMC();
//   auto c = box->addEventListener(FightHandCardContainer::OUT_HAND_CARD, [](engine::Event& e) {
//     const auto* tap = e.dataAs<FightHandCardContainer::CardTap>();   // tap->index is the short id
//   });
//   box->initHandCard(card, 0, 3, [] { /* the card has arrived and can be tapped */ });

#include <functional>
#include <memory>

#include "application/view/fight/PVE/components/FightHandFaces.h"
#include "application/view/ui/components/card/CardImgView.h"
#include "application/vo/object/CardObject.h"
#include "engine/anim/Timeline.h"
#include "engine/display/Geometry.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Sprite.h"
#include "engine/event/EventDispatcher.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/TImage.h"
#include "system/utils/tcontrol/TPanel.h"

namespace dorvane {

class FightHandCardContainer : public engine::EventDispatcher,
                               public std::enable_shared_from_this<FightHandCardContainer> {
 public:
  static constexpr const char* OUT_HAND_CARD = "out_hand_card";
  static constexpr const char* RETURN_HAND_CARD = "return_hand_card";
  // The data of both events: the card's short id and the box's open-detail operation.
  struct CardTap {
    int index = 0;
    std::function<void()> oFun;
  };

  // The pile, in scene points; cards fan out 8 points downward from it.
  static constexpr float kPileX = 319;
  static constexpr float kPileY = 958;
  static constexpr float kFan = 8;
  // The bottom edge of the scene.
  static constexpr float kBottom = 1024;
  static constexpr double kFlight = 0.05;
  static constexpr double kFirstDelay = 0.1;
  static constexpr double kDelayStep = 0.05;
  static constexpr double kPulse = 1.5;
  static constexpr float kRingFps = 24;

  // `scene` is the battle view whose points the pile and the bottom edge are given in, and which
  // holds the card back image; `index` is the box's place, 0 to 4 from the left.
  FightHandCardContainer(std::weak_ptr<engine::Sprite> scene, TPanelPtr panel, int index,
                         TImagePtr cardBack = nullptr);
  ~FightHandCardContainer() override;
  // Faces come from (and go back to) the battle's kept faces instead of being built and disposed.
  void keepFacesIn(std::weak_ptr<FightHandFaces> faces) { faces_ = std::move(faces); }

  // Deals `card` as card `index` of the `count` cards of this deal; `completion` runs once the card
  // has arrived and can be tapped. Without a completion the card is put in the box at once.
  void initHandCard(CardPtr card, int index, int count, std::function<void()> completion);
  void delHandCard();
  void showPlayedMC();
  void hidePlayedMC();
  // Brings the played face back from the table into the box (the caller has cleared isPlayed).
  void returnHandCard();
  // Sends an unplayed card to the pile at the end of a battle round; `completion` runs after the
  // last card (index == count - 1) has gone down and the card back has risen.
  void handCardReturnCardPile(int index, int count, std::function<void()> completion);
  void lockHandCard();
  void delLockMC();
  void delSprite();
  void dispose();
  // The card's detail popup, unless the battle tutorial runs.
  void openDetail();

  TPanelPtr cardTPanel;
  const int boxIndex;
  CardPtr cardInfo;
  CardImgViewPtr handCardView;
  CardImgViewPtr grayCardView;
  bool isPlayed = false;
  engine::MovieClipPtr ring;
  TPanelPtr lockPanel;
  bool isLocked() const { return lockPanel != nullptr; }
  // The pile point in the box's coordinates, when the box lies in the scene.
  bool hasPilePoint() const { return hasPile_; }
  engine::Point pilePoint() const { return pile_; }

 private:
  void arrive(const std::function<void()>& completion);
  void listenFace();
  void listenGray();
  void tapFace();
  void tapGray();
  void dropGray();
  engine::Point sceneToBox(engine::Point p) const;
  engine::Point boxToBackParent(engine::Point p) const;
  void cancelMotion();
  void giveBack(CardImgViewPtr& face);

  std::weak_ptr<engine::Sprite> scene_;
  TImagePtr cardBack_;
  engine::Point pile_{};
  bool hasPile_ = false;
  bool movesBack_ = false;
  engine::Connection faceTap_, grayTap_;
  std::shared_ptr<engine::Timeline> pulse_;
  std::weak_ptr<FightHandFaces> faces_;
};

using FightHandCardPtr = std::shared_ptr<FightHandCardContainer>;

}  // namespace dorvane
