/*
 * Decides whether an exchange goes out now, waits or is refused. submit() judges by the shared
 * flag isRequestServer, which an exchange sets as it is sent and clears as it ends. An exchange
 * that got an answer, failed or timed out calls release(), runs its handlers and only then
 * drain(), so during those handlers the link is free while the waiting ones have not moved yet.
 */
#include "application/utils/connection/ConnectionQueue.h"

#include <cstdio>

#include "application/GameConfig.h"
#include "application/model/AppModelList.h"
#include "application/utils/connection/JsonConnection.h"
#include "engine/net/HttpClient.h"

namespace dorvane {

ConnectionQueue& ConnectionQueue::getInstance() {
  static ConnectionQueue instance;
  return instance;
}

ConnectionQueue::ConnectionQueue() {
  // Everything out or waiting was signed with the leaving player's token, and its reply would be
  // laid over the next player's record; the next login must not meet the busy prompt either.
  logout_ = AppModelList::getInstance().cdataModel().bowOutSignal.add([this] { cancelAll(); });
}
// Defined here because deleting client_ needs the complete HttpClient, which the header only
// declares.
ConnectionQueue::~ConnectionQueue() = default;

engine::HttpClient& ConnectionQueue::client() {
  if (!client_) client_ = std::make_unique<engine::HttpClient>();
  return *client_;
}

bool ConnectionQueue::inFlight() const { return GameConfig::getInstance().isRequestServer; }

bool ConnectionQueue::playerRequestPending() const {
  // The flag set without an exchange of ours counts as the player's: nothing may pass it.
  if (GameConfig::getInstance().isRequestServer && (!inFlight_ || !inFlight_->automatic())) return true;
  for (const auto& w : waiting_)
    if (!w->automatic()) return true;
  return false;
}

void ConnectionQueue::submit(const std::shared_ptr<JsonConnection>& connection) {
  const bool busy = GameConfig::getInstance().isRequestServer;
  // An automatic request must not overtake those already waiting, so with a free link it still
  // joins the back. A player's request made from a handler, before drain() has run, goes out ahead
  // of them.
  if (!busy && (!connection->automatic() || waiting_.empty())) {
    inFlight_ = connection;
    connection->send(client());
    return;
  }
  if (!connection->automatic() && playerRequestPending()) {
    connection->refuse();
    return;
  }
  if (waiting_.size() >= kMaxWaiting) {
    std::fprintf(stderr, "[net] %s: %zu requests are waiting already; this one is dropped\n",
                 connection->request().command.c_str(), waiting_.size());
    if (connection->automatic()) connection->abandon();
    else connection->refuse();
    return;
  }
  connection->wait();
  waiting_.push_back(connection);
  if (!busy) drain();
}

void ConnectionQueue::release(const JsonConnection* connection) {
  if (inFlight_.get() == connection) inFlight_.reset();
}

void ConnectionQueue::drain() {
  // A handler run by send() may come back here; the nested call leaves the work to the outer loop,
  // which looks at the flag and the queue again after each send.
  if (draining_) return;
  draining_ = true;
  while (!GameConfig::getInstance().isRequestServer && !waiting_.empty()) {
    auto next = waiting_.front();
    waiting_.pop_front();
    inFlight_ = next;
    next->send(client());
  }
  draining_ = false;
}

void ConnectionQueue::clearWaiting() {
  // Moved out first, so that a cancel handler that submits a new request does not change the list
  // being walked.
  auto dropped = std::move(waiting_);
  waiting_.clear();
  for (const auto& w : dropped) w->abandon();
}

void ConnectionQueue::cancelAll() {
  clearWaiting();
  // The local pointer keeps the exchange alive through abandon(), since inFlight_ no longer owns
  // it.
  if (auto current = std::move(inFlight_)) current->abandon();
  if (client_) client_->cancelAll();
  GameConfig::getInstance().isRequestServer = false;
}

}  // namespace dorvane
