/*
 * Fetches a JSON list and writes the login address and notice page of one entry into the global
 * configuration. start() connects the three outcomes of a new loader; each of them ends in
 * finish(), so the caller's completion runs whether or not a list could be applied. applyList()
 * picks the entry and has rebuildBasePath() make the address, and both filter entries through
 * isUsableEntry().
 */
#include "application/controller/resources/ReadVersionController.h"

#include <cstdio>
#include <string_view>

#include "application/GameConfig.h"
#include "engine/data/Json.h"
#include "engine/web/WebUrl.h"

namespace dorvane {

namespace {

using json = nlohmann::json;

// A host name, an IPv4 address or a bracketed IPv6 address: nothing that could carry a path,
// a port, user info or a second address.
bool isHost(std::string_view host) {
  if (host.empty() || host.size() > 253) return false;
  if (host.front() == '[') {
    // Four characters is the shortest bracketed form, as in "[::]"; the loop then checks only what
    // lies between the brackets.
    if (host.back() != ']' || host.size() < 4) return false;
    for (char c : host.substr(1, host.size() - 2))
      if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == ':' || c == '.'))
        return false;
    return true;
  }
  for (char c : host)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.' || c == '-'))
      return false;
  return true;
}

// The port as a number or as decimal text, 1 to 65535.
std::optional<int> portOf(const json& entry) {
  const json* p = engine::findKey(entry, "loginPort");
  if (!p) return std::nullopt;
  std::string text;
  if (p->is_number_integer()) text = std::to_string(p->get<long long>());
  else if (p->is_string()) text = p->get<std::string>();
  else return std::nullopt;
  // At most five digits keep the sum below at 99999 or less, so it cannot overflow. A negative
  // number fails here or on its minus sign.
  if (text.empty() || text.size() > 5) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value < 1 || value > 65535) return std::nullopt;
  return value;
}

// Gate for both choosing an entry and rebuilding the address; rebuildBasePath() may dereference
// portOf() because this has already seen a value there.
bool isUsableEntry(const json& entry) {
  if (!entry.is_object()) return false;
  const json* ip = engine::findKey(entry, "loginIp");
  return ip && ip->is_string() && isHost(ip->get_ref<const std::string&>()) && portOf(entry).has_value();
}

// A channel id given as a number or as its decimal text.
bool channelMatches(const json& entry, int code) {
  const json* id = engine::findKey(entry, "channelId");
  if (!id || id->is_null()) return false;
  if (id->is_number_integer()) return id->get<long long>() == code;
  // A code written as 12.0 matches 12, while text has to match exactly: "012" does not.
  if (id->is_number_float()) return id->get<double>() == static_cast<double>(code);
  if (id->is_string()) return id->get_ref<const std::string&>() == std::to_string(code);
  return false;
}

bool hasChannel(const json& entry) { return engine::hasKey(entry, "channelId"); }

}  // namespace

ReadVersionController& ReadVersionController::getInstance() {
  static ReadVersionController instance;
  return instance;
}

void ReadVersionController::start(std::function<void()> complete) {
  // Disconnecting before the old loader is closed keeps a dropped fetch from reaching finish() and
  // calling the new completion.
  done_.disconnect();
  failed_.disconnect();
  timedOut_.disconnect();
  if (loader_) loader_->close();
  loader_ = std::make_unique<engine::UrlLoader>();
  running_ = true;
  complete_ = std::move(complete);
  done_ = loader_->completeSignal.add([this](const std::vector<std::uint8_t>& bytes) {
    const std::string text(bytes.begin(), bytes.end());
    if (!applyList(text)) std::fprintf(stderr, "[version list] the reply is not a JSON array; nothing changed\n");
    finish();
  });
  failed_ = loader_->errorSignal.add([this](const std::string& reason) {
    std::fprintf(stderr, "[version list] fetch failed (%s); the built-in addresses stay\n", reason.c_str());
    finish();
  });
  timedOut_ = loader_->timeoutSignal.add([this] {
    std::fprintf(stderr, "[version list] no answer in time; the built-in addresses stay\n");
    finish();
  });
  loader_->load(GameConfig::getInstance().versionUrl, kTimeoutMs);
}

void ReadVersionController::finish() {
  // The loader raised the signal that runs this; it allows being dropped from its listeners.
  done_.disconnect();
  failed_.disconnect();
  timedOut_.disconnect();
  loader_.reset();
  running_ = false;
  // Moved to a local and cleared first, with running_ already false, so the completion may call
  // start() again without its new callback being wiped afterwards.
  std::function<void()> complete = std::move(complete_);
  complete_ = nullptr;
  if (complete) complete();
}

std::optional<std::string> ReadVersionController::rebuildBasePath(const std::string& current, const json& entry) {
  if (!isUsableEntry(entry)) return std::nullopt;
  auto base = engine::WebUrl::parse(current);
  if (!base) return std::nullopt;
  std::string path = base->path();
  // Without the leading slash the path would run straight into the port number.
  if (path.empty() || path.front() != '/') path = "/" + path;
  std::string rebuilt = base->scheme() + "://" + engine::readString(entry, "loginIp") + ":" +
                        std::to_string(*portOf(entry)) + path;
  // Parsed once more because isHost() checks characters, not structure: "[:::]" passes it.
  if (!engine::WebUrl::parse(rebuilt)) return std::nullopt;
  return rebuilt;
}

bool ReadVersionController::applyList(const std::string& text) {
  auto parsed = engine::parseJson(text);
  if (!parsed || !parsed->is_array()) return false;
  GameConfig& config = GameConfig::getInstance();
  // Points into parsed, which must stay alive and unchanged until the last read of the entry
  // below.
  const json* taken = nullptr;
  // True when the entry was chosen without comparing its version, by channel or as the last
  // resort; mainVersion is then left untouched.
  bool replaceVersion = false;
  // Each rule searches the whole list before the next is tried. With loginType 7, a first entry
  // without a channel but with the right version loses to a second one whose channelId is "7".
  for (const json& e : *parsed)
    if (isUsableEntry(e) && channelMatches(e, config.loginType)) {
      taken = &e;
      replaceVersion = true;
      break;
    }
  if (!taken)
    for (const json& e : *parsed)
      if (isUsableEntry(e) && !hasChannel(e) && engine::readString(e, "clientVersionCode") == config.mainVersion) {
        taken = &e;
        break;
      }
  if (!taken)
    for (const json& e : *parsed)
      if (isUsableEntry(e)) {
        taken = &e;
        replaceVersion = true;
        break;
      }
  // A list with no usable entry still counts as handled: the result is true and the configuration
  // keeps its values.
  if (!taken) return true;

  if (auto base = rebuildBasePath(config.apiMainPath, *taken)) {
    config.apiMainPath = *base;
    config.apiLoginPath = *base;
  } else {
    std::fprintf(stderr, "[version list] the current base address does not parse; it stays\n");
  }
  // By the rules above this is always the version the client already had.
  if (!replaceVersion) config.mainVersion = engine::readString(*taken, "clientVersionCode", config.mainVersion);
  // An entry without an address (absent, null or empty) has no notice page; the built-in
  // address does not stand in for it.
  const std::string notice = engine::hasKey(*taken, "noticeUrl") ? engine::readString(*taken, "noticeUrl") : "";
  if (notice.empty()) config.noticeUrl.clear();
  else if (engine::WebUrl::parse(notice)) config.noticeUrl = notice;
  else std::fprintf(stderr, "[version list] the notice page address does not parse; it stays\n");
  return true;
}

}  // namespace dorvane
