#pragma once
// One head of the line-up row: the lock with its opening level, the pulsing plus of an empty
// slot, or the hero's head box; the selection frame follows the slot the detail shows. A touch
// that ends without the row having scrolled selects the head.
//
// The row's data is {"index", "status", "level", "card"} (card: the hero's owned id).

#include <functional>
#include <memory>

#include "engine/display/DisplayObject.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/BasicItemRenderer.h"
#include "system/utils/tcontrol/TImage.h"
#include "system/utils/tcontrol/TList.h"
#include "system/utils/tcontrol/TPanel.h"
#include "system/utils/tcontrol/TText.h"

namespace dorvane {

class CommonView;

class TeamHeadListItemClass : public BasicItemRenderer {
 public:
  // The slot number of a selected head; the slot number the detail shows (0 for none).
  using ChangeFun = std::function<void(int index)>;
  using CurrentFun = std::function<int()>;

  // Type 1 heads the player's own heroes, type 2 the rank arena rival's.
  TeamHeadListItemClass(pugi::xml_node panelXml, ChangeFun change, CurrentFun current, int type = 1);
  ~TeamHeadListItemClass() override;

  static constexpr int kHeadsPerPage = 4;
  static constexpr float kHeadGap = 125;
  static constexpr float kHeadTrail = 120;
  // Lays the heads in a row that pages sideways, four to a page. The rows may outlive their
  // screen, so the functions hold it weakly.
  static void showHeads(const TListPtr& list, ChangeFun change, CurrentFun current, int type = 1);

  void commitData() override;
  void dispose() override;

  bool showsLock() const;
  bool showsPlus() const;
  bool showsHero() const;
  bool showsFrame() const;
  std::string lockText() const;

  // The touch ended here and the row did not scroll.
  void select();

 protected:
  void showPanel() override;
  void owner_scrollHandler() override { moved_ = true; }

 private:
  void onTouch(engine::Event& e);
  void hidePlus();

  ChangeFun change_;
  CurrentFun current_;
  int type_ = 1;
  TPanelPtr lockPanel_, headPanel_;
  TTextPtr levelTxt_;
  TImagePtr frame_;
  engine::DisplayObjectPtr plus_;
  std::shared_ptr<CommonView> head_;
  bool down_ = false, moved_ = false;
  engine::Connection touch_;
};

}  // namespace dorvane
