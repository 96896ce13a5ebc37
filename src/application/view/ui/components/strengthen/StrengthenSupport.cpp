/*
 * Draws the VIP share figure and runs the particle effects for the screens that call it. playStage
 * starts one effect and records it in the caller's Stages, so that stop can end whatever was
 * started when the screen goes. Stages are chained through next, which may start another one with
 * the same Stages.
 */
#include "application/view/ui/components/strengthen/StrengthenSupport.h"

#include <sstream>
#include <string>

#include "application/GameConfig.h"
#include "application/model/ParticleTextureProxy.h"
#include "engine/anim/Juggler.h"
#include "engine/particles/ParticleClock.h"
#include "engine/particles/ParticleSystem.h"
#include "system/utils/tcontrol/NumberWordMediator.h"

namespace dorvane {

namespace {

constexpr int kVipPitch = 15;
constexpr double kStageSeconds = 0.5;

}  // namespace

int StrengthenSupport::showVip(const TPanelPtr& panel, const TImagePtr& grey) {
  const auto& user = AppModelList::getInstance().cdataModel().userObject;
  const auto row = GameConfig::getInstance().getPayVipObj(user ? user->rank() : 0);
  const int vipNum = row ? row->cardUpSale : 100;
  // A missing row and a share of 100 or more look the same on screen, but the row's own figure is
  // still what gets returned.
  const bool shows = row && vipNum < 100;
  if (panel) {
    panel->removeChildren(0, -1, true);
    if (shows) {
      if (auto digits = NumberWordMediator::getInstance().getNumberSprite(vipNum, "numberZ", kVipPitch)) {
        digits->setName("number");
        // Centres the digits by their count: for 80 in a panel 60 wide, two digits take 30, so x
        // is (60 - 30) / 2 = 15.
        digits->setX((panel->wwidth - static_cast<float>(std::to_string(vipNum).size()) * kVipPitch) / 2);
        panel->addChild(digits);
      }
    }
    panel->setVisible(shows);
  }
  if (grey) grey->setVisible(!shows);
  return vipNum;
}

void StrengthenSupport::Stages::stop() {
  // The clocks leave the juggler first, so it no longer drives the systems being stopped.
  for (const auto& c : clocks) engine::Juggler::getInstance().remove(c);
  clocks.clear();
  for (const auto& p : systems) p->stop(true);
  systems.clear();
}

void StrengthenSupport::playStage(Stages& stages, const char* set, engine::DisplayObjectContainer* container,
                                  engine::Point from, engine::Point to, std::function<void()> next) {
  auto found = ParticleTextureProxy::getInstance().getTextureObj(set);
  std::shared_ptr<engine::ParticleSystem> system;
  if (found && found->texture && found->xml && container) {
    std::ostringstream text;
    found->xml->document().print(text);
    system = engine::ParticleSystem::fromXml(text.str(), found->texture);
  }
  if (!system) {
    // next runs before playStage returns here, so a caller must have its state ready before the
    // call.
    next();
    return;
  }
  system->setName(set);
  system->setTouchable(false);
  container->addChild(system);
  stages.systems.push_back(system);
  auto clock = std::make_shared<engine::ParticleClock>(system);
  stages.clocks.push_back(clock);
  engine::Juggler::getInstance().add(clock);
  system->travel(from, to, kStageSeconds, std::move(next));
}

}  // namespace dorvane
