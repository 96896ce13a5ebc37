/*
 * Hosts one battle view at a time, from the reply that starts it to its teardown. The constructor
 * takes the reply from its data, subscribes to fightViewSignal and asks for the textures.
 * loadTextureComplete() then sends the reply through that same signal, and openView() receives it
 * and builds the view, so battles requested from elsewhere take the same route. Once delPanel()
 * has set closed_, both steps return at once.
 */
#include "application/view/fight/FightSceneManager.h"

#include <cstdio>

#include "application/GameConfig.h"
#include "application/utils/effect/Shake.h"
#include "application/event/GameSignals.h"
#include "application/utils/StaticFunctionClass.h"
#include "application/utils/sound/WispSound.h"
#include "application/view/ApplicationMediator.h"
#include "application/view/AppBgManager.h"
#include "application/view/fight/FightSceneView.h"
#include "engine/data/Json.h"

namespace dorvane {

namespace {
constexpr const char* kPveView = "fight_goin_pve_view";
constexpr const char* kPvpView = "fight_goin_pvp_view";
}  // namespace

FightSceneManager::FightSceneManager(std::string name, std::weak_ptr<BaseMediator> host, std::optional<Payload> data)
    : BaseMediator(std::move(name), std::move(host), std::move(data)) {
  setName("FightSceneManager");
  reply_ = getData ? getData->value("data") : nlohmann::json();
  // Missing data or a reply of another kind becomes an empty object, so the type is later read
  // from an object in every case.
  if (!reply_.is_object()) reply_ = nlohmann::json::object();
  StaticFunctionClass::adaptive(*this, 4);
  viewSignal_ = GameSignals::fightViewSignal.add([this](const Payload& p) {
    if (p.name() == kPveView || p.name() == kPvpView) openView(p);
  });
  loadIDArr = std::make_shared<GameAssetManager::TextureList>(
      GameAssetManager::TextureList{"fightUi", "cardSkillEffect1"});
  loadTextureWhenAdded();
}

FightSceneManager::~FightSceneManager() { viewSignal_.disconnect(); }

void FightSceneManager::loadTextureComplete() {
  if (closed_) return;
  if (auto app = GameConfig::getInstance().appView.lock(); app && app->bgView) app->bgView->disposeBg();
  const int type = engine::readInt(reply_, "type");
  if (type == 1) GameSignals::fightViewSignal.dispatch(Payload::named(kPveView).with("data", reply_));
  else if (type == 2) GameSignals::fightViewSignal.dispatch(Payload::named(kPvpView).with("data", reply_));
  else std::fprintf(stderr, "[fight] a reply of type %d opens no battle\n", type);
}

// Does nothing without a view, so openView(), delPanel() and the view's close function can all
// call it.
void FightSceneManager::removeView() {
  if (!view_) return;
  // The battle was the only thing the screen shake moves.
  Shake::instance().clear();
  view_->delPanel();
  view_->removeFromParent(true);
  view_.reset();
}

void FightSceneManager::openView(const Payload& payload) {
  if (closed_) return;
  // The old battle goes before the reply is checked, so a request whose data is not an object
  // leaves no battle open.
  removeView();
  const nlohmann::json& reply = payload.value("data");
  if (!reply.is_object()) return;
  // The close function holds the manager weakly, so handing it to the view cannot make the two own
  // each other.
  std::weak_ptr<BaseMediator> weak = std::static_pointer_cast<BaseMediator>(shared_from_this());
  auto close = [weak] {
    if (auto self = std::static_pointer_cast<FightSceneManager>(weak.lock())) self->removeView();
  };
  view_ = std::make_shared<FightSceneView>(close, payload.name() == kPveView ? 1 : 2);
  addChild(view_);
  Shake::instance().addItem(view_);
  // The data goes in last, when view_ is already set, attached and registered with the shake.
  view_->getBattleData(reply);
}

void FightSceneManager::delPanel() {
  if (closed_) return;
  // Set before the teardown, so a fight request or a finished texture load that arrives during it
  // opens nothing, and a second delPanel() returns early.
  closed_ = true;
  viewSignal_.disconnect();
  removeView();
  removeUiTexture();
  if (WispSound::isPlayBgSound()) {
    WispSound::setBgSoundUrl(GameConfig::getInstance().musicUrl.value("bg_music", std::string()));
    WispSound::setPlayBgSound(true);
  }
}

}  // namespace dorvane
