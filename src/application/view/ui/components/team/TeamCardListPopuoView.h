#pragma once
// The hero chooser: the heroes that can go into one slot of the line-up (the slot's own hero on
// top), with the line-up's cost and cost limit. A row puts its hero in or takes the slot's hero
// out; every success, and the return button, lead back to the line-up screen.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "application/model/CDataModel.h"
#include "application/view/ui/components/team/TeamChooserView.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/TList.h"
#include "system/utils/tcontrol/TPanel.h"

namespace dorvane {

class TeamCardListPopuoView : public TeamChooserView {
 public:
  static constexpr const char* kOverCost = "cost已经超出，不能装备这个镖师！";
  static constexpr const char* kSameCard = "只能添加一个相同的镖师！";
  static constexpr int kDigitPitch = 18;

  // args: "index", the slot to fill; "close", the scene's close function.
  TeamCardListPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args);

  std::string shortName() const override { return "TeamCardListPopuoView"; }

  // The heroes offered for the slot, in list order; experience cards never.
  static CDataModel::CardList offeredCards(int slot);
  // The refusal text for putting the hero into the slot, or "" when it may go in.
  static std::string putInRefusal(const CardObject& card, int slot);
  // The put-in rules, then "updateLayout"; nothing for slot 0.
  static void putIn(const CardPtr& card, int slot);
  // "removeLayout" for the hero's slot.
  static void takeOut(const CardPtr& card);

  int slot() const { return index_; }

 private:
  engine::List::RendererFactory rowFactory(pugi::xml_node row) const override;
  std::vector<double> offeredIds() const override;
  void bindOwn() override;
  // The line-up's cost and the most it may cost.
  void showOwn() override;
  void builtOwn() override;
  void clearPanel() override;

  TPanelPtr costNum_, costMax_;
};

}  // namespace dorvane
