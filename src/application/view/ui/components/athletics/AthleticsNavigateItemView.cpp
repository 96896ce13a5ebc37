/*
 * Draws one hub entry and opens it when the list selects it. showPanel fetches the two panels of
 * the row template, and commitData fills them with pictures chosen by the entry's id. A selection
 * change leads through owner_changeHandler to openEntry, which checks status and level before it
 * sends the entry's event. The scene or athletics manager is not called directly: the event name
 * travels on a signal.
 */
#include "application/view/ui/components/athletics/AthleticsNavigateItemView.h"

#include <cstdio>
#include <string>
#include <vector>

#include "application/event/GameSignals.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "application/model/OtherTextureProxy.h"
#include "application/utils/StaticFunctionClass.h"
#include "engine/anim/TweenEngine.h"
#include "engine/data/Json.h"
#include "engine/ui/List.h"

namespace dorvane {

namespace {

constexpr int kTowerEntry = 3;

// The picture of the atlas centred in the panel; null when the atlas lacks it.
std::shared_ptr<engine::Image> centred(const TPanelPtr& panel, const std::string& name) {
  if (!panel) return nullptr;
  auto texture = OtherTextureProxy::getInstance().getTexture(name, "TVIconUi");
  if (!texture) return nullptr;
  auto image = engine::Image::create(texture);
  image->setName(name);
  // A picture 60 wide in a panel 100 wide lands at x 20.
  image->setPosition((panel->wwidth - image->width()) / 2, (panel->hheight - image->height()) / 2);
  panel->addChild(image);
  return image;
}

// An entry opened from a selection change replaces the hub while the list is still reporting
// the change: the row and everything above it stay until the next frame.
void keepUntilNextFrame(engine::DisplayObject& row) {
  std::vector<engine::DisplayObjectPtr> chain;
  // Holding the row alone would not do, because a parent doesn't live on through its child; so
  // each ancestor up to the root is held too.
  for (engine::DisplayObject* o = &row; o; o = o->parent()) chain.push_back(o->shared_from_this());
  engine::TweenEngine::getInstance().delayedCall(0, [chain = std::move(chain)] {});
}

void drop(std::shared_ptr<engine::Image>& image) {
  if (image) image->removeFromParent(true);
  image.reset();
}

}  // namespace

AthleticsNavigateItemView::AthleticsNavigateItemView(pugi::xml_node panelXml) : BasicItemRenderer(panelXml) {}

void AthleticsNavigateItemView::showPanel() {
  iconPanel_ = itemPanel->sonDisplayAs<TPanel>("contestBtnIcon_panel");
  wordPanel_ = itemPanel->sonDisplayAs<TPanel>("contestBtnWord_panel");
  if (!iconPanel_ || !wordPanel_) std::fprintf(stderr, "[athletics] the hub's row template lacks a panel\n");
}

void AthleticsNavigateItemView::commitData() {
  if (!itemPanel) return;
  const std::string id = std::to_string(engine::readInt(data(), "id", 0));
  // The old picture goes before the new one is made, so a row given another entry doesn't stack
  // pictures. If the atlas lacks the new one, the place stays empty.
  drop(icon_);
  icon_ = centred(iconPanel_, "contestBtnIcon" + id + "_Image");
  drop(caption_);
  caption_ = centred(wordPanel_, "contestBtnWord" + id + "_Image");
  drop(qiDai_);
  // An entry without a status reads as 0 and gets the mark as well.
  if (engine::readInt(data(), "status", 0) <= 0) {
    qiDai_ = StaticFunctionClass::getQiDai(*itemPanel);
    if (qiDai_) qiDai_->setName("jinqingqidai_Image");
  }
}

void AthleticsNavigateItemView::owner_changeHandler() {
  // Every row in view hears the change; only the newly selected one acts.
  if (owner() && index() >= 0 && owner()->selectedIndex() == index()) openEntry();
}

void AthleticsNavigateItemView::openEntry() const {
  const nlohmann::json& entry = data();
  // The same test as in commitData, so an entry that carries the mark doesn't open.
  if (engine::readInt(entry, "status", 0) <= 0) return;
  const int needed = engine::readInt(entry, "level", 0);
  const auto& user = AppModelList::getInstance().cdataModel().userObject;
  // With no user record the level counts as 0, which refuses an entry that needs level 10 but
  // passes one that needs 0.
  const int level = user ? user->level() : 0;
  if (level < needed) {
    StaticFunctionClass::promptMsg("此功能需要" + std::to_string(needed) + "级才能开放！", 1, "ok");
    return;
  }
  const std::string event = engine::readString(entry, "CEvent");
  // Must come before the dispatch, which can remove this row while its own code is still running.
  // The cast is needed because this method is const and the chain holds non-const pointers.
  keepUntilNextFrame(const_cast<AthleticsNavigateItemView&>(*this));
  // The tower's event goes to the scenes signal, the other entries' events to the athletics
  // signal.
  if (engine::readInt(entry, "id", 0) == kTowerEntry)
    GameSignals::scenesViewSignal.dispatch(Payload::named(event));
  else
    GameSignals::athleticsViewSignal.dispatch(Payload::named(event));
}

}  // namespace dorvane
