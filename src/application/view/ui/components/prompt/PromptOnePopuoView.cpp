/*
 * Fills the plain message box: a text field built in place of the template's text control shows
 * the message, and the ok and no buttons are bound to the request.
 */
#include "application/view/ui/components/prompt/PromptOnePopuoView.h"

#include "application/utils/StaticFunctionClass.h"
#include "engine/display/TextField.h"
#include "system/utils/tcontrol/TText.h"

namespace dorvane {

PromptOnePopuoView::PromptOnePopuoView(std::shared_ptr<PromptObject> request, DelFun delFun)
    : PromptPopuoView(std::move(request), std::move(delFun), "silverinsufficient_panel") {}

void PromptOnePopuoView::fillPanel() {
  const std::string content = request_ ? request_->content : "";
  if (auto txt = panel_->sonDisplayAs<TText>("content_txt")) {
    // The control only lends its place, size and font size, 24 when none is given, so it is hidden
    // to keep it from showing along with the new field.
    txt->setVisible(false);
    // Plain text whatever isHtml says: markup shows as written.
    const int size = txt->font_size.empty() ? 24 : std::atoi(txt->font_size.c_str());
    auto field = StaticFunctionClass::makeTextField(txt->width(), txt->height(), txt->x(), txt->y(), content, size);
    field->setName("content_field");
    panel_->addChild(field);
  }
  bindButton("ok_btn", [r = request_] { if (r) r->callOk(); });
  bindButton("no_btn", [r = request_] { if (r) r->callNo(); });
  applyButtonSet(false);
}

}  // namespace dorvane
