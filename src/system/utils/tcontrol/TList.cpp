/*
 * Turns a list element into an inner toolkit list plus child controls, and glides or jumps that
 * list to a row. setControlInfo() sorts the children first, because initUI() then needs the row
 * template and the scroller element they yield. The inner list stays off the display until
 * showList() is called. A glide is driven by a frame listener, with moving_, direction_, step_ and
 * target_ as its state; selection changes start one while openSelect_ is on.
 */
#include "system/utils/tcontrol/TList.h"

#include <cstring>

#include "engine/display/Image.h"
#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/TImage.h"
#include "system/utils/tcontrol/TPanel.h"
#include "system/utils/tcontrol/TText.h"
#include "system/utils/tcontrol/UIMediator.h"
#include "system/utils/tcontrol/data/LayoutAttr.h"

namespace dorvane {

namespace {

template <typename T>
std::shared_ptr<T> made(pugi::xml_node xml) {
  auto control = std::make_shared<T>();
  control->setControlInfo(xml);
  return control;
}

bool isType(pugi::xml_node xml, const char* type) { return std::strcmp(xml.attribute("type").value(), type) == 0; }

}  // namespace

void TList::setControlInfo(pugi::xml_node xml) {
  if (LayoutAttr::given(xml, "name")) setName(LayoutAttr::text(xml, "name"));
  fileName = LayoutAttr::atlasOf(xml);
  placement_.arm(*this, LayoutAttr::number(xml, "x"), LayoutAttr::number(xml, "y"));
  ox = LayoutAttr::number(xml, "ox");
  oy = LayoutAttr::number(xml, "oy");
  wwidth = LayoutAttr::number(xml, "width");
  hheight = LayoutAttr::number(xml, "height");
  for (pugi::xml_node child : xml.children()) {
    if (child.type() == pugi::node_element) buildChild(child);
  }
  initUI();
}

void TList::buildChild(pugi::xml_node child) {
  engine::DisplayObjectPtr control;
  std::string key = LayoutAttr::text(child, "name");
  if (isType(child, "image")) {
    const std::string img = LayoutAttr::text(child, "img_name");
    if (img.find("_lScroller") != std::string::npos) {
      // Only the first scroller image is kept, and none is built as a control; row templates below
      // follow the same rule.
      if (!scrollerXml) scrollerXml = child;
      return;
    }
    control = made<TImage>(child);
    key = img;
  } else if (isType(child, "button")) {
    control = made<TButton>(child);
  } else if (isType(child, "text")) {
    control = made<TText>(child);
  } else if (isType(child, "panel")) {
    if (LayoutAttr::text(child, "panel_type") == "listItem") {
      if (!itemXml) itemXml = child;
      return;
    }
    control = made<TPanel>(child);
  } else {
    return;
  }
  addChild(control);
  // A repeated key replaces the earlier entry here, while both controls stay on display.
  children_[key] = control;
}

void TList::initUI() {
  // The glide and the selection hook belong to the previous inner list, so both are cut before
  // listPanel is replaced.
  stopGlide();
  selectConn_.disconnect();
  listPanel = engine::List::create();
  listPanel->setSize(wwidth, hheight);
  // Rows measure zero and draw their template's size: the list's end leaves room for the last one.
  if (itemXml)
    listPanel->setRowVisualSize({LayoutAttr::number(itemXml, "width"), LayoutAttr::number(itemXml, "height")});
  // The new list has no hook yet, so a mode switched on earlier is carried over to it.
  if (openSelect_) setIsOpenSelect(true);
  lastIndex_ = 0;
  thumbTexture_.reset();
  const std::string img = scrollerXml ? LayoutAttr::text(scrollerXml, "img_name") : "";
  if (!img.empty()) thumbTexture_ = UIMediator::getInstance().getTexture(img, fileName);
}

void TList::showList() {
  lastIndex_ = 0;
  addChild(listPanel);
}

engine::DisplayObjectPtr TList::sonDisplay(const std::string& name) const {
  auto it = children_.find(name);
  return it == children_.end() ? nullptr : it->second;
}

// Read from the layout on each call, so the axis follows whatever layout is set on the inner list
// at that moment.
bool TList::horizontal() const { return listPanel->layout().type == engine::ListLayoutType::Horizontal; }

float TList::position() const {
  return horizontal() ? listPanel->horizontalScrollPosition() : listPanel->verticalScrollPosition();
}

void TList::setPosition(float p) {
  if (horizontal()) {
    listPanel->setHorizontalScrollPosition(p);
  } else {
    listPanel->setVerticalScrollPosition(p);
  }
}

void TList::moveToIndex(int index) {
  if (moving_ || index == lastIndex_) return;
  // The direction comes from the last target, not from the current scroll position. With a gap of
  // 80, going from row 0 to row 3 sets a target of 240, reached from position 0 in 16 frames.
  direction_ = index - lastIndex_;
  lastIndex_ = index;
  target_ = listPanel->layout().gap * static_cast<float>(index);
  step_ = direction_ > 0 ? kGlideStep : -kGlideStep;
  moving_ = true;
  // The hook sits on the inner list, so the glide advances only while that list is shown.
  frameConn_ = listPanel->addEventListener(engine::Event::ENTER_FRAME, [this](engine::Event&) { onGlideFrame(); });
}

void TList::onGlideFrame() {
  const float p = position() + step_;
  const bool reached = direction_ > 0 ? p >= target_ : p <= target_;
  // The last step is cut to the target: at position 90 with a target of 100, p is 105 and the list
  // is set to 100.
  setPosition(reached ? target_ : p);
  if (reached) stopGlide();
}

void TList::stopGlide() {
  moving_ = false;
  frameConn_.disconnect();
}

void TList::setSelectIndex(int index) {
  if (index == -1) return;
  setPosition(listPanel->layout().gap * static_cast<float>(index));
}

void TList::setIsOpenSelect(bool on) {
  openSelect_ = on;
  // One hook per inner list is enough. Switching the mode off leaves it connected, and the test of
  // openSelect_ inside mutes it.
  if (selectConn_.connected()) return;
  selectConn_ = listPanel->changeSignal.add([this](int selected) {
    if (openSelect_) moveToIndex(selected);
  });
}

void TList::showListScrollBar(int path) {
  if (!thumbTexture_) return;
  auto thumb = engine::Image::create(thumbTexture_);
  if (path == 1) {
    listPanel->setVerticalThumb(thumb);
  } else {
    listPanel->setHorizontalThumb(thumb);
  }
}

void TList::dispose() {
  // Both handlers capture this, so they are cut before the sprite is disposed.
  stopGlide();
  selectConn_.disconnect();
  Sprite::dispose();
}

}  // namespace dorvane
