/*
 * Joins XML documents by using the first fragment's document as the target and copying the
 * children of each later root into it. Each later fragment is loaded, has its root compared with
 * the first one, and then has its children sorted into head elements, rows and comments, or
 * errors. Head elements are merged into a single copy while everything else is appended. The
 * target is local to the join, so a failure leaves the caller's output untouched.
 */
#include "tools/packjoin/XmlTableJoin.h"

#include <cstring>
#include <sstream>
#include <string_view>

#include <pugixml.hpp>

#include "tools/packjoin/FragmentFile.h"

namespace packjoin {

namespace {

namespace fs = std::filesystem;

// pugixml's default flags drop the declaration and comments, so both are added for them to survive
// the join. Whitespace-only text is still dropped, so the indentation between rows does not count
// as text under the root.
constexpr unsigned kParse = pugi::parse_default | pugi::parse_declaration | pugi::parse_comments;

bool isHead(pugi::xml_node node) {
    return node.type() == pugi::node_element &&
           (std::strcmp(node.name(), "version") == 0 || std::strcmp(node.name(), "scheme") == 0);
}

// Raw format adds no indentation, so two elements print alike when their names, attributes in
// order and content match. joinHead compares heads this way.
std::string printed(pugi::xml_node node) {
    std::ostringstream s;
    node.print(s, "", pugi::format_raw);
    return s.str();
}

// "line L, column C" of a byte offset, for parse errors an author can find.
std::string position(std::string_view text, std::ptrdiff_t offset) {
    int line = 1, column = 1;
    for (std::ptrdiff_t i = 0; i < offset && i < static_cast<std::ptrdiff_t>(text.size()); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

bool load(const fs::path& file, pugi::xml_document& doc, std::string& error) {
    std::string content;
    if (!FragmentFile::read(file, content, error)) return false;
    // load_buffer parses its own copy, so the document stays valid after content goes out of
    // scope.
    const pugi::xml_parse_result result = doc.load_buffer(content.data(), content.size(), kParse);
    if (!result) {
        error = file.string() + ": not well-formed XML at " + position(content, result.offset) + ": " +
                result.description();
        return false;
    }
    if (!doc.document_element()) {
        error = file.string() + ": has no root element";
        return false;
    }
    return true;
}

// Only the later root's attributes are walked: it may leave out an attribute of the first root,
// but may not add one or change a value.
bool checkRoot(pugi::xml_node root, pugi::xml_node first, const fs::path& file,
               const fs::path& firstFile, std::string& error) {
    if (std::strcmp(root.name(), first.name()) != 0) {
        error = file.string() + ": root <" + root.name() + "> is not the <" + first.name() + "> of " +
                firstFile.filename().string();
        return false;
    }
    for (pugi::xml_attribute a : root.attributes()) {
        pugi::xml_attribute mine = first.attribute(a.name());
        if (!mine || std::strcmp(mine.value(), a.value()) != 0) {
            error = file.string() + ": root attribute " + a.name() + "=\"" + a.value() + "\" differs from " +
                    firstFile.filename().string();
            return false;
        }
    }
    return true;
}

// Keeps one copy of a head element: the one already joined, or this one if none came before.
bool joinHead(pugi::xml_node root, pugi::xml_node head, const fs::path& file, std::string& error) {
    if (pugi::xml_node have = root.child(head.name())) {
        if (printed(have) == printed(head)) return true;
        error = file.string() + ": <" + head.name() + "> " + printed(head) + " differs from the joined " +
                printed(have);
        return false;
    }
    // A head that first appears in a later fragment must still come before the rows, so it is
    // inserted before the first child that is not a head. With version and a row already joined,
    // scheme lands between them. A comment counts as such a child too.
    pugi::xml_node firstRow;
    for (pugi::xml_node n : root.children()) {
        if (!isHead(n)) {
            firstRow = n;
            break;
        }
    }
    if (firstRow) {
        root.insert_copy_before(head, firstRow);
    } else {
        root.append_copy(head);
    }
    return true;
}

}  // namespace

bool XmlTableJoin::join(const std::vector<fs::path>& fragments, std::string& out, std::string& error) {
    if (fragments.empty()) {
        error = "no fragments to join";
        return false;
    }
    pugi::xml_document joined;
    if (!load(fragments.front(), joined, error)) return false;
    pugi::xml_node root = joined.document_element();

    for (std::size_t i = 1; i < fragments.size(); ++i) {
        pugi::xml_document doc;
        if (!load(fragments[i], doc, error)) return false;
        const pugi::xml_node part = doc.document_element();
        // root belongs to the first fragment, so every later one is measured against that file,
        // not against its predecessor.
        if (!checkRoot(part, root, fragments[i], fragments.front(), error)) return false;
        for (pugi::xml_node n : part.children()) {
            if (isHead(n)) {
                if (!joinHead(root, n, fragments[i], error)) return false;
            } else if (n.type() == pugi::node_element || n.type() == pugi::node_comment) {
                // This is a deep copy, needed because doc is destroyed at the end of each pass.
                root.append_copy(n);
            } else {
                error = fragments[i].string() + ": text or markup directly under <" + part.name() +
                        "> (only elements and comments belong there)";
                return false;
            }
        }
    }

    std::ostringstream s;
    // If the first fragment had no declaration, pugixml writes a default one.
    joined.save(s, "  ", pugi::format_indent, pugi::encoding_utf8);
    out = s.str();
    return true;
}

}  // namespace packjoin
