#include "system/utils/tcontrol/TTabBar.h"

#include <cstring>

#include "engine/event/Event.h"

#include "system/utils/tcontrol/data/LayoutAttr.h"

namespace dorvane {

void TTabBar::setControlInfo(pugi::xml_node xml) {
  if (LayoutAttr::given(xml, "name")) setName(LayoutAttr::text(xml, "name"));
  placement_.arm(*this, LayoutAttr::number(xml, "x"), LayoutAttr::number(xml, "y"));
  for (pugi::xml_node child : xml.children()) {
    if (child.type() != pugi::node_element || std::strcmp(child.attribute("type").value(), "button") != 0) continue;
    auto tab = std::make_shared<TButton>();
    tab->setControlInfo(child);
    addChild(tab);
    tabs_.push_back(tab);
    if (!tab->name().empty()) named_[tab->name()] = tab;
    const TButton* key = tab.get();
    conns_.push_back(tab->triggeredSignal.add([this, key] { tabTapped(key); }));
  }
}

void TTabBar::tabTapped(const TButton* tab) {
  // The position among the bar's children, as the overlay is never tapped through.
  for (int i = 0; i < numChildren(); ++i) {
    if (getChildAt(i).get() == tab) {
      setSelectedIndex(i);
      return;
    }
  }
}

void TTabBar::setSelectedIndex(int index) {
  if (index < 0 || index >= numTabs()) return;
  selectFun(index);
  if (downFun) downFun(index);
}

void TTabBar::selectFun(int index) {
  if (index < 0 || index >= numTabs()) return;
  if (selected_ >= 0) {
    tabs_[selected_]->setY(0);
    tabs_[selected_]->labelField().setVisible(!tabs_[selected_]->label().empty());
  }
  selected_ = index;
  const TButtonPtr& tab = tabs_[index];
  const auto& texture = tab->downTexture() ? tab->downTexture() : tab->upTexture();
  if (!overlay_) {
    overlay_ = engine::Image::create(texture);
    overlay_->setName("tabOverlay");
    // The overlay only shows; taps go to the tab beneath.
    overlay_->setTouchable(false);
  } else if (texture) {
    overlay_->setTexture(texture);
    overlay_->readjustSize();
  }
  addChild(overlay_);
  if (!overlayLabel_) {
    overlayLabel_ = engine::TextField::create(0, 0);
    overlayLabel_->setName("tabOverlayLabel");
    overlayLabel_->setTouchable(false);
    overlayLabel_->setWordWrap(false);
  }
  engine::TextField& label = tab->labelField();
  overlayLabel_->setFormat(label.format());
  overlayLabel_->setHAlign(label.hAlign());
  overlayLabel_->setVAlign(label.vAlign());
  overlayLabel_->setText(tab->label());
  overlayLabel_->setVisible(!tab->label().empty());
  // The copy in front shows the label; the one under the overlay would only be hidden by it.
  label.setVisible(false);
  addChild(overlayLabel_);
  if (!stage() && !placedConn_.connected()) {
    // Selected before the bar is shown: the tabs take their layout positions when they first reach
    // the stage, which would undo the selection. The overlay, the bar's last child, reaches the
    // stage after every tab, so it puts the selection back then.
    placedConn_ =
        overlay_->addEventListenerOnce(engine::Event::ADDED_TO_STAGE, [this](engine::Event&) { markSelected(); });
  }
  markSelected();
}

void TTabBar::markSelected() {
  if (selected_ < 0 || !overlay_) return;
  const TButtonPtr& tab = tabs_[selected_];
  tab->setY(move);
  overlay_->setX(tab->x());
  overlay_->setY(tab->y());
  overlay_->setScaleX(tab->scaleX());
  if (overlayLabel_) {
    const engine::TextField& label = tab->labelField();
    overlayLabel_->setWidth(label.boxWidth());
    overlayLabel_->setHeight(label.boxHeight());
    overlayLabel_->setPosition(tab->x() + label.x() * tab->scaleX(), tab->y() + label.y());
    overlayLabel_->setScaleX(tab->scaleX());
  }
}

TButtonPtr TTabBar::tabAt(int index) const {
  return index >= 0 && index < numTabs() ? tabs_[index] : nullptr;
}

engine::DisplayObjectPtr TTabBar::sonDisplay(const std::string& name) const {
  auto it = named_.find(name);
  return it == named_.end() ? nullptr : it->second;
}

void TTabBar::openOrClose(int count, bool visible) {
  const int last = overlay_ && overlay_->parent() == this ? getChildIndex(overlay_.get()) : numChildren() - 1;
  for (int i = last - 1; i >= 0 && i >= last - count; --i) getChildAt(i)->setVisible(visible);
}

void TTabBar::dispose() {
  conns_.clear();
  placedConn_.disconnect();
  for (const auto& tab : tabs_) tab->dispose();
  if (overlay_) overlay_->dispose();
  named_.clear();
  engine::Sprite::dispose();
}

}  // namespace dorvane
