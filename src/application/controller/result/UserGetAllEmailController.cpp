/*
 * Requests one mailbox page and keeps EmailProxy's paging state in step with the outcome. The
 * reply handler marks the controller as loaded, and the destructor reads that mark to tell a
 * finished paging request from a failed one.
 */
#include "application/controller/result/UserGetAllEmailController.h"

#include <cstdio>
#include <memory>
#include <string>

#include "application/event/GameSignals.h"
#include "application/model/EmailProxy.h"
#include "engine/data/Json.h"

namespace dorvane {

UserGetAllEmailController::~UserGetAllEmailController() {
  // A paging request that did not bring its page leaves paging open for the next pull.
  if (paging_ && !loaded_) EmailProxy::getInstance().pageFailed();
}

void UserGetAllEmailController::start(const Payload& data) {
  page_ = engine::asInt(data.value("page"), 1);
  paging_ = engine::asBool(data.value("paging"), false);
  beginPlayerSend();
  sendObject["k"] = page_;
  sendObject["smailIds"] = EmailProxy::getInstance().analyzeEmail();
  addKey({"uid", "tid", "k", "smailIds"});

  auto complete = data.fn<void()>("completeFun");
  // Needs a controller owned by a shared_ptr. The weak pointer lets the handler update the proxy
  // even if the controller is gone.
  std::weak_ptr<UserGetAllEmailController> weak = std::static_pointer_cast<UserGetAllEmailController>(shared_from_this());
  const bool sent = request(kInterface, [complete, weak](const json& data) {
    if (data.is_null()) return;
    auto self = weak.lock();
    EmailProxy& proxy = EmailProxy::getInstance();
    proxy.isLoad = false;
    // A reply without "total" keeps the known page count.
    proxy.maxPage = engine::readInt(data, "total", proxy.maxPage);
    if (self) {
      self->loaded_ = true;
      // The page advances on arrival, not on sending: if page 3 fails, the proxy still stands at
      // 2.
      if (self->paging_) proxy.page = self->page_;
    }
    if (proxy.isTrue) {
      // Cleared before the dispatch, so one request to open the mail screen opens it once.
      proxy.isTrue = false;
      GameSignals::settingViewSignal.dispatch(Payload::named("mail_scenes_view"));
    }
    if (complete) complete();
  });
  if (!sent) std::fprintf(stderr, "[mail] no path for \"%s\"; nothing was sent\n", kInterface);
}

}  // namespace dorvane
