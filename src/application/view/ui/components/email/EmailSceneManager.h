#pragma once
// The mail scene: the mail list and the writing screen replace each other; the mail being read
// shows above the list, and reading another closes it first.

#include <memory>
#include <optional>
#include <string>

#include "application/view/ui/components/FeatureSceneManager.h"

namespace dorvane {

class LookMailPopuoView;

class EmailSceneManager : public FeatureSceneManager {
 public:
  EmailSceneManager(std::string name, std::weak_ptr<BaseMediator> host, std::optional<Payload> data = std::nullopt);

  void loadTextureComplete() override;
  void delPanel() override;
  // Closes the mail being read, while it shows.
  void delShowView();
  const std::shared_ptr<LookMailPopuoView>& lookView() const { return look_; }

 private:
  void switchView(const Payload& p);
  void showView(engine::DisplayObjectPtr view);
  void showMail(const Payload& p);

  std::shared_ptr<LookMailPopuoView> look_;
};

}  // namespace dorvane
