/*
 * Keeps the offered maps in an ordered list and in a dictionary by id, both holding the same
 * shared objects. Lookups and reordering first take a waiting table from TableKeeper, so the table
 * may arrive after the proxy is made. The saved index belongs to the current user id and counts in
 * the list's present order, opened maps first. connectUpdateHooks has to run before reply updates
 * and the map button reach this proxy.
 */
#include "application/model/BrightProxy.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "application/controller/UpdateController.h"
#include "application/controller/resources/TableKeeper.h"
#include "application/controller/result/pve/UserTollgateController.h"
#include "application/controller/result/pve/UserWarkDartController.h"
#include "application/event/GameSignals.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "application/model/TollgateProxy.h"
#include "application/utils/TextList.h"
#include "application/utils/connection/LoginDataFile.h"
#include "application/view/BottomManager.h"
#include "engine/data/Xml.h"

namespace dorvane {

namespace {

// Without a player record the id is 0, and the login file calls below pass it on as it is.
int currentUid() {
  const auto& user = AppModelList::getInstance().cdataModel().userObject;
  return user ? user->uId : 0;
}

}  // namespace

BrightProxy& BrightProxy::getInstance() {
  static BrightProxy instance;
  return instance;
}

void BrightProxy::takeTable() {
  if (auto kept = TableKeeper::getInstance().take("mapxml")) setbrightList(kept->xml);
}

void BrightProxy::setbrightList(const XmlPtr& xml) {
  if (!xml || !xml->ok()) return;
  const auto rows = engine::childElements(xml->root(), "bright");
  if (rows.empty()) return;
  brightList_.clear();
  brightDic_.clear();
  for (const auto& row : rows) {
    auto map = BrightObject::fromRow(row);
    // Such a map enters neither container, so getBrightItem answers null for it and setOpenBright
    // passes over it.
    if (map->mapType == 1) continue;
    brightDic_[map->mapId] = map;
    brightList_.push_back(map);
  }
}

void BrightProxy::setOpenBright(const std::string& maps) {
  takeTable();
  bArr = TextList::split(maps, ",");
  // Walking backwards while inserting at the front keeps the given order: for table 1, 2, 3, 4 and
  // maps "3,2", first 2 moves (2, 1, 3, 4), then 3, which gives 3, 2, 1, 4.
  for (auto it = bArr.rbegin(); it != bArr.rend(); ++it) {
    const BrightPtr map = getBrightItem(std::atoi(it->c_str()));
    if (!map) continue;
    brightList_.erase(std::remove(brightList_.begin(), brightList_.end(), map), brightList_.end());
    brightList_.insert(brightList_.begin(), map);
  }
}

int BrightProxy::mapIdex() {
  const int uId = currentUid();
  if (!LoginDataFile::hasMapIndex(uId)) setMapIdex(0);
  return LoginDataFile::mapIndex(uId);
}

void BrightProxy::setMapIdex(int index) { LoginDataFile::setMapIndex(currentUid(), index); }

BrightPtr BrightProxy::getFirstMap() {
  const auto& list = getbrightList();
  if (list.empty()) return nullptr;
  const int saved = mapIdex();
  // A table that shrank (or a file edited by hand) would leave the screens without a map.
  const int index = std::clamp(saved, 0, static_cast<int>(list.size()) - 1);
  // With 5 maps a saved 7 becomes 4 and is written back; an index already in range is not written
  // again here.
  if (index != saved) setMapIdex(index);
  return list[static_cast<std::size_t>(index)];
}

const std::vector<BrightPtr>& BrightProxy::getbrightList() {
  takeTable();
  return brightList_;
}

BrightPtr BrightProxy::getBrightItem(int mapId) {
  takeTable();
  auto it = brightDic_.find(mapId);
  return it == brightDic_.end() ? nullptr : it->second;
}

// Two counted stages with 3 and 1 stars and one of pointType 2 give {4, 6}.
std::pair<int, int> BrightProxy::getMapfame(int mapId) {
  TollgateProxy& tollgate = TollgateProxy::getInstance();
  int earned = 0;
  int possible = 0;
  for (const auto& stage : tollgate.geTtollgateArr(mapId)) {
    if (stage->pointType == 2) continue;
    earned += tollgate.getTollgate(stage->pointId);
    possible += 3;
  }
  return {earned, possible};
}

void BrightProxy::sendTollgate() {
  if (!isTrue) {
    GameSignals::scenesViewSignal.dispatch(Payload::named("scenes_bright_view"));
    return;
  }
  // Lowered before the request starts, so another call during the request goes straight to the
  // screen signal and does not ask twice.
  isTrue = false;
  std::make_shared<UserTollgateController>()->start();
}

void BrightProxy::sendWarkDart(const Payload& data) { std::make_shared<UserWarkDartController>()->start(data); }

void BrightProxy::connectUpdateHooks() {
  auto& owners = UpdateController::getInstance().owners();
  owners.setOpenBright = [](const std::string& maps) { BrightProxy::getInstance().setOpenBright(maps); };
  owners.setTollArr = [](const std::string& points) { TollgateProxy::getInstance().setTollArr(points); };
  BottomManager::getInstance().setMapRequest([] { BrightProxy::getInstance().sendTollgate(); });
}

}  // namespace dorvane
