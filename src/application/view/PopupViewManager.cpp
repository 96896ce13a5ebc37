/*
 * Listens to popupViewSignal and swaps the open popup for the class that the matching row names;
 * RegisterClass builds it with this layer as its host.
 */
#include "application/view/PopupViewManager.h"

#include "application/RegisterClass.h"
#include "application/event/GameSignals.h"
#include "application/view/SceneManager.h"

namespace dorvane {

PopupViewManager::PopupViewManager() : PopupViewManager("PopupViewManager", false) {}

PopupViewManager::PopupViewManager(std::string name, bool closeFirst)
    : BaseMediator(std::move(name)), closeFirst_(closeFirst) {
  request_ = GameSignals::popupViewSignal.add([this](const Payload& p) { openPopup(p); });
}

void PopupViewManager::openPopup(const Payload& p) {
  // The info layer gives way to any popup request, its own or not.
  if (closeFirst_) delSprite();
  buildRow(p);
}

bool PopupViewManager::buildRow(const Payload& p) {
  const ModuleObject* row = findRow(p.name());
  if (!row) return false;
  // The row is copied first, so nothing below depends on the pointer while the old popup is torn
  // down and the new one built.
  const ModuleObject found = *row;
  delSprite();
  auto self = std::static_pointer_cast<BaseMediator>(shared_from_this());
  auto view = RegisterClass::getInstance().build(found.className, found.name, self, routedData(p));
  // The old popup was closed before the build, so a failure here does not bring it back.
  if (!view) return false;
  baseSprite = view;
  addChild(view);
  return true;
}

}  // namespace dorvane
