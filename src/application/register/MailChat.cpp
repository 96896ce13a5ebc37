#include "application/register/MailChat.h"

#include "application/RegisterClass.h"
#include "application/view/ui/components/chat/ChatPopuoView.h"

namespace dorvane {

void registerMailChatClasses(RegisterClass& r) {
  r.add("application.view.ui.components.chat", "ChatPopuoView",
        [](const std::string& name, std::weak_ptr<BaseMediator> host, std::optional<Payload> data) -> BaseMediatorPtr {
          return std::make_shared<ChatPopuoView>(name, std::move(host), std::move(data));
        });
}

}  // namespace dorvane
