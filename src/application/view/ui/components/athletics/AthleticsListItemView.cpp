/*
 * Finds a row's texts by name and keeps its highlight in step with the list's selection.
 */
#include "application/view/ui/components/athletics/AthleticsListItemView.h"

#include "engine/ui/List.h"

namespace dorvane {

AthleticsListItemView::AthleticsListItemView(pugi::xml_node panelXml) : BasicItemRenderer(panelXml) {}

TTextPtr AthleticsListItemView::text(const std::string& name) const {
  return itemPanel ? itemPanel->sonDisplayAs<TText>(name) : nullptr;
}

bool AthleticsListItemView::highlighted() const {
  // Without the index check, a row at -1 would match a list whose selectedIndex is -1 too.
  return owner() && index() >= 0 && owner()->selectedIndex() == index();
}

bool AthleticsListItemView::bindHighlight() {
  pitchup_ = itemPanel ? itemPanel->sonDisplayAs<TImage>("pitchup_Image") : nullptr;
  showHighlight();
  return pitchup_ != nullptr;
}

void AthleticsListItemView::showHighlight() {
  if (pitchup_) pitchup_->setVisible(highlighted());
}

void AthleticsListItemView::show(const TTextPtr& text, const std::string& value) {
  // The qualified call runs Label's own setText, even where TText overrides it.
  if (text) text->engine::Label::setText(value);
}

}  // namespace dorvane
