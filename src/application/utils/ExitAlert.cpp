/*
 * Raises the quit confirmation through the common prompt; its OK asks the current Application to
 * quit, or does nothing when there is none.
 */
#include "application/utils/ExitAlert.h"

#include "application/utils/StaticFunctionClass.h"
#include "engine/runtime/Application.h"

namespace dorvane {

ExitAlert& ExitAlert::getInstance() {
  static ExitAlert instance;
  return instance;
}

void ExitAlert::show() {
  StaticFunctionClass::promptMsg(kMessage, 1, "okno", [] { ExitAlert::getInstance().okFun(); }, nullptr);
}

void ExitAlert::okFun() {
  if (engine::Application* app = engine::Application::current()) app->quit();
}

}  // namespace dorvane
