#pragma once
// Fetches one resource as raw bytes, with progress: an http or https address by GET, or a local
// file read a slice per frame. One load at a time; a new load or close() drops the one under way
// without any further event. Every event is raised from the frame poll, never inside load().
//
// A reply whose status is not 2xx is an error, not a completion: its body is an error page, and
// callers write what they receive into storage.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/HttpClient.h"
#include "engine/signal/Signal.h"

namespace engine {

class UrlLoader {
 public:
  UrlLoader() = default;
  ~UrlLoader() = default;
  UrlLoader(const UrlLoader&) = delete;
  UrlLoader& operator=(const UrlLoader&) = delete;

  void load(const std::string& url, int timeoutMs = 0);
  void loadFile(const std::filesystem::path& path);
  void close();

  bool loading() const { return loading_; }
  // The bytes of the last completed load (and the part received of the one under way).
  const std::vector<std::uint8_t>& data() const { return data_; }
  std::uint64_t bytesLoaded() const { return loaded_; }
  std::optional<std::uint64_t> bytesTotal() const { return total_; }
  // HTTP status of the last reply; 0 for files and before a reply.
  int status() const { return status_; }
  // Largest body accepted; a longer one ends the load with an error.
  void setMaxBytes(std::size_t n) { maxBytes_ = n; }

  Signal<int> statusSignal;
  Signal<std::uint64_t, std::optional<std::uint64_t>> progressSignal;
  Signal<const std::vector<std::uint8_t>&> completeSignal;
  Signal<const std::string&> errorSignal;
  Signal<> timeoutSignal;

 private:
  void reset();
  void onHttpStatus(int status);
  void onHttpProgress(std::uint64_t loaded, std::optional<std::uint64_t> total);
  void onHttpComplete(const HttpResponse& r);
  void fail(const std::string& message);
  void readFileSlice();

  HttpClient client_;
  HttpRequest request_;
  std::ifstream file_;
  std::string fileError_;
  Connection filePoll_;
  std::vector<std::uint8_t> data_;
  std::uint64_t loaded_ = 0;
  std::optional<std::uint64_t> total_;
  int status_ = 0;
  bool loading_ = false;
  std::uint64_t generation_ = 0;
  std::shared_ptr<char> life_ = std::make_shared<char>('\0');
  std::size_t maxBytes_ = 64u << 20;
};

}  // namespace engine
