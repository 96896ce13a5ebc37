#pragma once
// The friends scene: one view, the friend list, rebuilt whenever it is asked for again.

#include <optional>
#include <string>

#include "application/view/ui/components/FeatureSceneManager.h"

namespace dorvane {

class FriendSceneManager : public FeatureSceneManager {
 public:
  FriendSceneManager(std::string name, std::weak_ptr<BaseMediator> host, std::optional<Payload> data = std::nullopt);

  void loadTextureComplete() override;

 private:
  void switchView(const Payload& p);
};

}  // namespace dorvane
