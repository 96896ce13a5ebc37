#pragma once
// The equipment chooser: the pieces that fit one place of one line (the piece on that place on
// top). A row puts its piece on or takes the placed one off; every success, and the return
// button, lead back to the line-up screen.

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

class TeamEquipListPopuoView : public TeamChooserView {
 public:
  // args: "index" (the line), "place", "equip" (the piece there, from the card detail: no effect),
  // "close" (the scene's close function).
  TeamEquipListPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args);

  std::string shortName() const override { return "TeamEquipListPopuoView"; }

  // The equipment type a place takes: 0 weapon (2), 1 armour (3), 2 accessory (4 and up); -1
  // below 2.
  static int typeOfPlace(int place);
  // The pieces offered for the place of the line, in list order; experience equipment never.
  static CDataModel::EquipList offeredEquip(int line, int place);
  // The refusal for putting the piece on, or "" when it may go on.
  static std::string putOnRefusal(const EquipPtr& piece);
  // The put-on rule, then "updatEquip"; nothing unless line and place are above 0.
  static void putOn(const EquipPtr& piece, int line, int place);
  static void takeOff(const EquipPtr& piece);

  int line() const { return index_; }
  double equipId() const { return equip_; }
  int place() const { return place_; }

 private:
  engine::List::RendererFactory rowFactory(pugi::xml_node row) const override;
  std::vector<double> offeredIds() const override;
  void clearPanel() override { list_.reset(); }

  int place_ = 0;
  double equip_ = 0;
};

}  // namespace dorvane
