/*
 * Walks the control tree of an XML layout and requests a named atlas region for each picture its
 * controls draw. The walker dispatches on the control type and hands its size down as the fallback
 * for its children. Images also get a Look, worked out by comparing their box with the sibling
 * controls that follow them, while buttons and frames set theirs from their own attributes. The
 * helpers at the top read attributes tolerantly: a missing or unusable number or colour becomes a
 * default, not an error.
 */
#include "tools/artgen/LayoutReader.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>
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

// Fractions round up, so 12.3 gives 13 and 0.2 gives 1. The negated comparison also catches NaN,
// and the upper limit keeps the conversion to int in range. With a positive fallback the result is
// at least 1, which overlap() needs because it divides by the size.
int dimension(pugi::xml_node node, const char* attr, int fallback) {
    const double v = node.attribute(attr).as_double(0.0);
    if (!(v > 0) || v > 1e6) return fallback;
    return static_cast<int>(std::ceil(v));
}

Size sizeOf(pugi::xml_node node, Size fallback) {
    return Size{dimension(node, "width", fallback.w), dimension(node, "height", fallback.h)};
}

// Unlike sizes, positions may be negative and keep their fraction. A missing, huge or NaN value
// becomes 0, the panel's own corner.
float coordinate(pugi::xml_node node, const char* attr) {
    const double v = node.attribute(attr).as_double(0.0);
    return v > -1e6 && v < 1e6 ? static_cast<float>(v) : 0.0f;
}

std::uint32_t colourOf(pugi::xml_node node) {
    const char* text = node.attribute("font_color").value();
    if (text[0] != '#') return 0xffffff;
    char* end = nullptr;
    const unsigned long v = std::strtoul(text + 1, &end, 16);
    // Accepts only '#' and six characters that strtoul consumes completely, 7 in all: "#ff8000"
    // gives 0xff8000, while "#fff" ends after 4 and falls back to white.
    return end != nullptr && *end == 0 && end - text == 7 ? static_cast<std::uint32_t>(v) : 0xffffff;
}

// A text's rectangle and colour. Boxes can be compared only when they are in the same panel's
// coordinates, so collectTexts adds up the offsets of nested panels.
struct TextBox {
    float x, y, w, h;
    std::uint32_t colour;
};

// Every text control in the panel and the panels inside it, in the panel's coordinates.
void collectTexts(pugi::xml_node panel, float ox, float oy, int depth, std::vector<TextBox>& out) {
    // Gives up silently, since a missed text changes only how a picture looks, not which regions
    // are requested.
    if (depth > kMaxDepth) return;
    for (pugi::xml_node child : panel.children("control")) {
        const float x = ox + coordinate(child, "x"), y = oy + coordinate(child, "y");
        if (is(child, "type", "text")) {
            const Size size = sizeOf(child, Size{});
            out.push_back(TextBox{x, y, static_cast<float>(size.w), static_cast<float>(size.h), colourOf(child)});
        } else if (is(child, "type", "panel")) {
            // The child panel's position becomes the new origin: a text at (5, 5) in a panel at
            // (10, 20) is recorded at (15, 25).
            collectTexts(child, x, y, depth + 1, out);
        }
    }
}

// The part of box `t` over the picture at (x, y, size), in the picture's fractions.
std::optional<TextCover> overlap(const TextBox& t, float x, float y, Size size) {
    const float w = static_cast<float>(size.w), h = static_cast<float>(size.h);
    // Intersects the two boxes, then scales to the picture. A text at (20, 10) of 100 x 20 over a
    // 100 x 40 picture at (0, 0) is cut to x 20..100 and y 10..30, giving 0.2, 0.25, 0.8, 0.5.
    // Boxes that merely share an edge do not overlap.
    const float left = std::max(t.x, x), top = std::max(t.y, y);
    const float right = std::min(t.x + t.w, x + w), bottom = std::min(t.y + t.h, y + h);
    if (right <= left || bottom <= top) return std::nullopt;
    return TextCover{(left - x) / w, (top - y) / h, (right - left) / w, (bottom - top) / h, t.colour};
}

// What the panel draws over the picture `image` at (x, y, size): the controls after it, since a
// later control is drawn above an earlier one. Texts go to look.texts, other controls (whose
// own pictures hide the corner) to look.above.
void coversOf(pugi::xml_node panel, pugi::xml_node image, float x, float y, Size size, Look& look) {
    // Top-level controls are passed a null parent, so they have no siblings to compare with and
    // get no covers.
    if (!panel) return;
    bool after = false;
    // Pictures drawn over this one: a text wholly on one of them is that picture's, not this one's.
    std::vector<TextBox> hiders;
    // Only a text wholly inside a hider is dropped. With a button at (0, 0) of 50 x 50, a 20 x 20
    // text at (10, 10) is hidden, but one at (40, 10) reaches x 60 and still counts for the
    // picture below.
    auto hidden = [&](const TextBox& t) {
        return std::any_of(hiders.begin(), hiders.end(), [&](const TextBox& h) {
            return t.x >= h.x && t.y >= h.y && t.x + t.w <= h.x + h.w && t.y + t.h <= h.y + h.h;
        });
    };
    for (pugi::xml_node child : panel.children("control")) {
        // Node comparison is by identity, not content, so an identical control elsewhere in the
        // panel does not start the collection early.
        if (child == image) {
            after = true;
            continue;
        }
        if (!after) continue;
        const float cx = coordinate(child, "x"), cy = coordinate(child, "y");
        const Size size2 = sizeOf(child, Size{});
        const TextBox box{cx, cy, static_cast<float>(size2.w), static_cast<float>(size2.h), colourOf(child)};
        std::vector<TextBox> texts;
        if (is(child, "type", "text")) {
            texts.push_back(box);
        } else {
            if (is(child, "type", "panel")) collectTexts(child, cx, cy, 1, texts);
            // A panel without a size of its own is only a holder; its texts are what counts.
            if (!is(child, "type", "panel") || child.attribute("width"))
                if (auto part = overlap(box, x, y, size)) look.above.push_back(*part);
            // Added in document order, so a text is tested only against pictures between the image
            // and itself. A picture that comes after the text does not hide it.
            if (is(child, "type", "image") || is(child, "type", "button")) hiders.push_back(box);
        }
        for (const TextBox& t : texts)
            if (!hidden(t))
                if (auto part = overlap(t, x, y, size)) look.texts.push_back(*part);
    }
}

// "commonUi.fla" gives "commonUi", and a name without ".fla" is kept whole. A missing attribute
// gives an empty string, which region() turns into a warning.
std::string atlasOf(pugi::xml_node node) {
    const std::string file = node.attribute("file_name").value();
    const auto dot = file.find(".fla");
    return dot == std::string::npos ? file : file.substr(0, dot);
}

// Visits controls and adds their regions. It holds references to the caller's requests and error
// text, so both must outlive it. A false result from its methods means the walk has to stop, with
// the reason in error_; callers pass it straight up.
class Walker {
public:
    Walker(ArtRequests& into, std::string& error) : into_(into), error_(error) {}

    // Handles one control, then its child controls, using this control's size where a child gives
    // none: a button without a width in a panel 200 wide is requested 200 wide. Slice frames,
    // movie clips and nine-slice panels return early because their own methods decide what their
    // children contribute; visiting those children here as well would request regions by the
    // ordinary rules.
    bool control(pugi::xml_node node, pugi::xml_node parent, Size parentSize, int depth) {
        // Top-level controls have depth 0, so depth 64 still passes and 65 fails the whole file.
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

    // Common exit for images, button skins and frames. An empty name means there is nothing to
    // draw and counts as success; a name without an atlas is only warned about, so one incomplete
    // control does not reject the layout. False comes only from ArtRequests refusing the region.
    bool region(const std::string& atlas, const std::string& name, Size size, pugi::xml_node where, Look look = {}) {
        if (name.empty()) return true;
        if (atlas.empty()) {
            into_.warn("region \"" + name + "\" (line offset " + std::to_string(where.offset_debug()) +
                       ") names no atlas; skipped");
            return true;
        }
        return into_.addNamedRegion(atlas, RegionRequest{name, size.w, size.h, name, -1, 0, std::move(look)}, error_);
    }

    bool image(pugi::xml_node node, pugi::xml_node parent, Size size) {
        std::string atlas = atlasOf(node);
        // Lone backgrounds inside a panel come from the common atlas.
        if (parent && is(parent, "type", "panel") &&
            std::string(node.attribute("image").value()).find("aloneBg") != std::string::npos)
            atlas = "commonUi";
        Look look;
        // The image's position and those of its siblings are all relative to the parent, so they
        // can be compared without any offset.
        coversOf(parent, node, coordinate(node, "x"), coordinate(node, "y"), size, look);
        return region(atlas, node.attribute("img_name").value(), size, node, std::move(look));
    }

    bool button(pugi::xml_node node, Size size) {
        // Without "img_name" neither skin is requested, even if the skin names are present. That
        // is a success, so the button's child controls are still visited.
        if (!*node.attribute("img_name").value()) return true;
        const std::string atlas = atlasOf(node);
        Look up;
        // Set before the copy below, so both skins share the family and any label; only the
        // pressed flag differs.
        up.family = Family::Button;
        // A button with a label of its own writes its words over its skins.
        if (is(node, "had_label", "true")) up.texts.push_back(TextCover{0, 0, 1, 1, colourOf(node)});
        Look down = up;
        down.pressed = true;
        // The copy for the down skin has to exist by now, because this call moves the up look
        // away. If the up skin is refused, the down skin is not tried.
        return region(atlas, node.attribute("btnUp_imgName").value(), size, node, std::move(up)) &&
               region(atlas, node.attribute("btnDown_imgName").value(), size, node, std::move(down));
    }

    bool sliceFrame(pugi::xml_node node, Size size) {
        // Takes the first child element of whatever name, passing over comments and text. If it is
        // not an image, the frame requests nothing and the walk goes on.
        pugi::xml_node first = node.find_child([](pugi::xml_node n) { return n.type() == pugi::node_element; });
        if (!first || !is(first, "type", "image")) return true;
        Look look;
        look.family = Family::Frame;
        // The atlas comes from the frame but the name from the child. Width and height fall back
        // separately: in a 300 x 80 frame, a child with only a height of 20 is requested at 300 x
        // 20.
        return region(atlasOf(node), first.attribute("img_name").value(), sizeOf(first, size), first, std::move(look));
    }

    // Only direct image children are used; other controls in the clip are passed over along with
    // everything inside them. The regions keep the default look, so texts lying over a clip's
    // images are not recorded.
    bool frameClip(pugi::xml_node node, Size size) {
        for (pugi::xml_node child : node.children("control")) {
            if (!is(child, "type", "image")) continue;
            if (!region(atlasOf(child), child.attribute("img_name").value(), sizeOf(child, size), child)) return false;
        }
        return true;
    }

    bool ninePieces(const std::string& type) {
        for (int i = 0; i < 9; ++i) {
            Look look;
            look.family = Family::Frame;
            look.slicePiece = i;
            // A type "box" yields "box_slice0" to "box_slice8", and slicePiece carries the same
            // index. The piece size is fixed, so the panel's own size plays no part.
            RegionRequest piece{type + "_slice" + std::to_string(i), kSlicePiece, kSlicePiece, type, -1, 0, look};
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

// Regions go straight into the caller's requests, so after a failure those may already hold the
// regions found before it. ArtgenCommand::run stops on a false result and does not use them.
bool LayoutReader::readText(std::string_view text, ArtRequests& into, std::string& error) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
    if (!parsed) {
        error = std::string("not well-formed XML at byte ") + std::to_string(parsed.offset) + ": " +
                parsed.description();
        return false;
    }
    const pugi::xml_node root = doc.document_element();
    // An ordinary mismatch and a missing root take the same path, because a null node's name is an
    // empty string.
    if (std::strcmp(root.name(), "ui") != 0) {
        error = "the root element is \"" + std::string(root.name()) + "\", not \"ui\"";
        return false;
    }
    Walker walker(into, error);
    // Top-level controls start with no parent and 32 x 32 as the fallback size. With no parent,
    // the "aloneBg" rule and the search for covering texts do not apply to them.
    for (pugi::xml_node control : root.children("control")) {
        if (!walker.control(control, pugi::xml_node(), Size{}, 0)) return false;
    }
    return true;
}

}  // namespace artgen
