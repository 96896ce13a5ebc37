#pragma once
// The layout file's root, held for the whole process once the start-up queue has loaded it.
// Screens never read it directly: the control factory looks up top-level parts by name here.

#include <memory>
#include <string>

#include <pugixml.hpp>

#include "engine/data/XmlDocument.h"

namespace dorvane {

class LayoutData {
 public:
  static LayoutData& getInstance();
  LayoutData(const LayoutData&) = delete;
  LayoutData& operator=(const LayoutData&) = delete;

  // Stores the layout, replacing any earlier one; null forgets it.
  void getData(std::shared_ptr<const engine::XmlDocument> xml);
  bool hasData() const { return doc_ && doc_->ok(); }
  // The first control element directly under the root whose "name" is id; a null node without a
  // layout, for an empty id, or when no top-level element bears the name. Nested elements are
  // never found here. Valid while the layout is held.
  pugi::xml_node getUIXML(const std::string& id) const;

 private:
  LayoutData() = default;
  std::shared_ptr<const engine::XmlDocument> doc_;
};

}  // namespace dorvane
