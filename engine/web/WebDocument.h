#pragma once
// A web page reduced to what the web view shows: its title, blocks of text (paragraphs, list
// items, headings, table rows) made of spans, some of which are links, and the list of its links.

#include <string>
#include <vector>

namespace engine {

struct WebSpan {
  std::string text;  // UTF-8; "\n" for a line break inside the block
  std::string href;  // a web address (http or https) for a link, else empty
  bool bold = false;
};

struct WebBlock {
  std::vector<WebSpan> spans;
  bool heading = false;
};

struct WebLink {
  std::string text;
  std::string url;
};

struct WebDocument {
  std::string title;
  std::vector<WebBlock> blocks;
  // Links to web addresses, in page order.
  std::vector<WebLink> links;
  // Link targets that were not web addresses (javascript:, file:, ...): shown as plain text.
  std::vector<std::string> refusedLinks;
  // The text had to be cut to the view's limit.
  bool truncated = false;

  // The blocks' text, one line per block.
  std::string plainText() const {
    std::string out;
    for (const auto& b : blocks) {
      if (!out.empty()) out += '\n';
      for (const auto& s : b.spans) out += s.text;
    }
    return out;
  }
};

}  // namespace engine
