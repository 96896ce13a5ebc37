#include "application/view/SceneManager.h"

#include <SDL.h>

#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "application/GameConfig.h"
#include "application/RegisterClass.h"
#include "application/event/GameSignals.h"
#include "application/view/ApplicationMediator.h"
#include "application/view/BottomManager.h"
#include "application/view/InfoViewManager.h"
#include "application/view/PopupViewManager.h"

namespace dorvane {

std::optional<Payload> routedData(const Payload& p) {
  if (p.hasAny("data")) return p;
  if (p.hasPlain("data") && !p.value("data").is_null()) return Payload().with("data", p.value("data"));
  return std::nullopt;
}

SceneManager::SceneManager() : BaseMediator("SceneManager") {
  request_ = GameSignals::scenesViewSignal.add([this](const Payload& p) { openScene(p); });
}

void SceneManager::openScene(const Payload& p) {
  if (!touchable()) return;
  const std::string name = p.name();
  const ModuleObject* row = findRow(name);
  // A name without a row would leave the cover up until some later scene became ready.
  if (!row) {
    SDL_Log("SceneManager: no screen row opens \"%s\"", name.c_str());
    return;
  }
  if (name != "scenes_fight_view") GameSignals::changeViewSignal.dispatch(true);
  else BottomManager::getInstance().showVisible(false);
  changeAssect();
  // The popups of the old scene go first: what the new scene opens while it is built (a battle
  // whose rounds end at once opens its result) belongs to it and stays.
  if (auto app = GameConfig::getInstance().appView.lock()) {
    if (app->popView) app->popView->delSprite();
    if (app->infoView) app->infoView->delSprite();
  }
  auto self = std::static_pointer_cast<BaseMediator>(shared_from_this());
  auto scene = RegisterClass::getInstance().build(row->className, row->name, self, routedData(p));
  if (!scene) return;
  currteSprite = scene;
  addChild(scene);
}

void SceneManager::returnFun() {
  if (baseSprite == currteSprite) return;
  GameSignals::changeViewSignal.dispatch(false);
  delAssect();
  delAllSprite();
  baseSprite = currteSprite;
  // What the old scene freed goes back to the system now (a few ms, in the change's frame):
  // left to the allocator, more or less of it stays resident after each change, so that the
  // process grows and shrinks by megabytes from one visit of a screen to the next.
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace dorvane
