/*
 * Loads the bytes of one URL or local file into data_ and reports by signals. Both paths begin
 * with reset(), which drops earlier work. HTTP results arrive through the handlers given to the
 * client; a file is read a slice per tick of Time's pollSignal, and an error found while opening
 * it waits in fileError_ for the first tick. Failures meet in fail(), while a time-out has its own
 * signal.
 */
#include "engine/net/UrlLoader.h"

#include <system_error>

#include "engine/time/Time.h"

namespace engine {

namespace {
// A frame reads at most this much of a local file, so a large file does not stall the frame.
constexpr std::size_t kFileSlice = 1u << 20;
}  // namespace

// Each handler raises its signal as its last step: a listener may destroy or restart the loader.

void UrlLoader::reset() {
  // Lets readFileSlice() notice, after raising progress, that a listener closed the loader or
  // began another load.
  generation_++;
  request_.cancel();
  filePoll_.disconnect();
  if (file_.is_open()) file_.close();
  file_.clear();
  fileError_.clear();
  data_.clear();
  loaded_ = 0;
  total_.reset();
  status_ = 0;
  loading_ = false;
}

void UrlLoader::close() { reset(); }

void UrlLoader::load(const std::string& url, int timeoutMs) {
  reset();
  loading_ = true;
  HttpRequestOptions o;
  o.url = url;
  o.timeoutMs = timeoutMs;
  o.followRedirects = true;
  o.maxBodyBytes = maxBytes_;
  HttpHandlers h;
  h.onStatus = [this](int s) { onHttpStatus(s); };
  h.onProgress = [this](std::uint64_t l, std::optional<std::uint64_t> t) { onHttpProgress(l, t); };
  h.onComplete = [this](const HttpResponse& r) { onHttpComplete(r); };
  h.onError = [this](const HttpError& e) { fail(e.message); };
  h.onTimeout = [this] {
    loading_ = false;
    timeoutSignal.dispatch();
  };
  request_ = client_.send(std::move(o), std::move(h));
}

void UrlLoader::onHttpStatus(int status) {
  status_ = status;
  statusSignal.dispatch(status);
}

void UrlLoader::onHttpProgress(std::uint64_t loaded, std::optional<std::uint64_t> total) {
  loaded_ = loaded;
  total_ = total;
  progressSignal.dispatch(loaded, total);
}

void UrlLoader::onHttpComplete(const HttpResponse& r) {
  status_ = r.status;
  // A 404, for instance, ends in errorSignal with data_ still empty from reset(), since the body
  // is copied only below this test.
  if (r.status < 200 || r.status > 299) {
    fail("HTTP status " + std::to_string(r.status));
    return;
  }
  data_.assign(r.body.begin(), r.body.end());
  loaded_ = data_.size();
  loading_ = false;
  completeSignal.dispatch(data_);
}

void UrlLoader::fail(const std::string& message) {
  loading_ = false;
  filePoll_.disconnect();
  if (file_.is_open()) file_.close();
  errorSignal.dispatch(message);
}

void UrlLoader::loadFile(const std::filesystem::path& path) {
  reset();
  loading_ = true;
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) {
    fileError_ = "cannot read " + path.filename().string() + ": " + ec.message();
  } else if (size > maxBytes_) {
    fileError_ = "file larger than " + std::to_string(maxBytes_) + " bytes";
  } else {
    file_.open(path, std::ios::binary);
    if (!file_) fileError_ = "cannot open " + path.filename().string();
    total_ = static_cast<std::uint64_t>(size);
    data_.reserve(static_cast<std::size_t>(size));
  }
  // Connected even when fileError_ is set, so that this failure too is raised from the poll.
  filePoll_ = Time::getInstance().pollSignal.add([this](double) { readFileSlice(); });
}

void UrlLoader::readFileSlice() {
  if (!fileError_.empty()) {
    // fail() passes the message on by reference and a listener that starts a new load clears
    // fileError_, so the text must live in a local.
    std::string message = std::move(fileError_);
    fileError_.clear();
    fail(message);
    return;
  }
  const std::size_t old = data_.size();
  data_.resize(old + kFileSlice);
  file_.read(reinterpret_cast<char*>(data_.data() + old), static_cast<std::streamsize>(kFileSlice));
  const auto got = static_cast<std::size_t>(file_.gcount());
  data_.resize(old + got);
  // The size test catches a file that grew after loadFile() checked it.
  if (file_.bad() || data_.size() > maxBytes_) {
    fail("read error");
    return;
  }
  loaded_ = data_.size();
  // Set only when a read comes up short: a file of exactly 1 MiB fills the first slice and needs a
  // second, empty read to finish.
  if (file_.eof()) {
    // The file may have changed since its size was taken; report what was read.
    total_ = loaded_;
    file_.close();
    filePoll_.disconnect();
    loading_ = false;
    // Taken before the dispatch; afterwards expiry must be tested first, as a destroyed loader has
    // no generation_ to read.
    std::weak_ptr<char> life = life_;
    const std::uint64_t generation = generation_;
    progressSignal.dispatch(loaded_, total_);
    // A progress listener may have destroyed, closed or restarted the loader.
    if (life.expired() || generation_ != generation) return;
    completeSignal.dispatch(data_);
    return;
  }
  progressSignal.dispatch(loaded_, total_);
}

}  // namespace engine
