// Addresses from the network (the version list, the server list, a notice page's links): parsed,
// resolved against a page, and written again. A written address parses to itself, and only http
// and https with a port in 1-65535 ever parse.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/web/WebUrl.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input = fuzzing::text(data, size);
  if (auto url = engine::WebUrl::parse(input)) {
    fuzzing::require(url->scheme() == "http" || url->scheme() == "https", "a scheme other than http parsed");
    fuzzing::require(url->port() >= 1 && url->port() <= 65535, "a port outside 1-65535 parsed");
    const std::string written = url->str();
    auto again = engine::WebUrl::parse(written);
    fuzzing::require(again.has_value(), "a written address does not parse");
    fuzzing::require(again->str() == written, "a written address changed when parsed again");
  }
  static const auto base = engine::WebUrl::parse("https://notice.example.com/news/index.html?x=1");
  if (auto link = engine::WebUrl::resolve(*base, input)) {
    fuzzing::require(link->scheme() == "http" || link->scheme() == "https", "a link resolved to another scheme");
    fuzzing::require(engine::WebUrl::parse(link->str()).has_value(), "a resolved link does not parse");
  }
  return 0;
}
