/*
 * Answers questions about stages from two sources: rows of a parsed table, picked up from
 * TableKeeper when a lookup needs them, and star counts kept in CDataModel. Records are filled
 * from rows on demand and cached by stage id. Listing a map empties that cache and refills a
 * shared pool of records, so a record taken from an earlier list may describe another stage
 * afterwards. Both lookups call takeTable first, and a new table discards the cached records.
 */
#include "application/model/TollgateProxy.h"

#include <cstdlib>

#include "application/controller/resources/TableKeeper.h"
#include "application/event/GameSignals.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "application/model/GutProxy.h"
#include "application/utils/TextList.h"
#include "engine/data/Xml.h"

namespace dorvane {

TollgateProxy& TollgateProxy::getInstance() {
  static TollgateProxy instance;
  return instance;
}

void TollgateProxy::takeTable() {
  auto kept = TableKeeper::getInstance().take("pointxml");
  // Null means there is nothing to pick up; the present table and its cached records stay.
  if (!kept) return;
  settollgateList(kept->xml);
  // The per-level table came first at start-up: taking the stage table late must not lose the
  // sweep list it gave.
  setTollgateSaoDang(numxml_);
}

void TollgateProxy::settollgateList(XmlPtr xml) {
  tollXml_ = std::move(xml);
  saodangArr_.clear();
  tollArr_.clear();
  tollgateList_.clear();
  tollItemList_.clear();
}

TollgatePtr TollgateProxy::geTtollgateItem(int pointId) {
  takeTable();
  if (auto it = tollItemList_.find(pointId); it != tollItemList_.end()) return it->second;
  if (!tollXml_ || !tollXml_->ok()) return nullptr;
  const std::string key = std::to_string(pointId);
  for (const auto& row : engine::childElements(tollXml_->root(), "point")) {
    // Ids are compared as text, so a row written "07" does not match stage 7. A miss is not cached
    // and scans the table again next time.
    if (key != row.attribute("pointId").value()) continue;
    auto record = std::make_shared<TollgateObject>();
    record->fill(row);
    tollItemList_[record->pointId] = record;
    return record;
  }
  return nullptr;
}

const std::vector<TollgatePtr>& TollgateProxy::geTtollgateArr(int mapId) {
  takeTable();
  tollgateList_.clear();
  if (!tollXml_ || !tollXml_->ok()) return tollgateList_;
  const std::string key = std::to_string(mapId);
  std::vector<pugi::xml_node> rows;
  for (const auto& row : engine::childElements(tollXml_->root(), "point"))
    if (key == row.attribute("mapId").value()) rows.push_back(row);
  if (rows.empty()) return tollgateList_;
  // The pooled records are about to change stage, so ids cached for them would lead to the wrong
  // data. A map without rows has already returned and leaves the cache alone.
  tollItemList_.clear();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Until a new table arrives the pool only grows: after a map of 10 stages, one of 6 refills
    // the first 6 records and leaves the other 4 unlisted.
    if (i >= tollArr_.size()) tollArr_.push_back(std::make_shared<TollgateObject>());
    const TollgatePtr& record = tollArr_[i];
    record->fill(rows[i]);
    tollItemList_[record->pointId] = record;
    tollgateList_.push_back(record);
  }
  return tollgateList_;
}

void TollgateProxy::setTollArr(const std::string& points) {
  auto& stars = AppModelList::getInstance().cdataModel().tollArr;
  for (const std::string& entry : TextList::split(points, ";")) {
    if (entry.empty()) continue;
    const auto fields = TextList::split(entry, ",");
    stars[std::atoi(fields[0].c_str())] = fields.size() > 1 ? std::atoi(fields[1].c_str()) : 0;
  }
}

int TollgateProxy::getTollgate(int pointId) const {
  const auto& stars = AppModelList::getInstance().cdataModel().tollArr;
  auto it = stars.find(pointId);
  return it == stars.end() ? 0 : it->second;
}

bool TollgateProxy::isOpen(const std::string& pointOpen) const {
  for (const std::string& entry : TextList::split(pointOpen, ";")) {
    const auto fields = TextList::split(entry, ",");
    if (fields.size() < 2) continue;
    // With "101,3;102,1" and 2 stars on stage 101, 2 < 3 gives false without looking at 102.
    if (getTollgate(std::atoi(fields[0].c_str())) < std::atoi(fields[1].c_str())) return false;
  }
  return true;
}

std::string TollgateProxy::getTollOpen(const std::string& name, const std::string& con) {
  std::string text = name + "开启条件:\n\n";
  int n = 0;
  for (const std::string& entry : TextList::split(con, ";")) {
    const auto fields = TextList::split(entry, ",");
    if (fields.size() < 2) continue;
    const TollgatePtr stage = geTtollgateItem(std::atoi(fields[0].c_str()));
    // A condition on a stage the table lacks still names its id, so the line is not blank.
    const std::string stageName = stage ? stage->pointName : fields[0];
    text += std::to_string(++n) + "：" + stageName + "达到" + fields[1] + "星;\n";
  }
  return text;
}

void TollgateProxy::dispose() {
  toll.reset();
  isGut = false;
}

void TollgateProxy::completeFun() {
  if (toll && getTollgate(toll->pointId) == 1 && isGut) {
    // Cleared before the dispatch, so the after-fight scene is asked for once per setting of the
    // flag.
    isGut = false;
    GutProxy::getInstance().gutData[std::to_string(toll->pointId)] = 1;
    GameSignals::scenesViewSignal.dispatch(Payload::named("scenes_bright_view").with("data", toll->pointId));
    return;
  }
  GameSignals::scenesViewSignal.dispatch(Payload::named("scenes_bright_view"));
}

void TollgateProxy::setTollgateSaoDang(XmlPtr numxml) {
  numxml_ = std::move(numxml);
  saodangArr_.clear();
  if (!numxml_ || !numxml_->ok()) return;
  for (const auto& row : engine::childElements(numxml_->root(), "user")) {
    const int id = row.attribute("cardId").as_int();
    if (id <= 0) continue;
    // Inserting at the front reverses these three: rows in the order 102519, 221312, 221313 end up
    // as 221313, 221312, 102519, ahead of the rest.
    if (id == 221313 || id == 221312 || id == 102519) saodangArr_.insert(saodangArr_.begin(), id);
    else saodangArr_.push_back(id);
  }
}

}  // namespace dorvane
