#pragma once
// The base of every list row. The row's look is built once per row object from the list's row
// template (itemPanel) and re-used for every item the row is handed; commitData refreshes it and
// runs only when data, index or owner changed. A row measures zero by zero, so the list's gap is
// the row pitch.

#include <memory>

#include <pugixml.hpp>

#include "engine/ui/ItemRenderer.h"
#include "system/utils/tcontrol/TPanel.h"

namespace dorvane {

class BasicItemRenderer : public engine::ItemRenderer {
 public:
  // The template belongs to the layout document, which outlives every row; a null node builds
  // no look.
  explicit BasicItemRenderer(pugi::xml_node panelXml = {});

  TPanelPtr itemPanel;

 protected:
  // Once, right after itemPanel was built and added.
  virtual void showPanel() {}
  virtual void owner_scrollHandler() {}
  virtual void owner_changeHandler() {}

  void initialize() override;
  void ownerScrolled() override;
  void ownerSelectionChanged() override { owner_changeHandler(); }

  pugi::xml_node panelXml;
  bool hasScrolled = false;
};

using BasicItemRendererPtr = std::shared_ptr<BasicItemRenderer>;

}  // namespace dorvane
