/*
 * Runs the daily practice panel: a track shows the days and starts practise(), which asks the
 * proxy whether it may go on, sends the request and redraws the track on the reply. The activity's
 * description is split once in build() into the title and text that the instructions button shows.
 */
#include "application/view/ui/components/activity/NowActivityPopuoView.h"

#include "application/model/AwardProxy.h"
#include "application/model/DailyLogProxy.h"
#include "application/model/OpenServiceProxy.h"
#include "application/utils/StaticFunctionClass.h"

namespace dorvane {

NowActivityPopuoView::NowActivityPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host,
                                           const Payload& args)
    : FeatureSubView(name, std::move(host), args), activity_(args.shared<OpenServiceObject>("activity")) {
  setName("NowActivityPopuoView");
  build();
}

void NowActivityPopuoView::build() {
  panel_ = ui_.needPart<TPanel>("game1003_panel");
  if (!panel_) return;
  addChild(panel_);
  instructions_ = ui_.need<TButton>(panel_, "instructions_btn");
  // The title before the first "##"; each later part on its own lines.
  const std::string desc = activity_ ? activity_->activityDesc : "";
  // For "Rules##a##b" the title is "Rules" and "a##b" goes on to be split into paragraphs. Without
  // "##" the whole description is the title and the text is a single line break.
  const auto cut = desc.find("##");
  title_ = desc.substr(0, cut);
  std::string text(1, '\n');
  if (cut != std::string::npos) text += StaticFunctionClass::getAnalyzeMessage(desc.substr(cut + 2), "##", "\n\n");
  text_ = std::move(text);

  track_ = std::make_shared<NowView>();
  // The track dies with the panel and drops this in its dispose.
  track_->nowFun = [this] { practise(); };
  panel_->addChild(track_);
  track_->changeNiu(OpenServiceProxy::getInstance().nowArr());
  if (instructions_) conns_.push_back(instructions_->triggeredSignal.add([this] { showInstructions(); }));
}

void NowActivityPopuoView::practise() {
  if (closed_ || !track_) return;
  if (!OpenServiceProxy::getInstance().isNow()) {
    StaticFunctionClass::promptMsg(kDone);
    return;
  }
  std::weak_ptr<NowActivityPopuoView> weak = std::static_pointer_cast<NowActivityPopuoView>(shared_from_this());
  // Without an activity record the request falls back to id 2. The day sent is the track's
  // dayIndex at the moment of the call.
  DailyLogProxy::getInstance().sendHandActive(activity_ ? activity_->activityId : 2, track_->dayIndex, [weak] {
    // Done once per login, whether the server granted it or refused it.
    OpenServiceProxy::getInstance().isNows = true;
    // The login's flag is set before this and outside the weak check, so it holds even if the
    // panel closed while waiting.
    if (auto self = weak.lock()) self->completed();
  });
}

void NowActivityPopuoView::completed() {
  if (closed_ || !track_) return;
  track_->changeNiu(OpenServiceProxy::getInstance().nowArr());
}

void NowActivityPopuoView::showInstructions() { AwardProxy::getInstance().messageAward(title_, text_); }

void NowActivityPopuoView::delPanel() {
  if (closed_) return;
  closed_ = true;
  conns_.clear();
  // Disposed before the panel is released, since nowFun holds a bare pointer to this view.
  if (track_) track_->dispose();
  removeChildren(0, -1, true);
  track_.reset();
  panel_.reset();
}

}  // namespace dorvane
