#pragma once
// The turn order of the exchanges: the one HTTP client, the exchange in flight and the ones
// waiting for it. Requests the client starts by itself (stamina refresh, tutorial save, gift fetch
// after a full bag, table checks) never collide with the player's: they wait until the exchange
// in flight has ended. A player's request waits too while only automatic ones are ahead of it; a
// second player request while the first is out or waiting is refused with the busy prompt.

#include <cstddef>
#include <deque>
#include <memory>

#include "engine/signal/Connection.h"

namespace engine {
class HttpClient;
}

namespace dorvane {

class JsonConnection;

class ConnectionQueue {
 public:
  static constexpr std::size_t kMaxWaiting = 100;

  static ConnectionQueue& getInstance();
  ConnectionQueue(const ConnectionQueue&) = delete;
  ConnectionQueue& operator=(const ConnectionQueue&) = delete;
  ~ConnectionQueue();

  void submit(const std::shared_ptr<JsonConnection>& connection);
  // The exchange has ended; it is no longer the one in flight.
  void release(const JsonConnection* connection);
  // Sends the next waiting exchanges while none is in flight.
  void drain();

  // Drops every waiting exchange: no handler runs.
  void clearWaiting();
  // Ends everything (logout, and a test's quiet start): the exchange in flight is cancelled and
  // the waiting ones dropped; no handler runs, a late reply is never read, the link is free at once.
  void cancelAll();
  std::size_t waitingCount() const { return waiting_.size(); }
  bool inFlight() const;

  engine::HttpClient& client();

 private:
  ConnectionQueue();
  bool playerRequestPending() const;

  std::unique_ptr<engine::HttpClient> client_;
  std::shared_ptr<JsonConnection> inFlight_;
  std::deque<std::shared_ptr<JsonConnection>> waiting_;
  bool draining_ = false;
  engine::Connection logout_;
};

}  // namespace dorvane
