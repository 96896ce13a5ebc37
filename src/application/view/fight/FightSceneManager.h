#pragma once
// The battle scene's host, opened by "scenes_fight_view" with the fight reply. Until the battle
// itself is built it stands in: on opening it parts the loading clouds and, once they have gone,
// hands the reply's end round to the fight dispatcher, so the result popup and the return follow
// as after a fight.

#include "application/view/BaseMediator.h"
#include "engine/signal/Connection.h"

namespace dorvane {

class FightSceneManager : public BaseMediator {
 public:
  FightSceneManager(std::string name, std::weak_ptr<BaseMediator> host, std::optional<Payload> data = std::nullopt);

  void loadTextureComplete() override;
  void delPanel() override;

  // The fight reply it was opened with (an empty object when none came).
  const nlohmann::json& reply() const { return reply_; }
  // The reply's last round when it is an end round; null otherwise.
  static const nlohmann::json* endRoundOf(const nlohmann::json& reply);

 private:
  void showResult();

  nlohmann::json reply_;
  bool closed_ = false;
};

}  // namespace dorvane
