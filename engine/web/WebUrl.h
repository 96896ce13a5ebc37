#pragma once
// Web addresses as the web view accepts them: scheme://host[:port]/path[?query][#fragment], with
// http and https the only schemes. Anything else (javascript:, file:, data:, mailto:, an address
// with user info or a port outside 1-65535) does not parse, so it can neither be loaded nor handed
// to the system browser.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class WebUrl {
 public:
  static std::optional<WebUrl> parse(std::string_view text);
  // The address a link on the page at base leads to; empty for links that lead nowhere on the
  // web (in-page anchors, other schemes, unparseable text).
  static std::optional<WebUrl> resolve(const WebUrl& base, std::string_view href);
  static bool isWeb(std::string_view text) { return parse(text).has_value(); }

  const std::string& scheme() const { return scheme_; }  // "http" or "https", lower case
  const std::string& host() const { return host_; }      // lower case
  int port() const { return port_; }                     // the explicit port, or the scheme's
  const std::string& path() const { return path_; }      // from "/", with the query
  const std::string& fragment() const { return fragment_; }
  // The address in a normal form: characters outside printable ASCII percent-encoded.
  std::string str() const;

 private:
  std::string scheme_, host_, path_, fragment_;
  int port_ = 0;
  bool explicitPort_ = false;
};

}  // namespace engine
