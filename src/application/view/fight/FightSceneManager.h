#pragma once
// The battle scene's host, opened by "scenes_fight_view" with the first fight reply. It loads the
// battle's pictures and then opens the battle view for the reply's side (1 monsters, 2 a player).

#include "application/view/BaseMediator.h"
#include "engine/signal/Connection.h"

namespace dorvane {

class FightSceneView;

class FightSceneManager : public BaseMediator {
 public:
  FightSceneManager(std::string name, std::weak_ptr<BaseMediator> host, std::optional<Payload> data = std::nullopt);
  ~FightSceneManager() override;

  void loadTextureComplete() override;
  void delPanel() override;

  // The fight reply it was opened with (an empty object when none came).
  const nlohmann::json& reply() const { return reply_; }
  const std::shared_ptr<FightSceneView>& fightView() const { return view_; }

 private:
  void openView(const Payload& payload);
  void removeView();

  nlohmann::json reply_;
  std::shared_ptr<FightSceneView> view_;
  engine::Connection viewSignal_;
  bool closed_ = false;
};

}  // namespace dorvane
