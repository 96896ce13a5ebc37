/*
 * Switches the line-up scene between the slot list and the two choosers, and remembers where the
 * player came from. Requests for a view arrive as teamViewSignal payloads and end in switchView();
 * the scene's own first view and its return from a chooser take the same path. viewName_ records
 * the view in place, and goBack() uses it to choose between returning to the list and leaving the
 * scene.
 */
#include "application/view/ui/components/team/TeamSceneManager.h"

#include "application/event/tutorial/TutorialEventManager.h"
#include "application/view/BottomManager.h"

namespace dorvane {

// The base class gets no payload; the open data is read here instead. A backName counts only as a
// non-empty string, and backData is kept in whatever JSON form it has unless null.
TeamSceneManager::TeamSceneManager(std::string name, std::weak_ptr<BaseMediator> host, std::optional<Payload> data)
    : FeatureSceneManager("team", std::move(name), std::move(host), std::nullopt) {
  if (data) {
    const json& open = data->value("data");
    if (const int index = intKey(open, "index"); index != 0) backIndex_ = index;
    if (open.is_object()) {
      if (auto it = open.find("backName"); it != open.end() && it->is_string() && !it->get<std::string>().empty())
        backName_ = it->get<std::string>();
      if (auto it = open.find("backData"); it != open.end() && !it->is_null()) backData_ = *it;
    }
  }
  // Listening starts before loading, because loadTextureComplete() opens the first view through
  // this same signal.
  listen(GameSignals::teamViewSignal, [this](const Payload& p) { switchView(p); });
  appendGroup("teamUi");
  startWhenAdded([this] { loadTexture(); });
}

void TeamSceneManager::loadTextureComplete() {
  GameSignals::teamViewSignal.dispatch(Payload::named("team_list_view").with("data", {{"index", backIndex_}}));
  auto& bottom = BottomManager::getInstance();
  bottom.showVisible(true);
  bottom.setBtnName("scenes_team_view");
  bottom.initData();
}

// An unknown name returns before viewName_ is touched, so the current view and the way back stay
// as they were.
void TeamSceneManager::switchView(const Payload& p) {
  const std::string name = p.name();
  const Payload data = requestData(p);
  const int index = intKey(data.plain(), "index");
  if (name == "team_list_view") {
    setBackground("teamBg");
    replaceView("TeamListPopuoView", withClose().with("index", index));
  } else if (name == "toll_card_list_view") {
    setBackground(bgName);
    replaceView("TeamCardListPopuoView", withClose().with("index", index));
  } else if (name == "toll_equip_list_view") {
    setBackground(bgName);
    if (!p.hasAny("data") && !p.value("data").is_object()) {
      clearView();
      return;
    }
    // An equip value that is missing or not a number is passed on as 0, so the chooser gets a
    // number either way.
    replaceView("TeamEquipListPopuoView",
                withClose()
                    .with("index", index)
                    .with("place", intKey(data.plain(), "place"))
                    .with("equip", data.value("equip").is_number() ? data.value("equip") : json(0)));
  } else {
    return;
  }
  viewName_ = viewClass();
}

// left_ is set before the base call and its old value kept, so the tutorial action goes out once
// even if the panel is deleted again, while the base clean-up runs on each call.
void TeamSceneManager::delPanel() {
  const bool leaving = !left_;
  left_ = true;
  FeatureSceneManager::delPanel();
  // The line-up tutorial waits for the way back to the hall; its hole leaves the bottom bar's
  // 主页 as the only way out, and the scene hears of no destination, only of its going.
  if (leaving) TutorialEventManager::getInstance().WaitEventActionCallback("tutorial4", 4);
}

// The return to the list carries no slot index, so the slot chosen earlier is not handed on.
void TeamSceneManager::goBack() {
  if (viewName_ != "TeamListPopuoView") {
    GameSignals::teamViewSignal.dispatch(Payload::named("team_list_view"));
    return;
  }
  if (!backName_.empty()) {
    Payload back = Payload::named(backName_);
    if (backData_) back.with("data", *backData_);
    GameSignals::scenesViewSignal.dispatch(back);
  } else {
    // The line-up tutorial hears of the way back as the scene goes (delPanel).
    GameSignals::scenesViewSignal.dispatch(Payload::named("scenes_main_view"));
  }
  // The stored way back serves once: a further call from the list would lead to the main hall.
  backName_.clear();
  backData_.reset();
}

}  // namespace dorvane
