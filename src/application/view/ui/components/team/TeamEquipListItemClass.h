#pragma once
// One row of the equipment chooser: the piece's head box, name, level and stars, and the put-on
// button, or the placed mark and the take-off button for the piece on this place. The row's data
// is {"id": the piece's owned id}.

#include <memory>
#include <vector>

#include "application/vo/object/EquipObject.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/BasicItemRenderer.h"
#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/TImage.h"
#include "system/utils/tcontrol/TPanel.h"
#include "system/utils/tcontrol/TText.h"

namespace dorvane {

class CommonView;

class TeamEquipListItemClass : public BasicItemRenderer {
 public:
  explicit TeamEquipListItemClass(pugi::xml_node panelXml = {}, int line = 0, int place = 0);
  ~TeamEquipListItemClass() override;

  void commitData() override;
  void dispose() override;

  EquipPtr equip() const;
  bool showsPutOn() const { return replaceBtn_ && replaceBtn_->visible(); }
  bool showsTakeOff() const { return demountBtn_ && demountBtn_->visible(); }

  void tapPutOn();
  void tapTakeOff();

 protected:
  void showPanel() override;

 private:
  void onHeadTouch(engine::Event& e);

  int line_ = 0, place_ = 0;
  TPanelPtr headPanel_, stars_;
  TTextPtr nameTxt_, levelTxt_;
  TImagePtr placedMark_;
  TButtonPtr replaceBtn_, demountBtn_;
  std::shared_ptr<CommonView> head_;
  float downY_ = 0;
  bool down_ = false;
  std::vector<engine::Connection> conns_;
};

}  // namespace dorvane
