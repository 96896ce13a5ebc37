// The classes of mail, friends and chat: the mail and friends scenes' views, and the hall's chat
// panel, which the hall takes from the class registry.

#include "application/register/FeatureClasses.h"

#include <memory>

#include "application/RegisterClass.h"
#include "application/view/ui/components/SubViewRegistry.h"
#include "application/view/ui/components/chat/ChatPopuoView.h"
#include "application/view/ui/components/email/LookMailPopuoView.h"
#include "application/view/ui/components/email/MailListPopuoView.h"
#include "application/view/ui/components/email/SendMailPopuoView.h"
#include "application/view/ui/components/friend/FriendListPopuoView.h"

namespace dorvane {

namespace {

template <typename View>
SubViewRegistry::Factory made() {
  return [](const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args) {
    return std::make_shared<View>(name, std::move(host), args);
  };
}

}  // namespace

void registerMailChatClasses(RegisterClass& r) {
  SubViewRegistry::add("email", "MailListPopuoView", made<MailListPopuoView>());
  SubViewRegistry::add("email", "LookMailPopuoView", made<LookMailPopuoView>());
  SubViewRegistry::add("email", "SendMailPopuoView", made<SendMailPopuoView>());
  SubViewRegistry::add("friend", "FriendListPopuoView", made<FriendListPopuoView>());
  r.add("application.view.ui.components.chat", "ChatPopuoView",
        [](const std::string& name, std::weak_ptr<BaseMediator> host, std::optional<Payload> data) -> BaseMediatorPtr {
          return std::make_shared<ChatPopuoView>(name, std::move(host), std::move(data));
        });
}

}  // namespace dorvane
