/*
 * Runs the bottom menu bar: one shared object that lays out its buttons when first added to a
 * parent and opens a scene for each tap. A tap goes through touchFun to openEntry, which uses an
 * installed request function for the shop or map if there is one and otherwise dispatches the
 * scene signal. The scene name and data stored by initData decide where returnFun leads and what
 * the team screen receives as its way back.
 */
#include "application/view/BottomManager.h"

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "application/utils/StaticFunctionClass.h"
#include "engine/event/Event.h"
#include "system/manager/FrameCallbackList.h"
#include "system/utils/tcontrol/UIMediator.h"

namespace dorvane {

BottomManager::BottomManager(Key)
    : menu_{{"main_btn", "scenes_main_view", 1},           {"mainLineUp_btn", "scenes_team_view", 1},
            {"mianBrightdart_btn", "scenes_bright_view", 1}, {"mianBackpack_btn", "scenes_package_view", 1},
            {"mianAthletics_btn", "scenes_pvp_rank_view", 1}, {"mainShop_btn", "scenes_shop_view", 1}} {
  setName("BottomManager");
  // ADDED events aimed at another object are skipped, and built_ keeps a second addition from
  // doubling the buttons.
  added_ = addEventListener(engine::Event::ADDED, [this](engine::Event& e) {
    if (e.target() != this || built_) return;
    build();
  });
}

std::shared_ptr<BottomManager> BottomManager::shared() {
  // The bar's buttons leave the frame list when they go at exit, so the list must outlive the bar
  // whoever asks for the bar first.
  FrameCallbackList::getInstance();
  static const std::shared_ptr<BottomManager> instance = std::make_shared<BottomManager>(Key{});
  return instance;
}

BottomManager& BottomManager::getInstance() { return *shared(); }

void BottomManager::build() {
  built_ = true;
  float sum = 0;
  for (const auto& entry : menu_) {
    auto btn = CueBtnView::create(entry.name);
    btn->hAlign("right");
    const std::string name = entry.name;
    taps_.push_back(btn->addEventListener(engine::Event::TRIGGERED, [this, name](engine::Event&) { touchFun(name); }));
    btn->setPivotX(btn->width() / 2);
    btn->setPivotY(btn->height() / 2);
    btn->setY(11 + btn->height() / 2);
    sum += btn->width();
    buttons_.push_back(btn);
  }
  const GameConfig& c = GameConfig::getInstance();
  // Six buttons leave five gaps between the two side margins. For example, a stage width of 640,
  // buttons 540 wide in sum and a margin of 10 give (640 - 540 - 20) / 5 = 16.
  const float gap = (static_cast<float>(c.stageWidth) - sum - 2 * lenW) / 5;
  float left = lenW;
  for (const auto& btn : buttons_) {
    // The pivot is at the button's centre, so half the width is added to its left edge.
    btn->setX(left + btn->width() / 2);
    left += btn->width() + gap;
  }
  showVisible(false);
  if (auto bg = UIMediator::getInstance().instanceUI("bottom_Scale3Image")) {
    bg->setWidth(static_cast<float>(c.stageWidth));
    addChild(bg);
  }
  for (const auto& btn : buttons_) addChild(btn);
  scale_ = c.widthFactor();
  setScale(static_cast<float>(scale_));
  // Measured after the children are added and the scale is set, so that the bar's lower edge meets
  // the bottom of the stage.
  setY(static_cast<float>(c.stageFullHeight) - height());
}

// Every screen that finishes loading sends a hide request through BaseMediator. If the bar is
// visible, show followed by hide leaves it visible, and a second hide removes it. If it was
// hidden, show sets no flag and the very next hide removes it.
void BottomManager::showVisible(bool value) {
  if (value) {
    if (visible()) isTrue_ = true;
    setVisible(true);
    setTouchable(true);
    return;
  }
  if (!visible()) return;
  // A scene that asked to show the bar while it showed lets it ride over one hide request.
  if (isTrue_) {
    isTrue_ = false;
    return;
  }
  setVisible(false);
}

void BottomManager::initData(std::string name, std::optional<Payload::json> data) {
  nameSigin_ = std::move(name);
  dataObj_ = std::move(data);
}

void BottomManager::touchFun(const std::string& buttonName) {
  for (const auto& entry : menu_) {
    // The screen last opened from the bar is passed over, so tapping its button again does
    // nothing.
    if (entry.name != buttonName || entry.screen == btnName_) continue;
    if (entry.status != 1) return;
    openEntry(entry);
    return;
  }
}

void BottomManager::openEntry(const Entry& entry) {
  const std::string& screen = entry.screen;
  if (screen == "scenes_shop_view") {
    requestShop([this] { returnFun(); });
  } else if (screen == "scenes_bright_view") {
    if (mapRequest_) mapRequest_();
    else GameSignals::scenesViewSignal.dispatch(Payload::named(screen));
  } else if (screen == "scenes_team_view") {
    // Both keys are sent even when nothing was stored; a missing name or missing data becomes a
    // JSON null.
    Payload::json data = {{"backName", nameSigin_.empty() ? Payload::json() : Payload::json(nameSigin_)},
                          {"backData", dataObj_ ? *dataObj_ : Payload::json()}};
    GameSignals::scenesViewSignal.dispatch(Payload::named(screen).with("data", data));
  } else if (screen == "scenes_pvp_rank_view") {
    const auto& user = AppModelList::getInstance().cdataModel().userObject;
    if (!user || user->level() < kArenaLevel) {
      StaticFunctionClass::promptMsg("此功能需要15级才能开放！");
      return;
    }
    GameSignals::scenesViewSignal.dispatch(Payload::named(screen));
  } else {
    GameSignals::scenesViewSignal.dispatch(Payload::named(screen));
  }
  // Reached only when a request was made: the level refusal returns earlier, so tapping that
  // button again shows the message again.
  btnName_ = screen;
}

void BottomManager::requestShop(std::function<void()> back) {
  if (shopRequest_) shopRequest_(std::move(back));
  else GameSignals::scenesViewSignal.dispatch(
      Payload::named("scenes_shop_view").withAny(
          "data", Payload().with("name", "shop_list_view").withAny("returnFun", std::move(back))));
}

void BottomManager::returnFun() {
  // Without a stored name the way back is the main view.
  Payload p = Payload::named(nameSigin_.empty() ? "scenes_main_view" : nameSigin_);
  if (dataObj_) p.with("data", *dataObj_);
  GameSignals::scenesViewSignal.dispatch(p);
}

void BottomManager::dispose() {
  // build appends to both lists, so left full they would give a rebuilt bar twelve buttons spaced
  // for six.
  taps_.clear();
  buttons_.clear();
  removeChildren(0, -1, true);
  // Added again, the bar builds its buttons again.
  built_ = false;
}

}  // namespace dorvane
