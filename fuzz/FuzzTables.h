#pragma once
// The shipped game tables of the source tree, loaded once, so that what a fuzz input names can be
// looked up as in the running client.

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "application/GameConfig.h"
#include "application/model/CardProxy.h"
#include "application/model/EquipProxy.h"
#include "application/model/ItemProxy.h"
#include "engine/data/XmlDocument.h"

namespace fuzzing {

inline std::string sourceFile(const std::string& relative) {
  std::ifstream in(std::string(DORVANE_SOURCE_DIR) + "/" + relative, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

inline std::shared_ptr<const engine::XmlDocument> shippedTable(const std::string& name) {
  return std::make_shared<engine::XmlDocument>(engine::XmlDocument::parse(sourceFile("package/config/" + name + ".xml")));
}

inline void loadShippedTables() {
  using namespace dorvane;
  CardProxy::getInstance().setCardList(shippedTable("bsxml"));
  EquipProxy::getInstance().setCardList(shippedTable("zbxml"));
  ItemProxy::getInstance().setItemList(shippedTable("propxml"));
  auto& config = GameConfig::getInstance();
  config.setUserConfigXml(shippedTable("numxml"));
  config.setSystem(shippedTable("configxml"));
  config.setErrorXml(shippedTable("errorxml"));
  config.setSystemSever(8001);
}

}  // namespace fuzzing
