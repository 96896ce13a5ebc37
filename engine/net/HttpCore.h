#pragma once
// The transfers of one HttpClient on one libcurl multi handle. HttpClient owns it; HttpRequest
// handles reach it weakly, so a handle that outlives its client is inert.
//
// Held by shared_ptr so that a callback may destroy the HttpClient (or cancel anything) while a
// poll is delivering: the poll keeps the core alive until it returns and stops delivering as soon
// as the core is shut down.

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/net/HttpTypes.h"
#include "engine/signal/Connection.h"

namespace engine {

class HttpCore : public std::enable_shared_from_this<HttpCore> {
 public:
  HttpCore();
  ~HttpCore();
  HttpCore(const HttpCore&) = delete;
  HttpCore& operator=(const HttpCore&) = delete;

  // Adds a transfer and returns its id (never 0). Nothing is delivered before the next poll.
  std::uint64_t start(HttpRequestOptions options, HttpHandlers handlers);
  void cancel(std::uint64_t id);
  bool pending(std::uint64_t id) const;
  std::size_t pendingCount() const { return transfers_.size(); }
  // Cancels everything; the core stays usable.
  void cancelAll();
  // Cancels everything for good; used when the client goes.
  void shutDown();

  // One frame's work: drive libcurl without waiting, then deliver status, progress, endings and
  // time-outs (in that order).
  void poll(double now);
  // Drives libcurl without waiting and keeps the endings for the next poll; calls no handler.
  void pumpTransport();

 private:
  struct Transfer;
  using TransferPtr = std::unique_ptr<Transfer>;

  TransferPtr makeTransfer(HttpRequestOptions& options, HttpHandlers& handlers);
  void ensurePolling();
  void detach(Transfer& t);
  TransferPtr take(std::uint64_t id);
  Transfer* find(std::uint64_t id);
  bool live(std::uint64_t id) { return !closed_ && find(id) != nullptr; }

  void deliverQueuedFailures(const std::vector<std::uint64_t>& ids);
  void reportProgress(std::uint64_t id);
  void finish(std::uint64_t id, int curlCode);
  void expire(std::uint64_t id);

  struct MultiDeleter {
    void operator()(void* m) const;
  };
  std::unique_ptr<void, MultiDeleter> multi_;
  std::map<std::uint64_t, TransferPtr> transfers_;
  // Transfers libcurl has ended, with its result code, not yet delivered.
  std::vector<std::pair<std::uint64_t, int>> ended_;
  std::uint64_t nextId_ = 1;
  bool closed_ = false;
  Connection poll_;
  Connection pump_;
};

}  // namespace engine
