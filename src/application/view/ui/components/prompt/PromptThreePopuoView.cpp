#include "application/view/ui/components/prompt/PromptThreePopuoView.h"

#include "system/utils/tcontrol/TText.h"

namespace dorvane {

PromptThreePopuoView::PromptThreePopuoView(std::shared_ptr<PromptObject> request, DelFun delFun)
    : PromptPopuoView(std::move(request), std::move(delFun), "challenge_panel") {}

void PromptThreePopuoView::fillPanel() {
  if (auto txt = panel_->sonDisplayAs<TText>("content_txt")) {
    txt->setWordWrap(true);
    // The message stands in the middle of the room above the buttons, as in the one-button kind.
    txt->setVAlign(engine::VAlign::Center);
    // Set before the text, so the markup is read rather than shown. The senders escape what
    // came from outside.
    txt->setHtml(request_ && request_->isHtml);
    txt->setText(request_ ? request_->content : "");
  }
  bindButton("ok_btn", [r = request_] { if (r) r->callOk(); });
  bindButton("no_btn", [r = request_] { if (r) r->callNo(); });
  applyButtonSet(false);
}

}  // namespace dorvane
