/*
 * Takes a title and a body and hands them to EmailProxy as one mail. build() runs once on reaching
 * the stage, limits both inputs and fits the layout above the bottom bar; the two buttons then
 * lead to sendMail() and returnToList(). Moving back to the list goes through the mail scene's
 * signal, and delPanel() cuts the buttons before the controls are removed.
 */
#include "application/view/ui/components/email/SendMailPopuoView.h"

#include <algorithm>

#include "application/event/GameSignals.h"
#include "application/model/EmailProxy.h"
#include "application/utils/StaticFunctionClass.h"
#include "application/view/BottomManager.h"
#include "engine/event/Event.h"

namespace dorvane {

namespace {

constexpr float kAboveBar = 20;

}  // namespace

SendMailPopuoView::SendMailPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args)
    : FeatureSubView(name, std::move(host), args), delFun_(args.fn<void()>("close")) {
  setName("SendMailPopuoView");
  added_ = addEventListener(engine::Event::ADDED_TO_STAGE, [this](engine::Event& e) {
    // Reacts to this view's own arrival on the stage, and not once it is built or closed.
    if (e.target() != this || built_ || closed_) return;
    build();
  });
}

void SendMailPopuoView::build() {
  built_ = true;
  added_.disconnect();
  panel_ = ui_.needPart<TPanel>("usercomplaint_panel");
  // Without the panel the form stays empty; built_ is already set, so there is no second try.
  if (!panel_) return;
  addChild(panel_);
  StaticFunctionClass::adaptive(*panel_, 2);
  bg_ = ui_.need<engine::DisplayObject>(panel_, "bg_Scale9Image");
  listBg_ = ui_.need<engine::DisplayObject>(panel_, "listBg_Scale9Image");
  titleTxt_ = ui_.need<TInputText>(panel_, "title_txt");
  msgTxt_ = ui_.need<TInputText>(panel_, "msg_txt");
  returnBtn_ = ui_.need<TButton>(panel_, "return_btn");
  sendBtn_ = ui_.need<TButton>(panel_, "send_btn");
  if (titleTxt_) titleTxt_->setMaxChars(kTitleChars);
  if (msgTxt_) {
    msgTxt_->setMaxChars(kBodyChars);
    msgTxt_->setWordWrap(true);
  }
  // The buttons stand above the bottom bar; the backgrounds and the body reach down to them.
  const float scale = panel_->scaleY() > 0 ? panel_->scaleY() : 1;
  // The bar's y in the panel's own units: bar at 900, panel at 100 and scale 2 give 400.
  const float barTop = (BottomManager::getInstance().y() - panel_->y()) / scale;
  // Ends as the top of the highest button, or stays at the bar when both are missing. With barTop
  // 400 and buttons 60 and 80 high, they stand at 320 and 300, and top is 300.
  float top = barTop;
  for (const auto& btn : {returnBtn_, sendBtn_}) {
    if (!btn) continue;
    btn->setY(barTop - kAboveBar - btn->height());
    top = std::min(top, btn->y());
  }
  for (const auto& bg : {bg_, listBg_})
    if (bg) bg->setHeight(std::max(0.0f, top - bg->y()));
  // The body stops 20 above that, at 280 in the same example, and its height never goes below
  // zero.
  if (msgTxt_) msgTxt_->setSize(msgTxt_->width(), std::max(0.0f, top - kAboveBar - msgTxt_->y()));
  if (returnBtn_) conns_.push_back(returnBtn_->triggeredSignal.add([this] { returnToList(); }));
  if (sendBtn_) conns_.push_back(sendBtn_->triggeredSignal.add([this] { sendMail(); }));
}

void SendMailPopuoView::sendMail() {
  if (closed_ || !titleTxt_ || !msgTxt_) return;
  // The title is checked first and returns, so two empty fields raise one prompt, not two.
  if (titleTxt_->text().empty()) {
    StaticFunctionClass::promptMsg(kNoTitleText);
    return;
  }
  if (msgTxt_->text().empty()) {
    StaticFunctionClass::promptMsg(kNoBodyText);
    return;
  }
  // The form stays until the server has taken the mail: its success shows the list instead.
  EmailProxy::getInstance().sendInfoMail(Payload().with("subject", titleTxt_->text()).with("message", msgTxt_->text()));
}

void SendMailPopuoView::returnToList() {
  GameSignals::emailViewSignal.dispatch(Payload::named("mail_scenes_view"));
}

void SendMailPopuoView::close() {
  if (delFun_) delFun_();
}

void SendMailPopuoView::delPanel() {
  if (closed_) return;
  // Set first, so a repeated call returns at once and sendMail() does nothing from here on.
  closed_ = true;
  conns_.clear();
  added_.disconnect();
  removeChildren(0, -1, true);
  panel_.reset();
}

}  // namespace dorvane
