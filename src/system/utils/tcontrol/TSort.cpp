/*
 * Builds the wheel from an element's children in order and turns scroll positions into choices.
 * The window image fixes the row size, so it must come before the items; the list is filled only
 * after all children are read. Rows carry ids alone and fetch their pictures through itemControl.
 * A choice reaches selectFun, counted from 0, either from a tapped row or from a list touch while
 * the window is armed.
 */
#include "system/utils/tcontrol/TSort.h"

#include <cmath>
#include <cstring>

#include "engine/display/Quad.h"
#include "engine/display/TouchEvent.h"
#include "system/utils/tcontrol/NineSliceBgMediator.h"
#include "system/utils/tcontrol/TImage.h"
#include "system/utils/tcontrol/TPanel.h"
#include "system/utils/tcontrol/TSortItemClass.h"
#include "system/utils/tcontrol/data/LayoutAttr.h"

namespace dorvane {

TSort::~TSort() = default;

void TSort::setControlInfo(pugi::xml_node xml) {
  if (LayoutAttr::given(xml, "name")) setName(LayoutAttr::text(xml, "name"));
  placement_.arm(*this, LayoutAttr::number(xml, "x"), LayoutAttr::number(xml, "y"));
  const float width = LayoutAttr::number(xml, "width"), height = LayoutAttr::number(xml, "height");
  // An element without children becomes a plain background: no list is made, and the methods that
  // need one do nothing.
  if (!LayoutAttr::hasChildElements(xml)) {
    buildBackground(xml, width, height);
    return;
  }
  // Counts child elements, not built controls: 0 is the background, 1 the window, and from 2 on
  // the items, with id p - 1.
  int p = 0;
  for (pugi::xml_node element : xml.children()) {
    if (element.type() != pugi::node_element) continue;
    pugi::xml_document copy;
    pugi::xml_node child = element;
    // h_ is known once the window at position 1 is built. With rows 50 high, an item 30 high gets
    // y = 25 - 15 = 10.
    if (p >= 2 && h_ > 0) {
      // An item is centred in its row. It takes its position when it first reaches the stage, so
      // the centred y is written into the element it is built from (a copy: the layout stays).
      child = copy.append_copy(element);
      if (!child.attribute("y")) child.append_attribute("y");
      child.attribute("y").set_value(h_ / 2 - LayoutAttr::number(element, "height") / 2);
    }
    const char* type = child.attribute("type").value();
    engine::DisplayObjectPtr control;
    if (std::strcmp(type, "image") == 0) {
      auto image = std::make_shared<TImage>();
      image->setControlInfo(child);
      control = image;
    } else if (std::strcmp(type, "panel") == 0) {
      auto panel = std::make_shared<TPanel>();
      panel->setControlInfo(child);
      control = panel;
    } else {
      // A child of another type still uses up its position, so the roles and ids of those after it
      // do not shift.
      ++p;
      continue;
    }
    // Of two children with the same name, the later one is found by sonDisplay.
    if (!control->name().empty()) mcObject[control->name()] = control;
    // The layout position is taken on the stage; the item offsets read it now.
    control->setX(LayoutAttr::number(child, "x"));
    control->setY(LayoutAttr::number(child, "y"));
    if (p == 0) {
      background_ = control;
      addChild(control);
    } else if (p == 1) {
      window_ = control;
      addChild(control);
      buildList(control, width, height);
    } else {
      items_.push_back(Item{p - 1, control});
    }
    ++p;
  }
  setUpList();
}

void TSort::buildBackground(pugi::xml_node xml, float w, float h) {
  const std::string pslice = LayoutAttr::text(xml, "pslice_type");
  if (LayoutAttr::text(xml, "is_pslice") == "true" && !pslice.empty()) {
    NineSliceBgMediator::getInstance().instanceUI(*this, w, h, mcObject, pslice + "_slice");
  } else {
    // An invisible quad gives the sprite the element's extent; a side of zero or less becomes 1.
    auto quad = engine::Quad::create(w > 0 ? w : 1, h > 0 ? h : 1, 0x000000);
    quad->setAlpha(0);
    addChild(quad);
  }
}

void TSort::buildList(const engine::DisplayObjectPtr& window, float width, float height) {
  auto image = std::dynamic_pointer_cast<TImage>(window);
  // Without a window picture there is no row height, so listPanel stays null and setUpList returns
  // at once.
  if (!image || !image->image) return;
  w_ = image->image->width();
  h_ = image->image->height();
  if (h_ <= 0) return;
  // The window's y is taken as the margin above and below. Height 270, y 10 and a window 50 high
  // give l_ = 250, num_ = 5, lenH_ = 2 and bias_ = 90.
  l_ = height - 2 * window->y();
  num_ = static_cast<int>(std::lround(l_ / h_));
  lenH_ = num_ / 2;
  bias_ = h_ * static_cast<float>(lenH_) - 10;
  listPanel = engine::List::create();
  listPanel->setX(window->x());
  listPanel->setY(window->y());
  listPanel->setSize(width - 2 * window->x(), l_);
  addChild(listPanel);
  // The window image stands in the middle of the list.
  image->image->setY(image->image->y() + l_ / 2 - h_ / 2);
}

void TSort::setUpList() {
  if (!listPanel) return;
  std::vector<nlohmann::json> rows;
  for (const Item& item : items_) rows.push_back(nlohmann::json{{"id", item.id}});
  // The factory and the row callbacks hold a bare this, which is why dispose clears the factory.
  listPanel->setItemRendererFactory([this] {
    auto row = std::make_shared<TSortItemClass>(w_, h_, [this](int id) { return itemControl(id); });
    row->clickFun = [this](int id, float y) { rowTapped(id, y); };
    return row;
  });
  engine::ListLayout layout = engine::ListLayout::vertical(h_);
  // With 50 high rows and lenH_ 2, the first item lies at 100, in the window, when the scroll is
  // 0. The extra row of padding below makes up for the last row having no height, so the last item
  // can reach the window too.
  layout.paddingTop = h_ * static_cast<float>(lenH_);
  layout.paddingBottom = h_ * static_cast<float>(lenH_ + 1);
  // Rows have no size of their own: the gap alone is the pitch.
  layout.itemWidth = 0;
  layout.itemHeight = 0;
  listPanel->setLayout(layout);
  listPanel->setData(std::move(rows));
  listPanel->setSnapToPages(true);
  // One page is one row, so the wheel comes to rest with an item in the window.
  listPanel->setPageHeight(h_);
  // The start is 10 short of item lenH_ (from 0), or of the item before it when there are fewer
  // items than visible rows: 90 or 40 in the example.
  const bool few = static_cast<int>(items_.size()) < num_;
  listPanel->setVerticalScrollPosition(few ? bias_ - h_ : bias_);
  conns_.push_back(listPanel->addEventListener(engine::Event::TOUCH, [this](engine::Event&) { listTouched(); }));
  if (window_) {
    conns_.push_back(window_->addEventListener(engine::Event::TOUCH, [this](engine::Event& e) {
      auto* touch = static_cast<engine::TouchEvent&>(e).getTouch(window_.get());
      if (touch) windowTouched(touch->phase == engine::TouchPhase::Ended);
    }));
  }
}

engine::DisplayObjectPtr TSort::itemControl(int id) const {
  for (const Item& item : items_)
    if (item.id == id) return item.item;
  return nullptr;
}

// lenH_ cancels out: row id counts as in the window from (id - 1) * h_ - 10 up to, but not
// including, id * h_ - 10. With rows of 50, row 3 answers from 90 to below 140 and reports 2. The
// half-open ranges keep neighbouring rows from both answering.
void TSort::rowTapped(int id, float /*y*/) {
  if (!listPanel) return;
  const float s = listPanel->verticalScrollPosition();
  const float low = bias_ + static_cast<float>(id - lenH_ - 1) * h_;
  const float high = bias_ + static_cast<float>(id - lenH_) * h_;
  if (s >= low && s < high && selectFun) selectFun(id - 1);
}

void TSort::windowTouched(bool ended) { windowEnded_ = ended; }

void TSort::listTouched() {
  if (!windowEnded_ || !listPanel || h_ <= 0 || !selectFun) return;
  // The fraction is cut off: with rows of 50, scroll 120 gives 2. The window stays armed
  // afterwards, until it reports another phase.
  selectFun(static_cast<int>(listPanel->verticalScrollPosition() / h_));
}

void TSort::setSelectType(int v) {
  // Item v is in the window at scroll v * h_, because the top padding already puts item 0 there.
  // selectFun is not called from here.
  if (listPanel) listPanel->setVerticalScrollPosition(h_ * static_cast<float>(v));
}

engine::DisplayObjectPtr TSort::sonDisplay(const std::string& name) const {
  auto it = mcObject.find(name);
  return it == mcObject.end() ? nullptr : it->second;
}

void TSort::dispose() {
  conns_.clear();
  if (listPanel) listPanel->setItemRendererFactory(nullptr);
  // Items are disposed one by one because those not held by a row, panels among them, are not in
  // the display tree that the base class clears.
  for (const Item& item : items_) item.item->dispose();
  items_.clear();
  mcObject.clear();
  engine::Sprite::dispose();
}

}  // namespace dorvane
