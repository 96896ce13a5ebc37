/*
 * Runs the athletics scene as a switchboard: a name arriving on athleticsViewSignal is looked up
 * in a table, and the view of the class found there replaces the present one. Views ask for each
 * other through that signal, and the return control uses it too, reading its target from the same
 * table. viewName_ holds the class last opened and so decides where a return leads. The scene
 * starts loading once it is added, and the first view is requested when its textures are there.
 */
#include "application/view/ui/components/athletics/AthleticsSceneManager.h"

#include "application/GameConfig.h"
#include "application/view/ui/common/CommonButtonView.h"

namespace dorvane {

namespace {

struct ViewRow {
  const char* name;
  const char* cls;
  const char* back;  // the request the return control sends; null: the main hall
};

// Returning from the accept list goes to "athletics_tuobiao_list_view", from there to the hub, and
// from the hub, whose back is null, to the main hall.
constexpr ViewRow kViews[] = {
    {"athletics_navigate_view", "AthleticsNavigateView", nullptr},
    {"athletics_free_fight_view", "AFreedoLearnListPopuoView", "athletics_navigate_view"},
    {"athletics_rank_pk_fight_view", "ARankFightListPopuoView", "athletics_navigate_view"},
    {"athletics_rank_pk_rank_view", "ARankPKRankListPopuoView", "athletics_rank_pk_fight_view"},
    {"athletics_rank_pk_report_view", "AFightVideoListPopuoView", "athletics_rank_pk_fight_view"},
    {"athletics_jiebiao_list_view", "AJiebiaoListPopuoView", "athletics_navigate_view"},
    {"athletics_tuobiao_list_view", "ATuobiaoListPopuoView", "athletics_navigate_view"},
    {"athletics_thendart_list_view", "AThendartListPopuoView", "athletics_tuobiao_list_view"},
    {"athletics_biao_report_view", "ABiaoFightVideoListPopuoView", "athletics_navigate_view"},
};

const ViewRow* rowByName(const std::string& name) {
  for (const ViewRow& r : kViews)
    if (name == r.name) return &r;
  return nullptr;
}

const ViewRow* rowByClass(const std::string& cls) {
  for (const ViewRow& r : kViews)
    if (cls == r.cls) return &r;
  return nullptr;
}

// Right edge and top of the return control, in design units of the side-button layer.
constexpr float kReturnRight = 758;
constexpr float kReturnTop = 150;

}  // namespace

AthleticsSceneManager::AthleticsSceneManager(std::string name, std::weak_ptr<BaseMediator> host,
                                             std::optional<Payload> data)
    : FeatureSceneManager("athletics", std::move(name), std::move(host), std::nullopt),
      gotoData_(data ? data->value("data") : json()) {
  // Listening starts before the loading, so the first view's request in loadTextureComplete finds
  // its handler.
  listen(GameSignals::athleticsViewSignal, [this](const Payload& p) { switchView(p); });
  appendGroup("contestUi");
  startWhenAdded([this] { loadTexture(); });
}

void AthleticsSceneManager::loadTextureComplete() {
  setBackground(bgName);
  std::string first = "athletics_navigate_view";
  // The is_object test must come first, because value() throws on JSON that isn't an object. A
  // missing "eName" yields null, which is no string, so the hub stays the first view.
  if (gotoData_.is_object() && gotoData_.value("eName", json()).is_string())
    first = gotoData_["eName"].get<std::string>();
  GameSignals::athleticsViewSignal.dispatch(Payload::named(first));
}

void AthleticsSceneManager::switchView(const Payload& p) {
  // The signal also carries names that are no views, such as "updata_tuobiao_list"; these leave
  // the view and viewName_ as they are.
  if (const ViewRow* row = rowByName(p.name())) {
    replaceView(row->cls, withClose());
    viewName_ = row->cls;
  }
  // Runs for unmatched names as well, and after a switch it lifts the side controls above the new
  // view.
  initCommon();
}

void AthleticsSceneManager::initCommon() {
  const auto& side = CommonButtonView::getInstance();
  addChild(side);  // on top, also when it is there already
  // Clears the shared side layer before this scene's return button is put on it.
  side->delSprite();
  return2_btn_ = side->showCommon({"return2_btn", kReturnRight, kReturnTop});
  // One listener at a time, however often the controls are wired.
  returnTap_ = return2_btn_ ? return2_btn_->triggeredSignal.add([this] { returnBack(); }) : engine::Connection();
}

void AthleticsSceneManager::returnBack() {
  // A class without a row is treated like the hub and leads to the main hall.
  const ViewRow* row = rowByClass(viewName_);
  if (row && row->back)
    GameSignals::athleticsViewSignal.dispatch(Payload::named(row->back));
  else
    GameSignals::scenesViewSignal.dispatch(Payload::named("scenes_main_view"));
}

void AthleticsSceneManager::delPanel() {
  FeatureSceneManager::delPanel();
  // The button belongs to the shared side layer, so this scene's listener is ended explicitly.
  returnTap_.disconnect();
  clearView();
}

}  // namespace dorvane
