#pragma once
// The card faces of one battle's hand, kept per card for the battle's life. A hand box takes a
// card's face and its grey copy from here when the card is dealt and gives them back when the card
// leaves the box, so a deal builds no face from the layout: the faces of the whole deck are built
// once, while the scene opens, and a kept face only changes what its card shows differently.
//
//   auto faces = std::make_shared<FightHandFaces>();
//   faces->prepare(deck, boxPanel);           // under the loading cover
//   auto pair = faces->take(card, boxPanel);  // out of any container, drawn for the card
//   ...
//   faces->giveBack(pair.face);               // out of its container again, kept
//   faces->dispose();                         // when the battle closes

#include <map>
#include <memory>
#include <vector>

#include "application/view/ui/components/card/CardImgView.h"
#include "application/vo/object/CardObject.h"
#include "system/utils/tcontrol/TPanel.h"

namespace dorvane {

class FightHandFaces {
 public:
  // The faces of a hand box: how they show in the box (the battle's face options).
  static constexpr int kScenes = 3;

  struct Pair {
    CardImgViewPtr face;
    CardImgViewPtr gray;
  };

  FightHandFaces() = default;
  ~FightHandFaces();
  FightHandFaces(const FightHandFaces&) = delete;
  FightHandFaces& operator=(const FightHandFaces&) = delete;

  // Builds the faces of the cards that have none kept yet, drawn at the size of `host`.
  void prepare(const std::vector<CardPtr>& cards, const TPanelPtr& host);
  // The card's pair, in no container, showing the card as a new face would; a card without a kept
  // pair (or whose pair is out) gets one built now.
  Pair take(const CardPtr& card, const TPanelPtr& host);
  // Takes the face (or grey copy) out of its container; one that is not kept here is disposed.
  void giveBack(const CardImgViewPtr& face);
  // Disposes every kept face; take() builds afresh afterwards.
  void dispose();

  std::size_t keptCount() const { return kept_.size(); }
  std::size_t outCount() const;

 private:
  struct Kept {
    Pair pair;
    bool faceOut = false;
    bool grayOut = false;
  };
  static Pair build(const CardPtr& card, const TPanelPtr& host);
  static void reset(CardImgView& face, const CardPtr& card);

  std::map<int, Kept> kept_;
};

using FightHandFacesPtr = std::shared_ptr<FightHandFaces>;

}  // namespace dorvane
