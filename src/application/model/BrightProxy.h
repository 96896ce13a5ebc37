#pragma once
// The story map: the map table, the maps the server opened for the player (they stand first),
// the map the player looked at last (kept per player in the login file, read afresh each time),
// the entry to the map screen and the start of a sweep.

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "application/event/Payload.h"
#include "application/model/LogoutReset.h"
#include "application/vo/object/BrightObject.h"
#include "engine/data/XmlDocument.h"

namespace dorvane {

class BrightProxy {
 public:
  using XmlPtr = std::shared_ptr<const engine::XmlDocument>;

  static BrightProxy& getInstance();
  BrightProxy(const BrightProxy&) = delete;
  BrightProxy& operator=(const BrightProxy&) = delete;

  // The next entry to the map screen first fetches the map state.
  bool isTrue = true;
  // The opened map ids of the last "maps" update.
  std::vector<std::string> bArr;

  // Reads the offered maps (`mapType` 1 left out) in table order; a missing or empty table
  // changes nothing.
  void setbrightList(const XmlPtr& xml);
  // The opened maps move to the front in the order given; the others keep table order.
  void setOpenBright(const std::string& maps);

  // The saved index of the current player (0, saved, when none is); an index outside the list
  // is clamped and saved again.
  int mapIdex();
  void setMapIdex(int index);
  // The map at the saved index; null only when no map is offered.
  BrightPtr getFirstMap();
  const std::vector<BrightPtr>& getbrightList();
  BrightPtr getBrightItem(int mapId);
  // [stars earned, 3 per stage] over the map's stages that are not wanted-monster entries.
  std::pair<int, int> getMapfame(int mapId);

  // Entry to the map screen: the first one after login asks for the map state.
  void sendTollgate();
  // {pid, plevel, num, completeFun}: the sweep.
  void sendWarkDart(const Payload& data);

  // Points the reply update's "maps", "points" and the bottom bar's map button here.
  void connectUpdateHooks();
  // Logout: the next entry asks again. The map index stays in the file for the player's next
  // login, and nothing is written for the record that stands in after logout.
  void dispose() { isTrue = true; }

 private:
  BrightProxy() = default;
  void takeTable();

  std::vector<BrightPtr> brightList_;
  std::map<int, BrightPtr> brightDic_;
  LogoutReset logoutReset_{*this};
};

}  // namespace dorvane
