#pragma once
// One row of the hero chooser: the hero's head box, name, level, cost, HP and attack, stars and
// camp, and the put-in button, or the in-line-up mark and the take-out button for the slot's own
// hero. The row's data is {"id": the hero's owned id}.

#include <memory>

#include "application/vo/object/CardObject.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/BasicItemRenderer.h"
#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/TImage.h"
#include "system/utils/tcontrol/TPanel.h"
#include "system/utils/tcontrol/TText.h"

namespace dorvane {

class CommonView;

class TeamCardListItemClass : public BasicItemRenderer {
 public:
  explicit TeamCardListItemClass(pugi::xml_node panelXml = {}, int slot = 0);
  ~TeamCardListItemClass() override;

  void commitData() override;
  void dispose() override;

  CardPtr card() const;
  bool showsPutIn() const { return playedBtn_ && playedBtn_->visible(); }
  bool showsTakeOut() const { return demountBtn_ && demountBtn_->visible(); }
  std::string text(const char* name) const;

  void tapPutIn();
  void tapTakeOut();

 protected:
  void showPanel() override;

 private:
  void onHeadTouch(engine::Event& e);

  int slot_ = 0;
  TPanelPtr headPanel_, stars_, camps_;
  TTextPtr nameTxt_, levelTxt_, costTxt_, hpTxt_, atkTxt_;
  TImagePtr inLineUp_;
  TButtonPtr playedBtn_, demountBtn_;
  std::shared_ptr<CommonView> head_;
  float downY_ = 0;
  bool down_ = false;
  std::vector<engine::Connection> conns_;
};

}  // namespace dorvane
