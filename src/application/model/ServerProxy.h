#pragma once
// The server areas of the server list, as the update block's "showServ" brings them: a list
// ordered for display (larger `order` first), an index by server id that keeps every id ever
// received, and the new-server test. The chosen server is GameConfig::areaid; the records here
// give its base address, chat endpoint and name.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "application/vo/object/ServerObject.h"

namespace dorvane {

using ServerPtr = std::shared_ptr<ServerObject>;

class ServerProxy {
 public:
  using json = nlohmann::json;

  static ServerProxy& getInstance();
  ServerProxy(const ServerProxy&) = delete;
  ServerProxy& operator=(const ServerProxy&) = delete;

  // Replaces the list by the rows, sorted by `order`, largest first (rows of one order keep their
  // given order). Null or a value that is not a list changes nothing. A row's address or chat
  // endpoint that does not parse is not taken: the server keeps the one it had before, or none.
  void setServerList(const json& rows);

  // The first listed server with that id; null when the current list has none.
  ServerPtr getServerItem(int areaid) const;
  // The servers of the ids found in the index, in the given order; ids never received are
  // skipped. An input that is not a list gives nothing.
  std::optional<std::vector<ServerPtr>> getSelectArr(const json& ids) const;
  std::vector<ServerPtr> getSelectArr(const std::vector<int>& ids) const;
  const std::vector<ServerPtr>& getServerList() const { return list_; }

  // Opened within the last 14 days of the server clock (or in its future).
  bool isOutTime(std::int64_t cTime) const;

  // The server list screen registers a redraw of the rows of its two lists (all servers, recent
  // servers); itemData runs both, so the chosen mark follows a tap.
  void setAreaListData1(std::function<void()> redrawRows) { areaListData1_ = std::move(redrawRows); }
  void setAreaListData2(std::function<void()> redrawRows) { areaListData2_ = std::move(redrawRows); }
  void itemData() const;

  // Forgets every server and both list views (a test starts from a first list again).
  void clear();

 private:
  ServerProxy() = default;

  std::vector<ServerPtr> list_;
  std::map<int, ServerPtr> index_;
  std::function<void()> areaListData1_;
  std::function<void()> areaListData2_;
};

}  // namespace dorvane
