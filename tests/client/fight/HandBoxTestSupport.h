#pragma once
// What the hand box suites share: the battle panel of the shipped layout on the stage, with the
// card effects its boxes play, and a hand of three copies of one card.

#include <vector>

#include "application/model/CardProxy.h"
#include "application/model/MCTextureProxy.h"
#include "system/utils/tcontrol/UIMediator.h"
#include "tests/client/widgets/WidgetTestSupport.h"

namespace dorvane::testing {

// The battle panel inside a scene sprite of its own on the stage; null when the layout has none
// (the scene is made either way, so a tear-down can always remove it).
inline TPanelPtr showFightPanel(WidgetWorld& world, engine::SpritePtr& scene) {
  world.store.addMTexture("cardBasisEffect", readFile(builtAppDir() / "res/mc/cardBasisEffect.xml"),
                          readFile(builtAppDir() / "res/mc/cardBasisEffect.png"));
  MCTextureProxy::getInstance().setTextureList(&world.store);
  scene = engine::Sprite::create();
  auto battle = UIMediator::getInstance().instanceUIAs<TPanel>("fight_panel");
  if (battle) scene->addChild(battle);
  world.driver.stage()->addChild(scene);
  return battle;
}

// Three copies of card 100104 under the fight's short ids 11, 13 and 14; empty when the card
// table lacks it.
inline std::vector<CardPtr> handOfThree() {
  std::vector<CardPtr> hand;
  for (int shortId : {11, 13, 14}) {
    auto card = CardProxy::getInstance().getCard(100104);
    if (!card) return {};
    card->fCardIndex = shortId;
    hand.push_back(card);
  }
  return hand;
}

}  // namespace dorvane::testing
