#pragma once
// What the hero and the equipment strengthening screens share: up to five spare copies fed to
// one target for silver. The screen previews the experience, the cost, the level reached with
// its HP and attack gains, checks the request in a fixed order, sends it, and after the two
// particle stages shows the target as the server left it. The two screens differ in their
// target's figures, their checks and their request type.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "application/model/CDataModel.h"
#include "application/utils/StaticFunctionClass.h"
#include "application/view/ui/components/card/CardFaceView.h"
#include "application/view/ui/components/strengthen/StrengView.h"
#include "application/view/ui/components/strengthen/StrengthenPanelView.h"
#include "application/view/ui/components/strengthen/StrengthenSupport.h"

namespace dorvane {

class StrengthenFeedView : public StrengthenPanelView {
 public:
  static constexpr const char* kNoMaterial = "没有选择强化材料";
  static constexpr const char* kNoSilver = "银币不足";
  static constexpr const char* kOverflow = "强化经验溢出是否继续，是否继续？";
  static constexpr const char* kSenior = "强化素材卡中包含有高星级卡片，是否继续强化？";
  static constexpr const char* kNoSpare = "没有1-3星可强化的卡牌";
  static constexpr float kSlotPitch = 140;

  void refreshSlots();
  void preview();
  void tapSlot(const StrengView::ItemPtr& item);
  void openChooser();
  void autoFill();
  void strengthen();
  // The success sequence, as the request's callback runs it.
  void strengthened();

  const std::shared_ptr<CDataModel::CopyList>& selection() const { return selectArr_; }
  const std::vector<StrengViewPtr>& slots() const { return slots_; }
  const StaticFunctionClass::ExpAndMoney& dataObj() const { return dataObj_; }
  int previewLevel() const { return level_; }

 protected:
  struct Kind {
    const char* screen;      // in missing-control reports
    const char* panel;       // the layout part under the top bar
    const char* noTarget;    // the prompt when there is nothing to strengthen
    const char* upType;      // the request's "type"
    const char* tutorial;    // the tutorial event and its first step; the next two follow
    int tutorialStep;
  };
  // args: "selectArr" (std::shared_ptr<CDataModel::CopyList>, edited in place), "returnFun", "close".
  StrengthenFeedView(const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args, Kind kind);

  // The record strengthened; null when the screen was opened without one.
  virtual const BaseCardObject* target() const = 0;
  virtual int rank() const = 0;
  virtual int hpAt(int level) const = 0;
  virtual int atkAt(int level) const = 0;
  // Which gains the preview shows.
  virtual bool showsHp() const { return true; }
  virtual bool showsAtk() const { return true; }
  // The level the preview reads for a gain.
  virtual int capped(int level) const { return level; }
  // What the preview shows beside the level and gains.
  virtual void previewMore() {}
  // The target's own refusal (silver, level) as its prompt; null when it may be strengthened.
  virtual const char* refusal() const = 0;
  // The payload with the target under the chooser's key.
  virtual Payload withTarget(Payload data) const = 0;
  virtual CDataModel::CopyList autoPicks() const = 0;
  virtual void fillSlot(StrengView& slot, const StrengView::ItemPtr& item) = 0;
  // The target's face in the host; redrawn after a success and closed with the screen.
  virtual std::shared_ptr<CardFaceView> makeFace(const CardFaceView::HostPtr& host) = 0;
  // The screen's own controls, after the shared ones.
  virtual void bindOwn() {}

  void clearPanel() override;

  std::shared_ptr<CDataModel::CopyList> selectArr_;
  StaticFunctionClass::ExpAndMoney dataObj_;
  int level_ = 0;
  TPanelPtr head_, items_;
  TTextPtr hp_, atk_, level1_, level2_, hpJia_, atkJia_, exp_, consume_;
  TImagePtr bar_;
  // The bar's full size, taken before any clip: a clipped bar measures only what shows.
  float barWidth_ = 0, barHeight_ = 0;

 private:
  void build() override;
  void bindControls();
  void send();
  void stage(const char* set, bool travel, std::function<void()> next);
  void finishSuccess();
  void tutorialStep(int step) const;
  void redrawFace();

  Kind kind_;
  TButtonPtr qianghua_, zidong_;
  std::shared_ptr<engine::DisplayObjectContainer> faceHost_;
  std::shared_ptr<CardFaceView> face_;
  std::vector<StrengViewPtr> slots_;
  StrengthenSupport::Stages stages_;
};

}  // namespace dorvane
