/*
 * Draws one server row and turns a tap on it into the chosen server. A row holds only an id, so
 * commitData and onTouch both fetch the record afresh through server(). choose writes the choice
 * into GameConfig and commitData reads it back from there to pick the frame, so the chosen state
 * lives in the config and not in the row.
 */
#include "application/view/ui/components/area/AreaListItemClass.h"

#include <cstdio>

#include "application/GameConfig.h"
#include "application/model/ServerProxy.h"
#include "application/utils/effect/GrayScaleFilter.h"
#include "engine/data/Json.h"
#include "engine/display/Quad.h"
#include "engine/display/TouchEvent.h"
#include "engine/event/Event.h"

namespace dorvane {

AreaListItemClass::AreaListItemClass(pugi::xml_node panelXml) : BasicItemRenderer(panelXml) {
  touch_ = addEventListener(engine::Event::TOUCH, [this](engine::Event& e) { onTouch(e); });
}

AreaListItemClass::~AreaListItemClass() = default;

void AreaListItemClass::showPanel() {
  // The row's pictures take no touches: a clear quad over the whole row does.
  auto hitArea = engine::Quad::create(itemPanel->wwidth, itemPanel->hheight);
  hitArea->setAlpha(0);
  itemPanel->addChildAt(hitArea, 0);
  nameTxt_ = itemPanel->sonDisplayAs<TText>("name_txt");
  normalFrame_ = itemPanel->sonDisplayAs<TImage>("precinct1_Image");
  chosenFrame_ = itemPanel->sonDisplayAs<TImage>("precinct2_Image");
  newMark_ = itemPanel->sonDisplayAs<TImage>("new_Image");
  // A control missing from the template is logged here, and later uses check their pointer and go
  // on without it.
  if (!nameTxt_ || !normalFrame_ || !chosenFrame_ || !newMark_)
    std::fprintf(stderr, "[areaList] the row template lacks a control\n");
  if (normalFrame_) normalFrame_->setVisible(true);
  if (chosenFrame_) chosenFrame_->setVisible(false);
  if (newMark_) newMark_->setVisible(false);
}

std::shared_ptr<ServerObject> AreaListItemClass::server() const {
  return ServerProxy::getInstance().getServerItem(engine::readInt(data(), "sId", 0));
}

void AreaListItemClass::commitData() {
  if (!itemPanel) return;
  const auto s = server();
  if (!s) {
    if (nameTxt_) nameTxt_->setText("");
    return;
  }
  if (newMark_) newMark_->setVisible(ServerProxy::getInstance().isOutTime(s->cTime));
  // Exactly one of the two frames is meant to show: with areaid 7, the row of server 7 gets
  // chosenFrame_ and the row of server 8 gets normalFrame_.
  const bool chosen = s->sId == GameConfig::getInstance().areaid;
  if (chosenFrame_) chosenFrame_->setVisible(chosen);
  if (normalFrame_) normalFrame_->setVisible(!chosen);
  if (s->underMaintenance()) {
    if (nameTxt_) nameTxt_->setText(s->sName + kMaintenanceMark);
    GrayScaleFilter::getInstance().setfiltersFun(*itemPanel);
  } else {
    if (nameTxt_) nameTxt_->setText(s->sName);
    // The filter has to come off again here, because a row refreshed after its server's
    // maintenance ends would otherwise stay grey.
    GrayScaleFilter::getInstance().delfiltersFun(*itemPanel);
  }
}

bool AreaListItemClass::choose(const ServerObject& server) {
  if (server.underMaintenance()) return false;
  GameConfig& c = GameConfig::getInstance();
  c.apiMainPath = server.sIP;
  c.areaid = server.sId;
  // Comes after both config fields are written, so that rows refreshed from here on compare
  // against the new areaid.
  ServerProxy::getInstance().itemData();
  return true;
}

void AreaListItemClass::onTouch(engine::Event& e) {
  // A longer move was a scroll of the list, not a choice.
  if (!tap_.tapped(e, this, static_cast<float>(GameConfig::getInstance().movieNum))) return;
  if (const auto s = server()) choose(*s);
}

bool AreaListItemClass::showsChosen() const { return chosenFrame_ && chosenFrame_->visible(); }
bool AreaListItemClass::showsNew() const { return newMark_ && newMark_->visible(); }
bool AreaListItemClass::isGrey() const { return itemPanel && itemPanel->filter() != nullptr; }
std::string AreaListItemClass::shownName() const { return nameTxt_ ? nameTxt_->text() : ""; }

void AreaListItemClass::dispose() {
  touch_.disconnect();
  // clearsGreyOnDispose is virtual and is asked here, not in the destructor, where a derived
  // class's answer could no longer be reached.
  if (itemPanel && clearsGreyOnDispose()) GrayScaleFilter::getInstance().delfiltersFun(*itemPanel);
  BasicItemRenderer::dispose();
}

}  // namespace dorvane
