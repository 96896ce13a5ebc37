/*
 * Turns server rows into shared records held twice: in a sorted list of the latest reply and in an
 * index that outlives it. Each reply rebuilds the list but only adds to or overwrites the index,
 * so getServerItem sees current servers while getSelectArr also finds ones no longer listed.
 */
#include "application/model/ServerProxy.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

#include "engine/data/Json.h"
#include "engine/web/WebUrl.h"
#include "system/manager/SysTimeEventManager.h"

namespace dorvane {

namespace {

constexpr std::int64_t kNewServerSeconds = 14 * 24 * 3600;

// "host;port" with a host and a port in 1 to 65535.
bool isUsableChatEndpoint(std::string_view text) {
  const auto semi = text.find(';');
  if (semi == std::string_view::npos || semi == 0) return false;
  // The five-character cap keeps the sum below small, at most 99999, so it cannot overflow before
  // the range test. "host;8080" passes; "host;0", "host;70000" and "host;80;1" fail.
  const std::string_view port = text.substr(semi + 1);
  if (port.empty() || port.size() > 5) return false;
  long value = 0;
  for (char c : port) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return value >= 1 && value <= 65535;
}

}  // namespace

ServerProxy& ServerProxy::getInstance() {
  static ServerProxy instance;
  return instance;
}

void ServerProxy::setServerList(const json& rows) {
  if (rows.is_null()) return;
  if (!rows.is_array()) {
    std::fprintf(stderr, "[server] showServ is not a list; the server list is kept\n");
    return;
  }
  // The index is left alone here, since the loop reads a server's earlier address and chat
  // endpoint from it.
  list_.clear();
  for (const json& row : rows) {
    if (!row.is_object()) continue;
    auto server = std::make_shared<ServerObject>(row);
    const auto known = index_.find(server->sId);
    // Read before the index entry is overwritten at the end of the pass. With an id repeated in
    // one reply, this is the earlier row's record.
    const ServerObject* before = known != index_.end() ? known->second.get() : nullptr;
    // A server address from the network that does not parse never becomes a request target.
    if (!server->sIP.empty() && !engine::WebUrl::isWeb(server->sIP)) {
      std::fprintf(stderr, "[server] area %d sent an address that does not parse; kept the old one\n", server->sId);
      server->sIP = before ? before->sIP : std::string();
    }
    if (!server->sHost.empty() && !isUsableChatEndpoint(server->sHost)) {
      std::fprintf(stderr, "[server] area %d sent a chat endpoint that does not parse; kept the old one\n",
                   server->sId);
      server->sHost = before ? before->sHost : std::string();
    }
    list_.push_back(server);
    index_[server->sId] = server;
  }
  std::stable_sort(list_.begin(), list_.end(),
                   [](const ServerPtr& a, const ServerPtr& b) { return a->order > b->order; });
}

ServerPtr ServerProxy::getServerItem(int areaid) const {
  // The list is sorted, so of two rows with one id the larger order wins, while the index holds
  // the row received last.
  for (const auto& s : list_)
    if (s->sId == areaid) return s;
  return nullptr;
}

std::optional<std::vector<ServerPtr>> ServerProxy::getSelectArr(const json& ids) const {
  // No value means the input was not a list; a list that matches nothing gives an empty vector
  // instead.
  if (!ids.is_array()) return std::nullopt;
  std::vector<int> wanted;
  for (const json& id : ids) {
    // A saved id that is not a number names no server.
    if (id.is_number() || id.is_string()) wanted.push_back(engine::asInt(id, 0));
  }
  return getSelectArr(wanted);
}

std::vector<ServerPtr> ServerProxy::getSelectArr(const std::vector<int>& ids) const {
  std::vector<ServerPtr> out;
  for (int id : ids) {
    auto it = index_.find(id);
    if (it != index_.end()) out.push_back(it->second);
  }
  return out;
}

bool ServerProxy::isOutTime(std::int64_t cTime) const {
  // True means new, despite the name: the limit is the server clock minus 1209600 seconds, and a
  // time exactly on it still counts.
  return static_cast<double>(cTime) >= SysTimeEventManager::getInstance().systimeNum - kNewServerSeconds;
}

void ServerProxy::itemData() const {
  // Copies: a redraw may register a new list view.
  auto first = areaListData1_;
  // Both are copied before either runs, so a callback that replaces its own registration does not
  // destroy the function being executed.
  auto second = areaListData2_;
  if (first) first();
  if (second) second();
}

void ServerProxy::clear() {
  list_.clear();
  index_.clear();
  areaListData1_ = nullptr;
  areaListData2_ = nullptr;
}

}  // namespace dorvane
