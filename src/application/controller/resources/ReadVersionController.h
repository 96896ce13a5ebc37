#pragma once
// Fetches the remote version list and takes from it the login address and the notice page of the
// build's channel. The client version stays the build's own.
//
// Entry choice: the first entry whose "channelId" is the build's channel code (a number or its
// decimal text); else the first entry without "channelId" for the client's version; else the
// first entry. An entry that is not an object, or whose "loginIp" and "loginPort" do not make an
// address, is skipped as if it were not there. The base address keeps its scheme and path and
// takes the entry's host and port; a notice page that is not an http or https address is ignored.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/net/UrlLoader.h"
#include "engine/signal/Connection.h"

namespace dorvane {

class ReadVersionController {
 public:
  static constexpr int kTimeoutMs = 15000;

  static ReadVersionController& getInstance();
  ReadVersionController(const ReadVersionController&) = delete;
  ReadVersionController& operator=(const ReadVersionController&) = delete;

  // Fetches the list; complete() is called once, without arguments, when the reply has been
  // handled or the fetch has failed. A fetch still under way is dropped, its completion with it.
  void start(std::function<void()> complete);
  bool running() const { return running_; }

  // Applies a version list text to the configuration as a fetched reply would. False, with
  // nothing changed, when the text is not a JSON array.
  static bool applyList(const std::string& text);
  // The base address made of `current` with the host and port of the entry; empty when either
  // does not make an address.
  static std::optional<std::string> rebuildBasePath(const std::string& current, const nlohmann::json& entry);

 private:
  ReadVersionController() = default;
  void finish();

  std::function<void()> complete_;
  std::unique_ptr<engine::UrlLoader> loader_;
  bool running_ = false;
  engine::Connection done_, failed_, timedOut_;
};

}  // namespace dorvane
