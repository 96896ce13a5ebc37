#pragma once
// The wheel picker: item pictures in a list that snaps to rows of the selection window's height,
// behind that window. The first child element is the background, the second the window, the rest
// the items (ids from 1). A tap on a row chooses it only while it stands in the window.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Sprite.h"
#include "engine/signal/Connection.h"
#include "engine/ui/List.h"
#include "system/utils/tcontrol/data/LayoutPlacement.h"
#include "system/utils/tcontrol/iinterface/IControl.h"

namespace dorvane {

class TSort : public engine::Sprite, public IControl {
 public:
  struct Item {
    int id = 0;
    engine::DisplayObjectPtr item;
  };

  ~TSort() override;
  void setControlInfo(pugi::xml_node xml) override;

  // Turns the list so that item v (from 0) stands in the window.
  void setSelectType(int v);
  engine::DisplayObjectPtr sonDisplay(const std::string& name) const;
  void dispose() override;

  // A row reported a tap that ended at stage y.
  void rowTapped(int id, float y);
  // What a touch on the selection window does: an end arms the window, any other phase disarms it.
  void windowTouched(bool ended);
  // A touch event on the list: while the window is armed it chooses the row in it.
  void listTouched();

  float rowHeight() const { return h_; }
  float rowWidth() const { return w_; }
  float listHeight() const { return l_; }
  int num() const { return num_; }
  int lenH() const { return lenH_; }
  float bias() const { return bias_; }
  const std::vector<Item>& items() const { return items_; }
  engine::DisplayObjectPtr itemControl(int id) const;

  std::shared_ptr<engine::List> listPanel;
  std::function<void(int)> selectFun;
  std::map<std::string, engine::DisplayObjectPtr> mcObject;

 private:
  void buildBackground(pugi::xml_node xml, float w, float h);
  void buildList(const engine::DisplayObjectPtr& window, float width, float height);
  void setUpList();

  std::vector<Item> items_;
  engine::DisplayObjectPtr background_, window_;
  float w_ = 0, h_ = 0, l_ = 0;
  int num_ = 0, lenH_ = 0;
  float bias_ = 0;
  bool windowEnded_ = false;
  std::vector<engine::Connection> conns_;
  LayoutPlacement placement_;
};

using TSortPtr = std::shared_ptr<TSort>;

}  // namespace dorvane
