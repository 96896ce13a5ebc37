#pragma once
// The login scene: puts the login picture on the display root, drops the native loading bar and
// switches between the login, register and login-init views on loginViewSignal. Only the newest
// login scene hears that signal.

#include <memory>
#include <string>
#include <vector>

#include "application/view/BaseMediator.h"
#include "engine/display/Image.h"

namespace dorvane {

class LoginSceneManager : public BaseMediator {
 public:
  LoginSceneManager(std::string name, std::weak_ptr<BaseMediator> host, std::optional<Payload> data = std::nullopt);

  void loadTextureComplete() override;
  void delPanel() override;

  // The view on display, by its class name ("" when none).
  const std::string& viewClass() const { return viewClass_; }
  const engine::ImagePtr& background() const { return bg_; }

 private:
  void switchView(const Payload& p);
  void showView(const std::string& className);

  std::string bgName_ = "loginsBg";
  engine::ImagePtr bg_;
  std::string viewClass_;
  engine::Connection signalConn_;
};

}  // namespace dorvane
