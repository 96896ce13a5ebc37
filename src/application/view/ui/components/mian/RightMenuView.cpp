/*
 * Builds a column of scene buttons from a fixed table and turns a tap into a request or a scene
 * change. The constructor creates the buttons, lays them out and then adds badges for what the
 * proxies report, in that order because a badge takes its place from its button. Buttons are
 * looked up by name and not by index, since one that the layout lacks is left out of buttons_.
 */
#include "application/view/ui/components/mian/RightMenuView.h"

#include <algorithm>
#include <cstdio>

#include "application/event/GameSignals.h"
#include "application/model/BanditsProxy.h"
#include "application/model/BrightProxy.h"
#include "application/model/ChatProxy.h"
#include "application/model/EmailProxy.h"
#include "application/model/OpenServiceProxy.h"
#include "engine/event/Event.h"
#include "system/utils/tcontrol/UIMediator.h"

namespace dorvane {

RightMenuView::RightMenuView() : entries_(menuTable()) {
  setName("RightMenuView");
  for (const auto& e : entries_) {
    auto btn = UIMediator::getInstance().instanceUIAs<TButton>(e.name);
    if (!btn) {
      std::fprintf(stderr, "[side menu] layout lacks \"%s\"\n", e.name.c_str());
      continue;
    }
    const std::string name = e.name;
    conns_.push_back(btn->triggeredSignal.add([this, name] { touchFun(name); }));
    // The layout moves a button to its own place when it first reaches the stage; the column's
    // place is put back after that.
    conns_.push_back(btn->addEventListener(engine::Event::ADDED_TO_STAGE, [this](engine::Event&) { layout(); }));
    buttons_.push_back(btn);
    addChild(btn);
  }
  layout();
  // The flag is read once, at construction; a hidden button still takes its place in layout.
  if (auto bandits = button("jydd_btn")) bandits->setVisible(ChatProxy::getInstance().isBandit);
  if (EmailProxy::getInstance().isEmail) addBadge("mianMenu_btn");
  if (OpenServiceProxy::getInstance().isTrue()) addBadge("activity_btn");
  conns_.push_back(GameSignals::chatPromptSignal.add([this](int type) {
    if (type == 8002) addBadge("mianMenu_btn");
  }));
}

std::vector<RightMenuView::Entry> RightMenuView::menuTable() {
  return {{"mianBackpack_btn", "scenes_package_view"},  {"mianAthletics_btn", "scenes_athletics_view"},
          {"mianStrengSell_btn", "scenes_streng_sell_view"}, {"mianBrightdart_btn", "scenes_bright_view"},
          {"mianMenu_btn", "scenes_setting_view"},      {"activity_btn", "scenes_activity_view"},
          {"jydd_btn", "scenes_bandits_view"}};
}

void RightMenuView::layout() {
  // The first five stand in a column, each above the one before, flush with the right margin.
  float columnLeft = 768 - kRightMargin;
  float topY = 0;
  for (std::size_t i = 0; i < entries_.size() && i < 5; ++i) {
    auto btn = button(entries_[i].name);
    if (!btn) continue;
    // Steps up by table index: 0, then -148, up to -592 for the fifth. A missing button leaves its
    // slot empty, and topY stays at the last one found.
    topY = -kColumnStep * static_cast<float>(i);
    // Right edges meet at 748, so a button 100 wide gets x 648; columnLeft ends as the left edge
    // of the widest.
    btn->setPosition(768 - kRightMargin - btn->width(), topY);
    columnLeft = std::min(columnLeft, btn->x());
  }
  auto activity = button("activity_btn");
  // Left of the column and level with its top button: columnLeft 648 and width 100 give x 548.
  if (activity) activity->setPosition(columnLeft - activity->width(), topY);
  // Under the activity button: if that one is at y -592 and 100 high, this goes to -592 + 100 + 60
  // = -432. Without it, the place is beside the column, 60 below topY.
  if (auto bandits = button("jydd_btn"))
    bandits->setPosition(activity ? activity->x() : columnLeft - bandits->width(),
                         (activity ? activity->y() + activity->height() : topY) + kBanditsBelow);
}

void RightMenuView::touchFun(const std::string& buttonName) {
  for (const auto& e : entries_) {
    if (e.name != buttonName) continue;
    // Two entries send a request through their proxy; the others pass CEvent on as the scene to
    // show.
    if (e.CEvent == "scenes_bright_view") BrightProxy::getInstance().sendTollgate();
    else if (e.CEvent == "scenes_bandits_view") BanditsProxy::getInstance().sendBandits();
    else GameSignals::scenesViewSignal.dispatch(Payload::named(e.CEvent));
    return;
  }
}

void RightMenuView::addBadge(const std::string& name) {
  auto btn = button(name);
  auto texture = UIMediator::getInstance().getTexture("n_Image", "mainUi");
  if (!btn || !texture) return;
  auto badge = std::make_shared<ZoomImage>(texture);
  // The badge is a sibling of the button, placed once from its top right corner, so the button
  // must already have its place.
  badge->setPosition(btn->x() + btn->width(), btn->y());
  addChild(badge);
  badges_.emplace_back(name, badge);
}

bool RightMenuView::hasBadge(const std::string& name) const {
  for (const auto& [n, b] : badges_)
    if (n == name) return true;
  return false;
}

TButtonPtr RightMenuView::button(const std::string& name) const {
  for (const auto& b : buttons_)
    if (b->name() == name) return b;
  return nullptr;
}

void RightMenuView::delPanel() {
  if (closed_) return;
  closed_ = true;
  conns_.clear();
  badges_.clear();
  removeChildren(0, -1, true);
}

}  // namespace dorvane
