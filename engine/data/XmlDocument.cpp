/*
 * Wraps pugixml parsing so that each outcome is an object: parsed and ok, or emptied with a reason
 * in error(). Both public parse functions go through parseBuffer, which starts from the "no
 * document" state and clears the error on success.
 */
#include "engine/data/XmlDocument.h"

#include <exception>

namespace engine {

XmlDocument::XmlDocument() : doc_(std::make_unique<pugi::xml_document>()), error_("no document") {}
// Moving hands over the heap-allocated tree by pointer, which is why nodes taken earlier stay
// valid.
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;
XmlDocument::~XmlDocument() = default;

XmlDocument XmlDocument::parse(std::string_view text) { return parseBuffer(text.data(), text.size()); }

XmlDocument XmlDocument::parseBytes(std::span<const std::uint8_t> bytes) {
  return parseBuffer(bytes.data(), bytes.size());
}

XmlDocument XmlDocument::parseBuffer(const void* data, std::size_t size) {
  XmlDocument out;
  try {
    // pugixml copies the buffer and neither loads external entities nor expands declared ones.
    pugi::xml_parse_result result = out.doc_->load_buffer(data, size, pugi::parse_default, pugi::encoding_auto);
    if (result) {
      out.ok_ = true;
      out.error_.clear();
    } else {
      // pugixml keeps what it read before the error; dropping it prevents lookups on half a
      // document.
      out.doc_->reset();
      out.error_ = std::string(result.description()) + " at offset " + std::to_string(result.offset);
    }
  } catch (const std::exception& e) {
    out.doc_->reset();
    out.error_ = e.what();
  }
  return out;
}

// The pointer is null once this object has been moved from.
pugi::xml_node XmlDocument::root() const { return doc_ ? doc_->document_element() : pugi::xml_node(); }

pugi::xml_node XmlDocument::document() const {
  if (!doc_) return {};
  return *doc_;
}

}  // namespace engine
