#pragma once
// A card the opposing player has revealed, lying on the opponent panel: its small picture in a
// box; a tap opens the card's detail.

#include <memory>

#include "application/vo/object/CardObject.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/TPanel.h"

namespace dorvane {

class FightSceneView;

class FightEnemyCardContainer : public engine::Sprite {
 public:
  // The box builds itself once it is put on the screen.
  FightEnemyCardContainer(std::weak_ptr<FightSceneView> scene, CardPtr card);
  ~FightEnemyCardContainer() override;

  // Loads the card's small picture into the box.
  void addHead();
  // Safe to call again; a picture that arrives afterwards is dropped.
  void delPanel();

  CardPtr cardInfo;
  TPanelPtr boxPanel;
  TPanelPtr fEnemyHead_panel;
  engine::ImagePtr picture;

 private:
  void build();
  void showDetail();

  std::weak_ptr<FightSceneView> scene_;
  engine::Connection added_, tap_;
  bool closed_ = false;
};

using FightEnemyCardPtr = std::shared_ptr<FightEnemyCardContainer>;

}  // namespace dorvane
