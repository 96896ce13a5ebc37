/*
 * Loads the arena's textures once on stage, then dispatches the first view's name on
 * pvpRankViewSignal, which its own switchView answers.
 */
#include "application/view/ui/components/pvpRank/PvpRankSceneManager.h"

namespace dorvane {

PvpRankSceneManager::PvpRankSceneManager(std::string name, std::weak_ptr<BaseMediator> host,
                                         std::optional<Payload> data)
    : FeatureSceneManager("pvpRank", std::move(name), std::move(host), std::nullopt),
      gotoData_(data ? data->value("data") : json()) {
  listen(GameSignals::pvpRankViewSignal, [this](const Payload& p) { switchView(p); });
  appendGroup("pvpRankUi");
  startWhenAdded([this] { loadTexture(); });
}

void PvpRankSceneManager::loadTextureComplete() {
  setBackground(bgName);
  std::string first = "pvp_rank_mian_view";
  // An eName that is not a string is ignored.
  if (gotoData_.is_object() && gotoData_.value("eName", json()).is_string())
    first = gotoData_["eName"].get<std::string>();
  GameSignals::pvpRankViewSignal.dispatch(Payload::named(first));
}

void PvpRankSceneManager::switchView(const Payload& p) {
  // Other names on the signal leave the current view in place.
  if (p.name() != "pvp_rank_mian_view") return;
  bar(true);
  replaceView("PvpRankPopuoView", withClose().with("page", 0));
}

void PvpRankSceneManager::delPanel() {
  FeatureSceneManager::delPanel();
  clearView();
}

}  // namespace dorvane
