/*
 * Runs a screen with a tab list, a separator and one activity panel below them. Every switch
 * arrives as activityViewSignal, which the scene also dispatches itself for its first activity.
 * switchView stores the request in sobj_ and loads the textures; loadTextureComplete then builds
 * the tabs the first time and puts up the panel that sobj_ names.
 */
#include "application/view/ui/components/activity/ActivitySceneManager.h"

#include <algorithm>

#include "application/utils/StaticFunctionClass.h"
#include "application/view/BottomManager.h"
#include "application/view/ui/components/SubViewHost.h"
#include "application/model/OpenServiceProxy.h"
#include "engine/data/Json.h"
#include "engine/display/Quad.h"
#include "system/utils/tcontrol/UIMediator.h"

namespace dorvane {

namespace {

struct PanelRow {
  const char* panel;
  const char* group;
  const char* cls;
};

// Ties each panel name to its texture group and view class. A panel without a row here adds no
// group and is not shown.
constexpr PanelRow kPanels[] = {
    {"game1001_panel", "rechangeActivity", "RechangeActivityPopuoView"},
    {"game1002_panel", "drinkingActivity", "DrinkingActivityPopuoView"},
    {"game1003_panel", "nowActivity", "NowActivityPopuoView"},
    {"game1004_panel", "CDKActivity", "CDKActivityPopuoView"},
    {"game1005_panel", "suitUi", "LevelActivityListPopuoView"},
    {"game1006_panel", "wealthActivity", "WealthActivityPopuoView"},
};

const PanelRow* rowFor(const std::string& panel) {
  for (const PanelRow& r : kPanels)
    if (panel == r.panel) return &r;
  return nullptr;
}

// The panels are laid out for at least this height.
constexpr double kMinPanelHeight = 821;
constexpr double kSeparatorGap = 10;
constexpr float kPanelLabelY = 100;

}  // namespace

ActivitySceneManager::ActivitySceneManager(std::string name, std::weak_ptr<BaseMediator> host,
                                           std::optional<Payload> data)
    : FeatureSceneManager("activity", std::move(name), std::move(host), std::move(data)) {
  const double scale = StaticFunctionClass::adaptive(*this, 2);
  // Turns the bottom bar's y into this scene's own units: y 900 at scale 1.5 gives 600. A scale of
  // 0 or below counts as 1, which avoids the division by zero.
  lenH_ = BottomManager::getInstance().y() / (scale > 0 ? scale : 1);
  // Hooked before the start is set up, because the start dispatches this very signal and relies on
  // being heard.
  listen(GameSignals::activityViewSignal, [this](const Payload& p) { switchView(p); });
  appendGroup("GameActivity");
  startWhenAdded([this] {
    int id = 0;
    if (getData) {
      // The request's "data" may be the bare id or an object with the id under "name"; in any
      // other case the id stays 0.
      const json& open = getData->value("data");
      id = open.is_number_integer() ? open.get<int>() : intKey(open, "name");
    }
    if (OpenServicePtr activity = OpenServiceProxy::getInstance().getOpenId(id)) {
      // Sends the first activity down the same path as a later switch, with the activity object
      // along for the tab index and the panel's arguments.
      GameSignals::activityViewSignal.dispatch(
          Payload().with("name", activity->activityImg).withAny("activity", activity));
      return;
    }
    // No such activity listed: no panel is asked for, but the hall still loads its bar, so the
    // scene settles and can be left.
    loadTexture();
  });
}

void ActivitySceneManager::switchView(const Payload& p) {
  Payload request = p;
  const json& id = p.value("name");
  // Both 1003 and "1003" give "game1003_panel". Strings are taken separately because dump() would
  // keep their quotes.
  const std::string panel = "game" + (id.is_string() ? id.get<std::string>() : id.dump()) + "_panel";
  request.with("name", panel);
  // Must be stored before the load is requested, since loadTextureComplete reads it to choose the
  // panel.
  sobj_ = request;
  if (const PanelRow* row = rowFor(panel)) appendGroup(row->group);
  loadTexture();
}

void ActivitySceneManager::loadTextureComplete() {
  // Runs after the load of every switch, not only the first.
  setBackground(bgName);
  buildTabs();
  // Without a listed activity there is no panel to ask for the bar; the player still needs a way out.
  if (!sobj_) bar(true);
  showPanel();
}

void ActivitySceneManager::buildTabs() {
  // The tabs are built once and survive later switches, so their starting index comes from the
  // first request alone.
  if (activityView_) return;
  const OpenServicePtr activity = sobj_ ? sobj_->shared<OpenServiceObject>("activity") : nullptr;
  const int index = activity ? OpenServiceProxy::getInstance().getIndex(activity) : 0;
  // An activity that is not in the list has a negative index and opens the first tab instead.
  activityView_ = makeView("GameActivityListPopuoView", Payload().with("index", index < 0 ? 0 : index));
  SubViewHost::labelIfHost(activityView_, 0);
  addChild(activityView_);
  // Either branch leaves bian_Image_ set, which showPanel counts on when it reads and moves it.
  if (auto texture = UIMediator::getInstance().getTexture("bian_Image.png", "GameActivity"))
    bian_Image_ = engine::Image::create(texture);
  else
    bian_Image_ = engine::Quad::create(1, 1, 0x000000);  // keeps the layout when the atlas is missing
  bian_Image_->setName("bian_Image");
  addChild(bian_Image_);
  bian_Image_->setY(static_cast<float>(activityView_->height() + kSeparatorGap));
}

void ActivitySceneManager::showPanel() {
  const PanelRow* row = sobj_ ? rowFor(sobj_->name()) : nullptr;
  // An unknown panel name leaves the panel already on screen in place.
  if (!row) return;
  delPopuo();
  bar(true);
  Payload args = Payload().with("panelName", row->panel);
  if (auto activity = sobj_->shared<OpenServiceObject>("activity")) args.withAny("activity", activity);
  auto panel = makeView(row->cls, args);
  SubViewHost::labelIfHost(panel, kPanelLabelY);
  baseSprite = panel;
  // Index 0 puts the panel behind the tabs and the separator in drawing order.
  addChildAt(panel, 0);

  const bool level = std::string(row->panel) == "game1005_panel";
  const Placement at = place(lenH_, activityView_->height(), panel->height(), bian_Image_->y(), level);
  bian_Image_->setY(static_cast<float>(at.separatorY));
  panel->setY(static_cast<float>(at.panelY));
  // Called last, once the panel has its final y, because the list is fitted to the space left
  // below it.
  if (level) panel->initLevel();
}

ActivitySceneManager::Placement ActivitySceneManager::place(double lenH, double tabHeight, double panelHeight,
                                                            double separatorY, bool levelPanel) {
  // Fixed spacing with no centring: tabs 100 high put the separator at 110 and the panel at 120.
  if (levelPanel) return {tabHeight + kSeparatorGap, tabHeight + 2 * kSeparatorGap};
  // Half of the height left over goes above the separator. With lenH 1000, tabs 100 and a panel
  // 800 high, the panel counts as 821, the gap is 39.5, the separator lands at 139.5 and the panel
  // at 149.5.
  const double gap = (lenH - std::max(panelHeight, kMinPanelHeight) - tabHeight) / 2;
  // With no height to spare the separator keeps the y passed in, which showPanel takes from its
  // present position.
  if (gap > 0) separatorY = tabHeight + gap;
  return {separatorY, separatorY + kSeparatorGap};
}

}  // namespace dorvane
