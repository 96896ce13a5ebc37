#pragma once
// The stages of the story map: the stage table (kept parsed; records made on demand), the stars
// per stage, the open conditions and their text, the possible sweep rewards, and the return to
// the map after a stage fight.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "application/model/LogoutReset.h"
#include "application/vo/object/TollgateObject.h"
#include "engine/data/XmlDocument.h"

namespace dorvane {

class TollgateProxy {
 public:
  using XmlPtr = std::shared_ptr<const engine::XmlDocument>;

  static TollgateProxy& getInstance();
  TollgateProxy(const TollgateProxy&) = delete;
  TollgateProxy& operator=(const TollgateProxy&) = delete;

  // Keeps the table; the sweep list, the record pool and the cache start empty.
  void settollgateList(XmlPtr xml);
  // The cached record, else one made from the row; null when the table has no such stage.
  TollgatePtr geTtollgateItem(int pointId);
  // The map's stages in table order. The list and its records are shared and refilled by the
  // next call.
  const std::vector<TollgatePtr>& geTtollgateArr(int mapId);

  // "id,stars;id,stars": named stages are overwritten, the others keep their stars.
  void setTollArr(const std::string& points);
  int getTollgate(int pointId) const;
  // Every "id,stars" condition met ("0" or empty: open).
  bool isOpen(const std::string& pointOpen) const;
  // The text shown when a closed stage is tapped.
  std::string getTollOpen(const std::string& name, const std::string& con);

  // Back to the map after a stage fight; the first win after the before-fight dialogue plays the
  // after-fight one.
  void completeFun();

  // The sweep rewards from the per-level table: 221313, 221312 and 102519 first.
  void setTollgateSaoDang(XmlPtr numxml);
  const std::vector<int>& getSaoDangArr() const { return saodangArr_; }
  const XmlPtr& saoDangTable() const { return numxml_; }

  // The stage last tapped on the map; set after the before-fight dialogue of an uncleared stage.
  TollgatePtr toll;
  bool isGut = false;

  // The leaving player's stage and plot flag go; the tables stay.
  void dispose();

 private:
  TollgateProxy() = default;
  void takeTable();

  XmlPtr tollXml_;
  XmlPtr numxml_;
  std::map<int, TollgatePtr> tollItemList_;
  std::vector<TollgatePtr> tollArr_;
  std::vector<TollgatePtr> tollgateList_;
  std::vector<int> saodangArr_;
  LogoutReset logoutReset_{*this};
};

}  // namespace dorvane
