#pragma once
// One row of the hero chooser: beside the shared row, the hero's cost, HP, attack and camp; the
// put-in button, or the in-line-up mark and the take-out button for the slot's own hero.

#include <memory>
#include <string>

#include "application/view/ui/components/team/TeamChooserRow.h"
#include "application/vo/object/CardObject.h"

namespace dorvane {

class TeamCardListItemClass : public TeamChooserRow {
 public:
  explicit TeamCardListItemClass(pugi::xml_node panelXml = {}, int slot = 0);
  ~TeamCardListItemClass() override;

  void commitData() override;

  CardPtr card() const;
  bool showsPutIn() const { return putBtn_ && putBtn_->visible(); }
  bool showsTakeOut() const { return demountBtn_ && demountBtn_->visible(); }
  std::string text(const char* name) const;

  void tapPutIn();
  void tapTakeOut();

 private:
  bool bindOwn() override;
  void openDetail() override;
  void put() override { tapPutIn(); }
  void take() override { tapTakeOut(); }

  int slot_ = 0;
  TPanelPtr camps_;
  TTextPtr costTxt_, hpTxt_, atkTxt_;
};

}  // namespace dorvane
