/*
 * Shares ownership of the loaded layout document and searches its top level by name, one element
 * after another.
 */
#include "system/utils/tcontrol/data/LayoutData.h"

#include <cstring>

namespace dorvane {

LayoutData& LayoutData::getInstance() {
  static LayoutData instance;
  return instance;
}

void LayoutData::getData(std::shared_ptr<const engine::XmlDocument> xml) { doc_ = std::move(xml); }

pugi::xml_node LayoutData::getUIXML(const std::string& id) const {
  // pugixml reads a missing "name" as empty text, so an empty id would otherwise match the first
  // unnamed control.
  if (!hasData() || id.empty()) return {};
  for (pugi::xml_node c = doc_->root().child("control"); c; c = c.next_sibling("control"))
    if (id == c.attribute("name").value()) return c;
  return {};
}

}  // namespace dorvane
