#include "application/view/EmptyScreenHost.h"

namespace dorvane {

EmptyScreenHost::EmptyScreenHost(std::string className, bool isScene, std::string name,
                                 std::weak_ptr<BaseMediator> host, std::optional<Payload> data)
    : BaseMediator(std::move(name), std::move(host), std::move(data)),
      className_(std::move(className)),
      isScene_(isScene) {
  if (isScene_) loadTextureWhenAdded();
}

void EmptyScreenHost::delPanel() {
  ++delPanels_;
  removeUiTexture();
}

}  // namespace dorvane
