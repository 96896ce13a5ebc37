#pragma once
// A row of the card and equipment purchase list: the name, life, attack and stars of a card or a
// piece of equipment, and its head, whose tap opens the detail popup.

#include <memory>
#include <vector>

#include "application/view/ui/common/CommonView.h"
#include "application/vo/object/CardObject.h"
#include "application/vo/object/EquipObject.h"
#include "system/utils/tcontrol/BasicItemRenderer.h"
#include "system/utils/tcontrol/TPanel.h"
#include "system/utils/tcontrol/TText.h"

namespace dorvane {

class CardOrEquipListItemClass : public BasicItemRenderer {
 public:
  // One entry of the list: a card or a piece of equipment.
  struct Entry {
    CardPtr card;
    EquipPtr equip;
  };
  using Entries = std::shared_ptr<const std::vector<Entry>>;

  static constexpr float kHeadX = 16;
  static constexpr float kHeadY = 16;

  // Data {"index"}: the entry of `entries` the row shows.
  CardOrEquipListItemClass(pugi::xml_node panelXml, Entries entries);

  void commitData() override;
  void dispose() override;

  TTextPtr text(const std::string& name) const;
  const std::shared_ptr<CommonView>& head() const { return head_; }
  int stars() const;

 protected:
  void showPanel() override;

 private:
  Entries entries_;
  TTextPtr name_, hp_, atk_;
  TPanelPtr stars_;
  std::shared_ptr<CommonView> head_;
};

}  // namespace dorvane
