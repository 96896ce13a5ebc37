#pragma once
// What the hero and equipment choosers of the line-up share: the list panel fitted to the device,
// its list ending just above the bottom menu bar with one row per offered copy, the return to the
// line-up at the chooser's line, and the scene's close.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "application/view/ui/components/PopupPanelView.h"
#include "engine/ui/List.h"
#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/TList.h"

namespace dorvane {

class TeamChooserView : public PopupPanelView<FeatureSubView> {
 public:
  static constexpr float kRowHeight = 172;
  static constexpr float kAboveBar = 18;

  // The rows anew from what is offered now; an empty offer keeps the rows shown.
  void updataInfo();
  // Closes and shows the line-up at the chooser's line.
  void goBack();

  void initCommon() override {}
  void initLevel() override {}
  // The scene's close function.
  void close() override;

  bool hasClose() const { return static_cast<bool>(closeFun_); }
  const TListPtr& list() const { return list_; }

 protected:
  // args: "index", the line or slot; "close", the scene's close function.
  TeamChooserView(const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args, std::string screen,
                  const char* panel, const char* list);

  // A row of the list, for the row template.
  virtual engine::List::RendererFactory rowFactory(pugi::xml_node row) const = 0;
  // The owned ids offered, in list order.
  virtual std::vector<double> offeredIds() const = 0;
  // The chooser's own controls, looked up after the list.
  virtual void bindOwn() {}
  // What the chooser shows beside its rows, before them.
  virtual void showOwn() {}
  // After the first rows.
  virtual void builtOwn() {}

  std::function<void()> closeFun_;
  int index_ = 0;
  TListPtr list_;

 private:
  void build() override;

  const char* panelName_;
  const char* listName_;
  TButtonPtr returnBtn_;
};

}  // namespace dorvane
