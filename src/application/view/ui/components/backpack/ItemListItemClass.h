#pragma once
// A backpack row of one prop: name, count, picture, and the way to the shop, which comes back to
// the backpack's props tab.

#include <memory>
#include <vector>

#include "application/vo/object/ItemObject.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/BasicItemRenderer.h"
#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/TText.h"

namespace dorvane {

class CommonView;

class ItemListItemClass : public BasicItemRenderer {
 public:
  static constexpr int kPropsTab = 4;

  explicit ItemListItemClass(pugi::xml_node panelXml);
  ~ItemListItemClass() override;

  ItemPtr record() const;
  void commitData() override;
  void goToShop();
  void dispose() override;

  std::string nameText() const { return name_ ? name_->text() : ""; }
  std::string numText() const { return num_ ? num_->text() : ""; }

 protected:
  void showPanel() override;

 private:
  TPanelPtr row_;
  TTextPtr name_, num_;
  TButtonPtr shop_;
  std::shared_ptr<CommonView> head_;
  std::vector<engine::Connection> conns_;
};

}  // namespace dorvane
