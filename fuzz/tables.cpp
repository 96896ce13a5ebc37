// A game table file as the client reads a downloaded or stored one: parsed and handed to the
// reader of every table kind, then looked up by the ids the client asks for.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "application/GameConfig.h"
#include "application/model/CardProxy.h"
#include "application/model/EquipProxy.h"
#include "application/model/ItemProxy.h"
#include "engine/data/XmlDocument.h"
#include "fuzz/FuzzSupport.h"

using namespace dorvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto xml = std::make_shared<engine::XmlDocument>(engine::XmlDocument::parse(fuzzing::text(data, size)));
  auto& config = GameConfig::getInstance();
  config.setErrorXml(xml);
  config.setImgXml(xml);
  config.setSystem(xml);
  config.setUserConfigXml(xml);
  config.setPVPArenafBgXml(xml);
  config.setTutorialConfig(xml);
  config.setFightFinishConfig(xml);
  config.setLevelConfig(xml);
  config.setPayVipXml(xml);
  config.setSystemSever(8001);
  CardProxy::getInstance().setCardList(xml);
  EquipProxy::getInstance().setCardList(xml);
  ItemProxy::getInstance().setItemList(xml);
  for (int id : {0, 1, 990, 998, 100005, 100101, 211101}) {
    (void)config.getErrorObj(id);
    (void)config.getImgObj(id);
  }
  return 0;
}
