/*
 * Turns the "image" rows of an XML table into fallback picture requests. The text is parsed into a
 * document, and a tree walker visits its nodes, checks each row and gives it a default size chosen
 * by path prefix. An unusable row becomes a warning and the walk goes on, while a request that
 * ArtRequests refuses stops it. The walker fills a copy of the requests, which replaces the
 * caller's only after the whole walk succeeds.
 */
#include "tools/artgen/ImageTableReader.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include <pugixml.hpp>

namespace artgen {

namespace {

// 16 MiB. A file of exactly this size is still read, since readFile refuses only larger ones.
constexpr std::uintmax_t kMaxFileBytes = 16u * 1024u * 1024u;

struct FolderSize {
    std::string_view prefix;
    int w;
    int h;
};

constexpr FolderSize kFolderSizes[] = {
    {"res/texture/headImg/", 100, 100},
    {"res/texture/fightBg/", 768, 1024},
    {"res/texture/equipBig/", 260, 300},
    {"res/texture/monsterBig/", 260, 300},
    {"res/ui/equipIcon.", 260, 300},
    {"res/ui/itemIcon.", 100, 100},
};
constexpr int kOtherSize = 128;

// The first matching prefix wins, so a more specific prefix must stand before a general one. The
// dot in "res/ui/itemIcon." matters: "res/ui/itemIcon.png" gets 100 x 100, but
// "res/ui/itemIcons.png" falls through to 128 x 128.
FolderSize defaultSize(std::string_view path) {
    for (const FolderSize& folder : kFolderSizes) {
        if (path.substr(0, folder.prefix.size()) == folder.prefix) return folder;
    }
    return FolderSize{"", kOtherSize, kOtherSize};
}

// Collects the rows without recursion, so a deeply nested file cannot exhaust the stack.
class RowWalker : public pugi::xml_tree_walker {
public:
    RowWalker(ArtRequests& into, std::string& error) : into_(into), error_(error) {}

    // Returning true continues the walk and false ends it. Rows are counted before they are
    // checked, so the numbers in messages start at 1 and include skipped rows.
    bool for_each(pugi::xml_node& node) override {
        if (node.type() != pugi::node_element || std::strcmp(node.name(), "image") != 0) return true;
        ++row_;
        return row(node);
    }

    bool failed() const { return !error_.empty(); }

private:
    // Returns false only when the request is refused; a skipped row returns true. A missing
    // attribute reads as an empty string, so the emptiness test covers both cases and must come
    // before path.back(), which needs at least one character.
    bool row(pugi::xml_node node) {
        const std::string id = node.attribute("imageId").value();
        const std::string name = node.attribute("imageName").value();
        const std::string path = node.attribute("imagePath").value();
        const std::string where = "image table row " + std::to_string(row_) + " (imageId \"" + id + "\")";
        if (path.empty() || name.empty()) {
            into_.warn(where + " has no imagePath or imageName; skipped");
            return true;
        }
        // A folder: the row names the base of pictures in several parts (a map background's top,
        // centre and bottom); the art lists give those pictures.
        if (path.back() == '/') return true;
        std::string why;
        if (path.rfind("res/", 0) != 0) {
            into_.warn(where + ": " + path + " is outside res/; skipped");
            return true;
        }
        if (!ArtRequests::checkPath(path, why) || !ArtRequests::checkName(name, why)) {
            into_.warn(where + ": " + why + "; skipped");
            return true;
        }
        const FolderSize size = defaultSize(path);
        if (!into_.addFallbackImage(path, name + ".png", size.w, size.h, where, why)) {
            // The text is never empty because it starts with the row's position, and failed()
            // relies on that to recognise a stopped walk.
            error_ = where + ": " + why;
            return false;
        }
        return true;
    }

    ArtRequests& into_;
    std::string& error_;
    int row_ = 0;
};

}  // namespace

ImageTableReader::ImageTableReader(std::filesystem::path file) : file_(std::move(file)) {}

std::string ImageTableReader::describe() const { return file_.string(); }

bool ImageTableReader::read(ArtRequests& into, std::string& error) {
    return readWith(file_, kMaxFileBytes, "an image table", error,
                    [&](const std::string& text, std::string& why) { return readText(text, into, why); });
}

bool ImageTableReader::readText(std::string_view text, ArtRequests& into, std::string& error) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
    if (!parsed) {
        error = std::string("not well-formed XML at byte ") + std::to_string(parsed.offset) + ": " +
                parsed.description();
        return false;
    }
    if (!doc.document_element()) {
        error = "no root element";
        return false;
    }
    // A scratch copy, so a file that fails half-way adds nothing.
    ArtRequests scratch = into;
    // Starts empty whatever the caller's error string holds; otherwise failed() could report a
    // failure that did not happen.
    std::string why;
    RowWalker walker(scratch, why);
    doc.traverse(walker);
    if (walker.failed()) {
        error = why;
        return false;
    }
    into = std::move(scratch);
    return true;
}

}  // namespace artgen
