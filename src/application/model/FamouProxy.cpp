/*
 * Serves the fame rewards of a map from an XML table and tracks their claim states by reward id.
 * Both table readers call takeTable first, so a table held by TableKeeper is adopted on demand.
 * The claim states are kept apart from the reward records and are read through stateOf.
 */
#include "application/model/FamouProxy.h"

#include <cstdio>
#include <string>

#include "application/controller/resources/TableKeeper.h"
#include "application/controller/result/pve/UserFamouController.h"
#include "application/controller/result/pve/UserGetFamouController.h"
#include "application/model/BrightProxy.h"
#include "engine/data/Json.h"
#include "engine/data/Xml.h"

namespace dorvane {

FamouProxy& FamouProxy::getInstance() {
  static FamouProxy instance;
  return instance;
}

// Adopting a table also clears the claim states. sendGetFamouArr reaches this through
// currentPointId before its request starts, so the clearing precedes the reply.
void FamouProxy::takeTable() {
  if (auto kept = TableKeeper::getInstance().take("pontAwardxml")) setFamouList(kept->xml);
}

void FamouProxy::setFamouList(const XmlPtr& xml) {
  famouXml_ = xml;
  famouArr_.clear();
  famouList_.clear();
  famouStateDic_.clear();
}

// The records are reused: after a map with three rows, another map's rows are filled into the same
// three objects. The returned list and its records are therefore valid only until the next call.
const std::vector<FamouPtr>& FamouProxy::getFamouArr(int mapId) {
  takeTable();
  famouList_.clear();
  if (!famouXml_ || !famouXml_->ok()) return famouList_;
  const std::string map = std::to_string(mapId);
  for (const auto& row : engine::childElements(famouXml_->root(), "pointAward")) {
    if (map != row.attribute("mpaId").as_string()) continue;
    const std::size_t i = famouList_.size();
    if (i == famouArr_.size()) famouArr_.push_back(std::make_shared<FamouObject>());
    famouArr_[i]->fill(row);
    famouList_.push_back(famouArr_[i]);
  }
  return famouList_;
}

void FamouProxy::setfamouDic(const nlohmann::json& states) {
  if (!states.is_object()) return;
  for (auto it = states.begin(); it != states.end(); ++it) {
    // JSON object keys are text, so the key is wrapped as a JSON value for asInt. A key that
    // yields 0 is dropped.
    const int id = engine::asInt(nlohmann::json(it.key()), 0);
    if (id != 0) famouStateDic_[id] = engine::asInt(it.value(), 0);
  }
}

void FamouProxy::setState(int id, int state) { famouStateDic_[id] = state; }

int FamouProxy::stateOf(int id) const {
  auto it = famouStateDic_.find(id);
  return it == famouStateDic_.end() ? 0 : it->second;
}

int FamouProxy::currentPointId() {
  takeTable();
  const BrightPtr map = BrightProxy::getInstance().getFirstMap();
  if (!map || !famouXml_ || !famouXml_->ok()) return 0;
  const std::string id = std::to_string(map->mapId);
  for (const auto& row : engine::childElements(famouXml_->root(), "pointAward"))
    if (id == row.attribute("mpaId").as_string()) return row.attribute("pointId").as_int(0);
  return 0;
}

void FamouProxy::sendGetFamouArr(const Payload& data) {
  const int pointId = currentPointId();
  // A map without fame rows has nothing to claim: the server would only refuse an unknown key.
  if (pointId == 0) {
    std::fprintf(stderr, "[fame] the current map has no fame rewards\n");
    return;
  }
  // The caller's payload is const, so pointId is added to a copy.
  Payload out = data;
  out.with("pointId", pointId);
  std::make_shared<UserGetFamouController>()->start(out);
}

void FamouProxy::sendFamou(const Payload& data) { std::make_shared<UserFamouController>()->start(data); }

}  // namespace dorvane
