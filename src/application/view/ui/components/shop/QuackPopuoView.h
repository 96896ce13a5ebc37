#pragma once
// The fragment collection of the shop scene: nine slots, lit for each fragment the player holds,
// and a text that tells where the tapped slot's fragment is obtained. The slots show the counts
// of the moment of opening.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "application/view/ui/components/PopupPanelView.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/TPanel.h"
#include "system/utils/tcontrol/TText.h"

namespace dorvane {

class QuackPopuoView : public PopupPanelView<FeatureSubView> {
 public:
  static constexpr float kSideRight = 758;
  static constexpr float kSideTop = 14;
  static constexpr float kSlotShade = 0.1f;

  // args: "returnFun", the caller's way back, handed on to the shop; "close", the scene's
  // sub-view removal, kept and not called.
  QuackPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args);

  void initCommon() override;
  void initLevel() override {}
  void close() override;
  std::string shortName() const override { return "QuackPopuoView"; }

  // Lights the slots from the player's fragment counts.
  void quackVisible();
  // A tap on slot i: where its fragment comes from.
  void showSlot(int slot);
  void returnToShop();

  int slotCount() const { return static_cast<int>(slots_.size()); }
  bool lit(int slot) const;
  std::string depict() const { return depict_ ? depict_->text() : ""; }
  const TButtonPtr& returnButton() const { return returnBtn_; }

 private:
  void build() override;
  void clearPanel() override;

  Payload args_;
  std::function<void()> delFun_;
  TPanelPtr quackPanel_;
  std::vector<TPanelPtr> slots_;
  TTextPtr depict_;
  TButtonPtr returnBtn_;
  std::vector<engine::Connection> side_;
};

}  // namespace dorvane
