#pragma once
// The scene layer: builds the scene a request names and keeps the old one on screen, under the
// cover, until the new one has its textures and content.

#include "application/view/BaseMediator.h"

namespace dorvane {

class SceneManager : public BaseMediator {
 public:
  SceneManager();
  static std::shared_ptr<SceneManager> create() { return std::make_shared<SceneManager>(); }

  void openScene(const Payload& p);
  void returnFun() override;

 private:
  engine::Connection request_;
};

// The request's data as the built class receives it: only the "data" key counts; absent or null
// means none.
std::optional<Payload> routedData(const Payload& p);

}  // namespace dorvane
