/*
 * Backs the shared entry-screen helpers: it logs and records missing controls, builds layout parts
 * through UIMediator, and handles panel fitting and the Enter key.
 */
#include "application/view/ui/components/login/EntryViewSupport.h"

#include <SDL.h>

#include <cstdio>

#include "application/GameConfig.h"
#include "application/utils/StaticFunctionClass.h"
#include "system/utils/tcontrol/UIMediator.h"

namespace dorvane {

void EntryViewSupport::reportMissing(const std::string& name) {
  std::fprintf(stderr, "[%s] layout lacks \"%s\"\n", screen_.c_str(), name.c_str());
  missing_.push_back(name);
}

engine::DisplayObjectPtr EntryViewSupport::buildPart(const std::string& name) {
  return UIMediator::getInstance().instanceUI(name);
}

void EntryViewSupport::fitCentred(engine::DisplayObject& object, float designW, float designH) {
  // The position uses the returned scale, so it must come after scaling. A design width of 600 at
  // scale 1.5 on a screen 1000 wide gives x = (1000 - 900) / 2 = 50.
  const double s = StaticFunctionClass::adaptive(object, 2);
  const GameConfig& c = GameConfig::getInstance();
  object.setPosition(static_cast<float>((c.stageFullWidth - designW * s) / 2),
                     static_cast<float>((c.stageFullHeight - designH * s) / 2));
}

engine::Connection EntryViewSupport::endEditingOnEnter(const TInputTextPtr& input) {
  if (!input) return {};
  // The handler is stored in the input's own signal; a shared pointer there would keep the input
  // alive through itself.
  std::weak_ptr<TInputText> weak = input;
  return input->keyDownSignal.add([weak](SDL_Keycode key) {
    if (key != SDLK_RETURN && key != SDLK_KP_ENTER) return;
    if (auto in = weak.lock()) in->clearFocus();
  });
}

}  // namespace dorvane
