#pragma once
// A parsed XML document that owns its tree. Parsing never throws: malformed text gives a document
// that is not ok() and says why, and whose nodes are all empty, so lookups on it find nothing.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace engine {

class XmlDocument {
 public:
  // An empty document: not ok, no elements.
  XmlDocument();
  XmlDocument(XmlDocument&&) noexcept;
  XmlDocument& operator=(XmlDocument&&) noexcept;
  XmlDocument(const XmlDocument&) = delete;
  XmlDocument& operator=(const XmlDocument&) = delete;
  ~XmlDocument();

  // The encoding is detected from a byte order mark or the declaration (UTF-8 when none).
  static XmlDocument parse(std::string_view text);
  static XmlDocument parseBytes(std::span<const std::uint8_t> bytes);

  bool ok() const { return ok_; }
  // Why parsing failed, with the byte offset; "" when ok.
  const std::string& error() const { return error_; }

  // The root element (a null node when not ok). Nodes stay valid while this object lives, also
  // across a move.
  pugi::xml_node root() const;
  // The document node above the root element, for queries over the whole document.
  pugi::xml_node document() const;

 private:
  static XmlDocument parseBuffer(const void* data, std::size_t size);

  std::unique_ptr<pugi::xml_document> doc_;
  std::string error_;
  bool ok_ = false;
};

}  // namespace engine
