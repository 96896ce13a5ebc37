#pragma once
// What the athletics scene's list views share besides the popup base's one-time build and close:
// they keep the scene's close function without calling it; they refresh on a named athletics
// signal; and their list rows come from a factory at a fixed pitch.

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "application/view/ui/components/PopupPanelView.h"
#include "engine/ui/List.h"
#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/TList.h"
#include "system/utils/tcontrol/TPanel.h"

namespace dorvane {

class AthleticsListPopuoView : public PopupPanelView<FeatureSubView> {
 public:
  void initCommon() override {}
  void initLevel() override {}
  void close() override {}
  std::string shortName() const override { return shortName_; }

  const TListPtr& list() const { return list_; }
  const std::function<void()>& delFun() const { return delFun_; }

 protected:
  // args: "close", the scene's close function, kept and never called. shortName is also the
  // display name; screen names the view when a control is missing.
  AthleticsListPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args,
                         std::string shortName, std::string screen);

  // What a view ends at closing besides its connections and children.
  virtual void closing() {}

  // `update` runs on the athletics signal of that name while the view is open.
  void refreshOn(const std::string& signalName, std::function<void()> update);
  // Makes a row from the list's row template.
  using RowFactory = std::function<engine::ItemRendererPtr(pugi::xml_node row)>;
  // The list of the panel, its rows made by `factory`, `pitch` apart; `choose` hears the index
  // chosen.
  void buildList(const TPanelPtr& panel, const std::string& name, float pitch, RowFactory factory,
                 std::function<void(int)> choose = nullptr);
  // New rows, shown from the top.
  void showRows(std::vector<nlohmann::json> rows);
  // The buttons that exist, added in a column from (x, y).
  void addButtonColumn(std::initializer_list<TButtonPtr> buttons, float x, float y, float pitch);
  // The view stays until the next frame: a tap that closes it is still being reported by its
  // button.
  void keepUntilNextFrame();

  TListPtr list_;

 private:
  void clearPanel() override { closing(); }

  std::function<void()> delFun_;
  std::string shortName_;
};

}  // namespace dorvane
