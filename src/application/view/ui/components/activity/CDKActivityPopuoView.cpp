/*
 * Sends a typed gift code to the server and empties the input once the reply comes. build() leaves
 * a missing control null, so later steps test for it, and closed_ turns away whatever arrives
 * after delPanel().
 */
#include "application/view/ui/components/activity/CDKActivityPopuoView.h"

#include "application/model/OpenServiceProxy.h"
#include "application/utils/StaticFunctionClass.h"

namespace dorvane {

CDKActivityPopuoView::CDKActivityPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host,
                                           const Payload& args)
    : FeatureSubView(name, std::move(host), args) {
  setName("CDKActivityPopuoView");
  build();
}

void CDKActivityPopuoView::build() {
  panel_ = ui_.needPart<TPanel>("game1004_panel");
  if (!panel_) return;
  addChild(panel_);
  get_ = ui_.need<TButton>(panel_, "get_btn");
  input_ = ui_.need<TInputText>(panel_, "cdk_txt");
  if (input_) {
    input_->setMaxChars(kMaxChars);
    input_->setRestrict(kAllowed);
    conns_.push_back(EntryViewSupport::endEditingOnEnter(input_));
  }
  if (get_) conns_.push_back(get_->triggeredSignal.add([this] { send(); }));
}

void CDKActivityPopuoView::send() {
  if (closed_ || !input_) return;
  const std::string code = input_->text();
  if (code.empty()) {
    StaticFunctionClass::promptMsg(kEmpty);
    return;
  }
  // The reply may come after the panel is gone, so it holds the panel weakly: the input is cleared
  // only if still there, while the prompt shows either way.
  std::weak_ptr<CDKActivityPopuoView> weak = std::static_pointer_cast<CDKActivityPopuoView>(shared_from_this());
  OpenServiceProxy::getInstance().sendCDK(code, [weak] {
    if (auto self = weak.lock(); self && !self->closed_ && self->input_) self->input_->setText("");
    StaticFunctionClass::promptMsg(kSent);
  });
}

void CDKActivityPopuoView::delPanel() {
  if (closed_) return;
  // Set first, so a second call returns before touching controls already released.
  closed_ = true;
  conns_.clear();
  removeChildren(0, -1, true);
  panel_.reset();
  get_.reset();
  input_.reset();
}

}  // namespace dorvane
