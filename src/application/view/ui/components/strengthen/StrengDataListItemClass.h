#pragma once
// One row of the strengthening material chooser: the item's head, name, stars, level and the
// experience it gives, and the toggle that puts it into or takes it out of the shared selection.
// Unselected rows go grey while the selection is full. The row's data is {"id": owned id}.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "application/model/CDataModel.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/BasicItemRenderer.h"
#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/TPanel.h"
#include "system/utils/tcontrol/TText.h"

namespace dorvane {

class CommonView;

class StrengDataListItemClass : public BasicItemRenderer {
 public:
  static constexpr const char* kSameName = "同名卡可用于突破卡牌等级上限，是否在这里作为普通材料强化？";
  static constexpr int kLevelPitch = 15;
  static constexpr int kExpPitch = 20;

  // equipMode: the rows hold equipment, not cards.
  StrengDataListItemClass(pugi::xml_node panelXml, bool equipMode);
  ~StrengDataListItemClass() override;

  // The chooser's shared selection, its counters' refresh and, in hero mode, the hero's name.
  std::shared_ptr<CDataModel::CopyList> selectItem;
  std::function<void()> selectFun;
  std::string cardName;

  // The item the row shows, from the model.
  std::shared_ptr<BaseCardObject> item() const;
  bool selected() const { return selected_; }
  bool greyed() const { return greyed_; }
  // The toggle's trigger.
  void tapSelect();
  // Grey while the selection is full and this row is not in it.
  void isMaxNum();
  // The experience this item gives, fraction dropped.
  static int expOf(const BaseCardObject& item);

  void commitData() override;
  void dispose() override;

 protected:
  void showPanel() override;

 private:
  void choose(bool on);
  void digits(const TPanelPtr& panel, int value, const char* style, int pitch);

  bool equipMode_ = false;
  bool selected_ = false;
  bool greyed_ = false;
  TPanelPtr headPanel_, stars_, levelPanel_, expPanel_;
  TTextPtr name_;
  TButtonPtr select_;
  std::shared_ptr<CommonView> head_;
  std::vector<engine::Connection> conns_;
};

}  // namespace dorvane
