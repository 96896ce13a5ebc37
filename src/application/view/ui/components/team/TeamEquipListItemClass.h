#pragma once
// One row of the equipment chooser: the shared row with the put-on button, or the placed mark and
// the take-off button for the piece on this place.

#include <memory>

#include "application/view/ui/components/team/TeamChooserRow.h"
#include "application/vo/object/EquipObject.h"

namespace dorvane {

class TeamEquipListItemClass : public TeamChooserRow {
 public:
  explicit TeamEquipListItemClass(pugi::xml_node panelXml = {}, int line = 0, int place = 0);
  ~TeamEquipListItemClass() override;

  void commitData() override;

  EquipPtr equip() const;
  bool showsPutOn() const { return putBtn_ && putBtn_->visible(); }
  bool showsTakeOff() const { return demountBtn_ && demountBtn_->visible(); }

  void tapPutOn();
  void tapTakeOff();

 private:
  void openDetail() override;
  void put() override { tapPutOn(); }
  void take() override { tapTakeOff(); }

  int line_ = 0, place_ = 0;
};

}  // namespace dorvane
