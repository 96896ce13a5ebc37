#include "tools/artgen/LayoutReader.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include <pugixml.hpp>

namespace artgen {

namespace {

constexpr std::uintmax_t kMaxFileBytes = 64u * 1024u * 1024u;
constexpr int kDefaultSize = 32;
constexpr int kSlicePiece = 16;
// Deeper nesting than any screen has: a runaway file fails instead of exhausting the stack.
constexpr int kMaxDepth = 64;

struct Size {
    int w = kDefaultSize;
    int h = kDefaultSize;
};

bool is(pugi::xml_node node, const char* attr, const char* value) {
    return std::strcmp(node.attribute(attr).value(), value) == 0;
}

int dimension(pugi::xml_node node, const char* attr, int fallback) {
    const double v = node.attribute(attr).as_double(0.0);
    if (!(v > 0) || v > 1e6) return fallback;
    return static_cast<int>(std::ceil(v));
}

Size sizeOf(pugi::xml_node node, Size fallback) {
    return Size{dimension(node, "width", fallback.w), dimension(node, "height", fallback.h)};
}

std::string atlasOf(pugi::xml_node node) {
    const std::string file = node.attribute("file_name").value();
    const auto dot = file.find(".fla");
    return dot == std::string::npos ? file : file.substr(0, dot);
}

class Walker {
public:
    Walker(ArtRequests& into, std::string& error) : into_(into), error_(error) {}

    bool control(pugi::xml_node node, pugi::xml_node parent, Size parentSize, int depth) {
        if (depth > kMaxDepth) {
            error_ = "controls nested deeper than " + std::to_string(kMaxDepth);
            return false;
        }
        const Size size = sizeOf(node, parentSize);
        if (is(node, "type", "image")) {
            if (!image(node, parent, size)) return false;
        } else if (is(node, "type", "button")) {
            if (!button(node, size)) return false;
        } else if (is(node, "type", "panel")) {
            if (is(node, "panel_type", "Scale9Image") || is(node, "panel_type", "Scale3Image"))
                return sliceFrame(node, size);
            if (is(node, "panel_type", "movieClip")) return frameClip(node, size);
            if (!hasChildControls(node) && is(node, "is_pslice", "true") && *node.attribute("pslice_type").value())
                return ninePieces(node.attribute("pslice_type").value());
        }
        for (pugi::xml_node child : node.children("control")) {
            if (!control(child, node, size, depth + 1)) return false;
        }
        return true;
    }

private:
    static bool hasChildControls(pugi::xml_node node) { return static_cast<bool>(node.child("control")); }

    bool region(const std::string& atlas, const std::string& name, Size size, pugi::xml_node where) {
        if (name.empty()) return true;
        if (atlas.empty()) {
            into_.warn("region \"" + name + "\" (line offset " + std::to_string(where.offset_debug()) +
                       ") names no atlas; skipped");
            return true;
        }
        return into_.addNamedRegion(atlas, RegionRequest{name, size.w, size.h, name, -1, 0}, error_);
    }

    bool image(pugi::xml_node node, pugi::xml_node parent, Size size) {
        std::string atlas = atlasOf(node);
        // Lone backgrounds inside a panel come from the common atlas.
        if (parent && is(parent, "type", "panel") &&
            std::string(node.attribute("image").value()).find("aloneBg") != std::string::npos)
            atlas = "commonUi";
        return region(atlas, node.attribute("img_name").value(), size, node);
    }

    bool button(pugi::xml_node node, Size size) {
        if (!*node.attribute("img_name").value()) return true;
        const std::string atlas = atlasOf(node);
        return region(atlas, node.attribute("btnUp_imgName").value(), size, node) &&
               region(atlas, node.attribute("btnDown_imgName").value(), size, node);
    }

    bool sliceFrame(pugi::xml_node node, Size size) {
        pugi::xml_node first = node.find_child([](pugi::xml_node n) { return n.type() == pugi::node_element; });
        if (!first || !is(first, "type", "image")) return true;
        return region(atlasOf(node), first.attribute("img_name").value(), sizeOf(first, size), first);
    }

    bool frameClip(pugi::xml_node node, Size size) {
        for (pugi::xml_node child : node.children("control")) {
            if (!is(child, "type", "image")) continue;
            if (!region(atlasOf(child), child.attribute("img_name").value(), sizeOf(child, size), child)) return false;
        }
        return true;
    }

    bool ninePieces(const std::string& type) {
        for (int i = 0; i < 9; ++i) {
            RegionRequest piece{type + "_slice" + std::to_string(i), kSlicePiece, kSlicePiece, type, -1, 0};
            if (!into_.addNamedRegion(ArtRequests::kNineSliceAtlas, std::move(piece), error_)) return false;
        }
        return true;
    }

    ArtRequests& into_;
    std::string& error_;
};

}  // namespace

LayoutReader::LayoutReader(std::filesystem::path file) : file_(std::move(file)) {}

std::string LayoutReader::describe() const { return file_.string(); }

bool LayoutReader::read(ArtRequests& into, std::string& error) {
    return readWith(file_, kMaxFileBytes, "a layout file", error,
                    [&](const std::string& text, std::string& why) { return readText(text, into, why); });
}

bool LayoutReader::readText(std::string_view text, ArtRequests& into, std::string& error) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
    if (!parsed) {
        error = std::string("not well-formed XML at byte ") + std::to_string(parsed.offset) + ": " +
                parsed.description();
        return false;
    }
    const pugi::xml_node root = doc.document_element();
    if (std::strcmp(root.name(), "ui") != 0) {
        error = "the root element is \"" + std::string(root.name()) + "\", not \"ui\"";
        return false;
    }
    Walker walker(into, error);
    for (pugi::xml_node control : root.children("control")) {
        if (!walker.control(control, pugi::xml_node(), Size{}, 0)) return false;
    }
    return true;
}

}  // namespace artgen
