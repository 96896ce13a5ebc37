// The classes of mail, friends and chat: the mail and friends scenes' views, and the hall's chat
// panel, which the hall takes from the class registry.

#include "application/register/FeatureClasses.h"

#include <memory>

#include "application/RegisterClass.h"
#include "application/register/SubViewFactory.h"
#include "application/view/ui/components/SubViewRegistry.h"
#include "application/view/ui/components/chat/ChatPopuoView.h"
#include "application/view/ui/components/email/LookMailPopuoView.h"
#include "application/view/ui/components/email/MailListPopuoView.h"
#include "application/view/ui/components/email/SendMailPopuoView.h"
#include "application/view/ui/components/friend/FriendListPopuoView.h"

namespace dorvane {

void registerMailChatClasses(RegisterClass& r) {
  SubViewRegistry::add("email", "MailListPopuoView", madeSubView<MailListPopuoView>());
  SubViewRegistry::add("email", "LookMailPopuoView", madeSubView<LookMailPopuoView>());
  SubViewRegistry::add("email", "SendMailPopuoView", madeSubView<SendMailPopuoView>());
  SubViewRegistry::add("friend", "FriendListPopuoView", madeSubView<FriendListPopuoView>());
  r.add("application.view.ui.components.chat", "ChatPopuoView",
        [](const std::string& name, std::weak_ptr<BaseMediator> host, std::optional<Payload> data) -> BaseMediatorPtr {
          return std::make_shared<ChatPopuoView>(name, std::move(host), std::move(data));
        });
}

}  // namespace dorvane
