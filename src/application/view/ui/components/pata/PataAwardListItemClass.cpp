/*
 * Fills one row of a reward list from its JSON data and handles the claim made from it.
 * showPanel() finds the controls, commitData() writes level and rewards into them, and drawState()
 * picks the claim button or the greyed mark. The state is asked of PataProxy at each draw and not
 * kept in the row. A claim goes out with a callback that redraws the row and floats the rewards.
 */
#include "application/view/ui/components/pata/PataAwardListItemClass.h"

#include <cstdio>
#include <memory>

#include "application/model/PataProxy.h"
#include "application/utils/connection/FontAward.h"
#include "application/utils/effect/GrayScaleFilter.h"
#include "application/view/ui/common/WidgetSupport.h"
#include "engine/data/Json.h"

namespace dorvane {

PataAwardListItemClass::PataAwardListItemClass(pugi::xml_node panelXml) : BasicItemRenderer(panelXml) {}

void PataAwardListItemClass::showPanel() {
  title_ = itemPanel->sonDisplayAs<TText>("passNum_txt");
  box_ = itemPanel->sonDisplayAs<TScrollContainer>("item_ScrollContainer");
  claim_ = itemPanel->sonDisplayAs<TButton>("singleAward_btn");
  claimed_ = itemPanel->sonDisplayAs<TButton>("received_btn");
  if (!title_ || !box_ || !claim_ || !claimed_) std::fprintf(stderr, "[tower] a reward row template lacks a control\n");
  // The handler holds a bare this, so dispose() has to disconnect it.
  if (claim_) tap_ = claim_->triggeredSignal.add([this] { claim(); });
  if (claimed_) {
    GrayScaleFilter::getInstance().setfiltersFun(*claimed_);
    claimed_->setTouchable(false);
  }
}

void PataAwardListItemClass::commitData() {
  if (!itemPanel) return;
  level_ = engine::readInt(data(), "level");
  reward_ = engine::readString(data(), "rewad");
  if (title_) {
    std::string title("第 ");
    title.append(std::to_string(level_)).append(" 关");
    title_->setText(title);
  }
  if (box_) {
    // A row can be filled again with another level, so the old views leave the box before new ones
    // are added.
    for (const auto& v : awards_) box_->removeContent(v, true);
    awards_.clear();
    const float width = box_->wwidth;
    float x = 0;
    for (const std::string& entry : reward_.empty() ? std::vector<std::string>{} : WidgetSupport::split(reward_, ';')) {
      const auto f = WidgetSupport::split(entry, ',');
      if (f.size() < 3) continue;
      auto view = std::make_shared<AwardView>();
      view->setFileName(box_->fileName());
      box_->addContent(view);
      view->setType(static_cast<int>(WidgetSupport::toNumber(f[0])), WidgetSupport::toNumber(f[1]),
                    static_cast<int>(WidgetSupport::toNumber(f[2])));
      // Three entries fill the width, first at the left edge and third at the right.
      const float w = view->width(), at = static_cast<float>(awards_.size());
      // With a box 400 wide and views 100 wide the gap is 50, giving x = 0, 150 and 300; a fourth
      // would start at 450, outside the box. Skipped entries leave no hole, since the position
      // counts the views already added.
      x = at * (w + (width - 3 * w) / 2);
      view->setPosition(x, (box_->hheight - view->height()) / 2);
      awards_.push_back(view);
    }
  }
  drawState();
}

// State 1 shows the claim button, state 2 the claimed mark, and other values hide both.
void PataAwardListItemClass::drawState() {
  const int state = PataProxy::getInstance().judgeSingleRewardStatus(level_);
  if (claim_) claim_->setVisible(state == 1);
  if (claimed_) claimed_->setVisible(state == 2);
}

void PataAwardListItemClass::claim() {
  if (PataProxy::getInstance().judgeSingleRewardStatus(level_) != 1) return;
  // Copies, because the callback must float the rewards of the claimed level even after the row is
  // refilled or gone.
  const std::string reward = reward_;
  const int level = level_;
  std::weak_ptr<PataAwardListItemClass> weak = std::static_pointer_cast<PataAwardListItemClass>(shared_from_this());
  Payload data(nlohmann::json{{"level", level_}, {"index", index()}});
  data.withAny("comFun", std::function<void()>([weak, reward, level] {
    // The row may show another level by now, or be gone with the popup.
    if (auto self = weak.lock(); self && self->level_ == level) self->drawState();
    nlohmann::json entries = nlohmann::json::array();
    for (const std::string& e : WidgetSupport::split(reward, ';'))
      if (!e.empty()) entries.push_back(e);
    FontAward::getInstance().start(entries, 1);
  }));
  PataProxy::getInstance().getSingleReward(data);
}

void PataAwardListItemClass::dispose() {
  tap_.disconnect();
  if (claimed_) GrayScaleFilter::getInstance().delfiltersFun(*claimed_);
  if (box_)
    for (const auto& v : awards_) box_->removeContent(v, true);
  awards_.clear();
  BasicItemRenderer::dispose();
}

}  // namespace dorvane
