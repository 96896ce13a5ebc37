// A layout file: handed to the layout store, then every top-level part it names is built, as the
// screens build them by name.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/data/XmlDocument.h"
#include "fuzz/FuzzSupport.h"
#include "system/utils/tcontrol/UIMediator.h"

using namespace dorvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto xml = std::make_shared<engine::XmlDocument>(engine::XmlDocument::parse(fuzzing::text(data, size)));
  UIMediator& ui = UIMediator::getInstance();
  ui.loadLayoutData(xml);
  std::vector<std::string> names;
  for (pugi::xml_node part : xml->root().children("control"))
    if (names.size() < 64) names.emplace_back(part.attribute("name").as_string());
  for (const auto& name : names) (void)ui.instanceUI(name);
  return 0;
}
