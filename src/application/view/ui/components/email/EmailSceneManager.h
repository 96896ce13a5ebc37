#pragma once
// The mail scene: the mail list and the writing screen replace each other; the mail being read
// shows above the list, and reading another closes it first.

#include <optional>
#include <string>

#include "application/view/ui/components/FeatureSceneManager.h"

namespace dorvane {

class EmailSceneManager : public FeatureSceneManager {
 public:
  EmailSceneManager(std::string name, std::weak_ptr<BaseMediator> host, std::optional<Payload> data = std::nullopt);

  void loadTextureComplete() override;
  void delPanel() override;
  // Closes the mail being read, while it shows.
  void delShowView() { closeOverlay(); }

 private:
  void switchView(const Payload& p);
};

}  // namespace dorvane
