/*
 * Downloads a package into application storage and reports to the context that asked for it.
 * startDownload checks the arguments, then the loader's signals drive the rest: progress reports,
 * and at the end either the stored path or a failure, after which finish() drops the connections
 * and the loader. The call itself returns null even when refused, so a caller learns the outcome
 * from the status events.
 */
#include "application/platform/pelto/ANEManagerStandIn.h"

#include <cstdio>

#include "application/platform/pelto/APKUpdate.h"
#include "engine/data/Json.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Files.h"
#include "engine/native/ExtensionContext.h"

namespace dorvane {

namespace {

constexpr int kDownloadTimeoutMs = 120000;

// Accepts a single path part of at most 128 ASCII letters, digits, '_', '-' and '.', not starting
// with a dot: "Dorvane.apk" passes, "../a" and "a/b" do not.
bool isPlainFileName(const std::string& name) {
  if (name.empty() || name.size() > 128 || name.front() == '.') return false;
  for (char c : name) {
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                    c == '-' || c == '.';
    if (!ok) return false;
  }
  return true;
}

}  // namespace

nlohmann::json ANEManagerStandIn::handleCall(engine::ExtensionContext& context, const std::string& function,
                                             const std::vector<nlohmann::json>& args) {
  if (function == "ane_update") {
    startDownload(context, args);
  } else if (function == "ane_trace") {
    const std::string name = args.size() > 0 ? engine::asString(args[0]) : "";
    const std::string msg = args.size() > 1 ? engine::asString(args[1]) : "";
    std::fprintf(stderr, "[ane] %s: %s\n", name.c_str(), msg.c_str());
  }
  return nullptr;
}

void ANEManagerStandIn::startDownload(engine::ExtensionContext& context, const std::vector<nlohmann::json>& args) {
  // Set before the first check, because fail() already reports through it.
  context_ = context.shared_from_this();
  if (args.size() < 10) {
    fail("ane_update takes ten texts");
    return;
  }
  const std::string url = engine::asString(args[0]);
  const std::string fileName = engine::asString(args[1]);
  const auto folder = engine::safeRelativePath(engine::asString(args[6]));
  if (!APKUpdate::isAllowedPackageUrl(url)) {
    fail("the package address is not https");
    return;
  }
  if (!folder || folder->empty() || !isPlainFileName(fileName)) {
    fail("the download folder or file name is not accepted");
    return;
  }
  target_ = *folder + "/" + fileName;
  // No real percentage is -1, so the first progress report goes out even at 0.
  lastPercent_ = -1;
  loader_ = std::make_unique<engine::UrlLoader>();
  progress_ = loader_->progressSignal.add([this](std::uint64_t loaded, std::optional<std::uint64_t> total) {
    // Multiplying first keeps the integer division from giving 0: 512 of 2048 bytes is 25,
    // reported as "512|25". With an unknown or zero total the percentage stays 0, so the repeat
    // check below lets one report through.
    const int percent = total && *total > 0 ? static_cast<int>(loaded * 100 / *total) : 0;
    if (percent == lastPercent_) return;
    lastPercent_ = percent;
    report("process", std::to_string(loaded) + "|" + std::to_string(percent));
  });
  complete_ = loader_->completeSignal.add([this](const std::vector<std::uint8_t>& bytes) {
    // Borrows the loader's bytes without a copy, so it must not be kept beyond this callback.
    const std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!engine::FileSystem::getInstance().writeStorage(target_, view)) {
      fail("cannot write " + target_);
      return;
    }
    // Stored before the reports, so a listener that asks lastWritten() already gets the new path.
    lastWritten_ = target_;
    report("process", std::to_string(bytes.size()) + "|100");
    report("UPDATE_ANE_DOWNLOADED", target_);
    finish();
  });
  error_ = loader_->errorSignal.add([this](const std::string& reason) { fail(reason); });
  timeout_ = loader_->timeoutSignal.add([this] { fail("the download timed out"); });
  // Started after the signals are connected, so no report can be missed.
  loader_->load(url, kDownloadTimeoutMs);
}

void ANEManagerStandIn::fail(const std::string& reason) {
  report("UPDATE_ANE_FAIL", reason);
  finish();
}

void ANEManagerStandIn::finish() {
  // Called from the loader's own signal, which allows the loader to be dropped.
  progress_.disconnect();
  complete_.disconnect();
  error_.disconnect();
  timeout_.disconnect();
  loader_.reset();
}

void ANEManagerStandIn::report(const std::string& code, const std::string& level) {
  // The context is held weakly; once it is gone, reports are dropped.
  if (auto context = context_.lock()) context->sendStatus(code, level);
}

}  // namespace dorvane
