#pragma once
// What the rows of the hero and equipment choosers share: a hit area under the row, the head box
// whose tap (a touch that ends within the scroll allowance of where it began) opens the detail,
// the name, level and stars, and the put button, or the placed mark and the take button for the
// copy already there. The row's data is {"id": the copy's owned id}.

#include <memory>
#include <vector>

#include "engine/signal/Connection.h"
#include "engine/ui/RowTap.h"
#include "system/utils/tcontrol/BasicItemRenderer.h"
#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/TImage.h"
#include "system/utils/tcontrol/TPanel.h"
#include "system/utils/tcontrol/TText.h"

namespace dorvane {

class CommonView;

class TeamChooserRow : public BasicItemRenderer {
 public:
  ~TeamChooserRow() override;

  void dispose() override;

 protected:
  struct Names {
    const char* tag;         // in the missing-control report
    const char* placedMark;  // shown for the copy already placed
    const char* putButton;
  };
  TeamChooserRow(pugi::xml_node panelXml, Names names);

  void showPanel() override;
  // The row's own controls; false when the template lacks one.
  virtual bool bindOwn() { return true; }
  virtual void openDetail() = 0;
  virtual void put() = 0;
  virtual void take() = 0;

  // The stars up to the rank; a rank of 0 leaves them as laid out.
  void showStars(int rank);
  // The placed mark and the take button for a placed copy, the put button otherwise.
  void showPlaced(bool placed);

  TPanelPtr headPanel_, stars_;
  TTextPtr nameTxt_, levelTxt_;
  TImagePtr placedMark_;
  TButtonPtr putBtn_, demountBtn_;
  std::shared_ptr<CommonView> head_;

 private:
  void onHeadTouch(engine::Event& e);

  Names names_;
  engine::RowTap tap_;
  std::vector<engine::Connection> conns_;
};

}  // namespace dorvane
