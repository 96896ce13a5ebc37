#pragma once
// A row of the server list: the server's name (with "(维护中)" and the whole row grey while it is
// under maintenance), the chosen frame when it is the chosen server and the new mark while it is
// new. A tap that drifts at most movieNum points up or down chooses the server, unless it is under
// maintenance; the chosen frame then follows in every row of both lists.
//
// The row's data is {"sId": id}; the record is looked up in ServerProxy at each refresh.

#include <memory>

#include "application/vo/object/ServerObject.h"
#include "engine/signal/Connection.h"
#include "engine/ui/RowTap.h"
#include "system/utils/tcontrol/BasicItemRenderer.h"
#include "system/utils/tcontrol/TImage.h"
#include "system/utils/tcontrol/TText.h"

namespace dorvane {

class AreaListItemClass : public BasicItemRenderer {
 public:
  static constexpr const char* kMaintenanceMark = "(维护中)";

  explicit AreaListItemClass(pugi::xml_node panelXml = {});
  ~AreaListItemClass() override;

  void commitData() override;
  void dispose() override;

  std::shared_ptr<ServerObject> server() const;
  bool showsChosen() const;
  bool showsNew() const;
  bool isGrey() const;
  std::string shownName() const;

  // Sets the chosen server when the server can be chosen; true when it was.
  static bool choose(const ServerObject& server);

 protected:
  void showPanel() override;
  // Whether disposal takes the grey off the panel.
  virtual bool clearsGreyOnDispose() const { return true; }

 private:
  void onTouch(engine::Event& e);

  TTextPtr nameTxt_;
  TImagePtr normalFrame_, chosenFrame_, newMark_;
  engine::RowTap tap_;
  engine::Connection touch_;
};

}  // namespace dorvane
