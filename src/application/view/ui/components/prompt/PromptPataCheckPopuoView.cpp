/*
 * Fills the tower's confirmation box and keeps its check box in step with the isPataShowTips
 * setting. The settings file is read when the panel is filled and written back on each change of
 * the tick.
 */
#include "application/view/ui/components/prompt/PromptPataCheckPopuoView.h"

#include "application/GameConfig.h"
#include "application/utils/connection/AnalyzeJson.h"
#include "system/utils/tcontrol/TCheck.h"
#include "system/utils/tcontrol/TText.h"

namespace dorvane {

PromptPataCheckPopuoView::PromptPataCheckPopuoView(std::shared_ptr<PromptObject> request, DelFun delFun)
    : PromptPopuoView(std::move(request), std::move(delFun), "pataTolRewardTips_panel") {}

void PromptPataCheckPopuoView::fillPanel() {
  // The whole object is kept, so that saveChoice can change one key and write the others back as
  // they were read.
  settings_ = AnalyzeJson::getInstance().getObject(GameConfig::getInstance().musicPath);
  if (auto txt = panel_->sonDisplayAs<TText>("word_txt")) {
    txt->setWordWrap(true);
    // This box always reads its text as markup.
    txt->setHtml(true);
    txt->setText(request_ ? request_->content : "");
  }
  if (auto check = panel_->sonDisplayAs<TCheck>("pataTRNoTips_check")) {
    // The tick means the opposite of the setting: with isPataShowTips true the box starts
    // unticked. The state is set before the handler is connected, so opening the box does not
    // count as a choice.
    check->setSelected(!GameConfig::getInstance().isPataShowTips);
    check_ = check->changeSignal.add([this](bool ticked) { saveChoice(ticked); });
  }
  bindButton("pataTrOk_btn", [r = request_] { if (r) r->callOk(); });
  bindButton("pataTrQx_btn", [r = request_] { if (r) r->callNo(); });
}

void PromptPataCheckPopuoView::saveChoice(bool ticked) {
  GameConfig& c = GameConfig::getInstance();
  c.isPataShowTips = !ticked;
  settings_["isPataShowTips"] = c.isPataShowTips;
  AnalyzeJson::getInstance().writeObject(settings_, c.musicPath);
}

}  // namespace dorvane
