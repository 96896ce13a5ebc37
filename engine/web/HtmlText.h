#pragma once
// Reduces an HTML page to text with line breaks and links, for the web view stand-in: scripts,
// styles and other non-text content are dropped, entities decoded, blank space collapsed as a
// browser would, block elements (paragraphs, headings, list items, table rows, <br>) turned into
// breaks, and <a href> kept as links resolved against the page's address. Only links to http and
// https addresses stay links. Pages in GBK, Big5 or other charsets named by the Content-Type or a
// <meta> tag are converted to UTF-8; bytes that are not valid UTF-8 become U+FFFD.

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/web/WebDocument.h"

namespace engine {

class HtmlText {
 public:
  // Text beyond this many bytes is dropped and the document marked truncated.
  static constexpr std::size_t kMaxText = 100000;

  static WebDocument reduce(std::string_view html, std::string_view pageUrl, std::string_view contentType = {});
  // The page's bytes as UTF-8, following the charset of the Content-Type, a <meta> tag or a
  // byte-order mark.
  static std::string toUtf8(std::string_view bytes, std::string_view contentType = {});

 private:
  HtmlText() = delete;
};

}  // namespace engine
