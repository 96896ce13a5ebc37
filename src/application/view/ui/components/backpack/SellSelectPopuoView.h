#pragma once
// The sell screen's star filter: four star toggles, all-on, and a confirmation that hands the
// sell list's entries of the chosen star counts back to the sell screen. Pops in over a dim mask
// and pops out before the scene takes it off.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "application/model/CDataModel.h"
#include "application/view/ui/components/PopupPanelView.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/TPanel.h"

namespace dorvane {

class SellSelectPopuoView : public PopupPanelView<FeatureSubView> {
 public:
  static constexpr const char* kNoStar = "请先选择需要刷选的星级";
  static constexpr float kMaskAlpha = 0.3f;
  using SelectFun = std::function<void(const CDataModel::CopyList&)>;

  // args: "selectArr" (std::shared_ptr<CDataModel::CopyList>, the sell list), "selectFun", "close"
  // (the scene takes the overlay off).
  SellSelectPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args);
  ~SellSelectPopuoView() override;

  void toggle(int star);
  void selectAll();
  void confirm();
  bool starOn(int star) const { return star >= 1 && star <= 4 && on_[static_cast<std::size_t>(star - 1)]; }

  void initCommon() override {}
  void initLevel() override {}
  // Pops out, then asks the scene to take it off.
  void close() override;
  std::string shortName() const override { return "SellSelectPopuoView"; }


 private:
  void build() override;

  std::shared_ptr<CDataModel::CopyList> list_;
  SelectFun selectFun_;
  std::function<void()> closeFun_;
  std::array<bool, 4> on_{};
  std::array<TButtonPtr, 4> stars_{};
  TButtonPtr close_, all_, enter_;
};

}  // namespace dorvane
