#pragma once
// The strengthening material chooser: the player's spare cards (or spare equipment of the
// target's kind) by rank, from which up to five are picked. It edits the strengthening screen's
// selection and reopens that screen with it; its return button brings back the selection it was
// opened with.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "application/model/CDataModel.h"
#include "application/view/ui/components/FeatureSubView.h"
#include "application/view/ui/components/login/EntryViewSupport.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/TList.h"
#include "system/utils/tcontrol/TPanel.h"
#include "system/utils/tcontrol/TText.h"

namespace dorvane {

class StrengDataListItemClass;

class StrengDataListPopuoView : public FeatureSubView {
 public:
  static constexpr float kRowHeight = 160;

  // args: "card" or "equip", "selectArr" (std::shared_ptr<CDataModel::CopyList>, edited in place),
  // "returnFun" (carried back), "close".
  StrengDataListPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args);
  ~StrengDataListPopuoView() override;

  // The candidates, by rank ascending: not in use, not the target itself.
  static CDataModel::CopyList candidates(const CardPtr& card, const EquipPtr& equip);

  // Counters, then every row's grey state.
  void selectionChanged();
  void goBack();
  void confirm();

  void delPanel() override;
  void initCommon() override {}
  void initLevel() override {}
  void close() override;
  std::string shortName() const override { return "StrengDataListPopuoView"; }

  const std::shared_ptr<CDataModel::CopyList>& selection() const { return selectArr_; }
  const CDataModel::CopyList& items() const { return itemArr_; }
  const TListPtr& list() const { return list_; }
  std::shared_ptr<StrengDataListItemClass> row(int index) const;
  std::string text(const char* name) const;
  const std::vector<std::string>& missingControls() const { return ui_.missingControls(); }

 private:
  void build();
  void showCounters();
  void reopen(CDataModel::CopyList selection);

  CardPtr card_;
  EquipPtr equip_;
  std::shared_ptr<CDataModel::CopyList> selectArr_;
  CDataModel::CopyList returnArr_, itemArr_;
  std::function<void()> returnFun_, closeFun_;
  EntryViewSupport ui_{"strengData"};
  TPanelPtr top_, panel_, bottom_;
  TListPtr list_;
  TTextPtr num_, exp_;
  TButtonPtr return_, select_;
  bool built_ = false, closed_ = false;
  std::vector<engine::Connection> conns_;
  engine::Connection added_;
};

}  // namespace dorvane
