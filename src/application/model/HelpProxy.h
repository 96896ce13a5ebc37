#pragma once
// The help pages, from config/helpxml.xml, in file order. Filled once at start-up and kept until
// the process ends; logout leaves them.

#include <memory>
#include <optional>
#include <vector>

#include "application/vo/object/HelpObject.h"
#include "engine/data/XmlDocument.h"

namespace dorvane {

class HelpProxy {
 public:
  using XmlPtr = std::shared_ptr<const engine::XmlDocument>;
  using List = std::vector<std::shared_ptr<HelpObject>>;

  // The help list scrolls only when it has more rows than this.
  static constexpr std::size_t kRowsWithoutScrolling = 9;

  static HelpProxy& getInstance();
  HelpProxy(const HelpProxy&) = delete;
  HelpProxy& operator=(const HelpProxy&) = delete;

  // A document with at least one "help" row replaces the pages; any other keeps the old ones.
  void setHelpList(const XmlPtr& xml);
  // Nothing before the table is handed over; the table the start-up kept is taken on first ask.
  const std::optional<List>& getHelpList();

  void clear() { list_.reset(); }

 private:
  HelpProxy() = default;
  std::optional<List> list_;
};

}  // namespace dorvane
