#pragma once
// The stage state. For now it keeps the per-level table that the configuration hands over; the
// story-map work builds the sweep card list from it.

#include <memory>

#include "engine/data/XmlDocument.h"

namespace dorvane {

class TollgateProxy {
 public:
  static TollgateProxy& getInstance();
  TollgateProxy(const TollgateProxy&) = delete;
  TollgateProxy& operator=(const TollgateProxy&) = delete;

  void setTollgateSaoDang(std::shared_ptr<const engine::XmlDocument> numxml);
  const std::shared_ptr<const engine::XmlDocument>& saoDangTable() const { return numxml_; }

 private:
  TollgateProxy() = default;
  std::shared_ptr<const engine::XmlDocument> numxml_;
};

}  // namespace dorvane
