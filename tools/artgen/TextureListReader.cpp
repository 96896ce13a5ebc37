/*
 * Turns the texture lists of a JSON configuration into atlas bindings and picture requests on an
 * ArtRequests. The text is parsed once, then each known key is walked in a fixed order: the atlas
 * lists, the single nine-slice entry, the particle pictures, then the full-size pictures. Row
 * handlers share one convention: a malformed row adds a warning and returns true so the walk goes
 * on, while false means the ArtRequests refused the entry and the whole read stops.
 */
#include "tools/artgen/TextureListReader.h"

#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

namespace artgen {

namespace {

using nlohmann::json;

constexpr std::uintmax_t kMaxFileBytes = 16u * 1024u * 1024u;
// Picture rows are not asked for a size, so each background and map picture is requested at this
// one.
constexpr int kDesignWidth = 768;
constexpr int kDesignHeight = 1024;
constexpr int kParticleSize = 64;

bool endsWith(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// A missing key and a value that is not a string both come back empty, so callers need one test
// for either.
std::string text(const json& row, const char* key) {
    auto it = row.find(key);
    return it != row.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A dot before the last slash belongs to a folder: "ui/atlas.png" becomes "ui/atlas", but
// "ui.v2/atlas" is returned whole.
std::string withoutExtension(const std::string& path) {
    const auto dot = path.rfind('.');
    const auto slash = path.rfind('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path;
    return path.substr(0, dot);
}

// Returns false only when a binding is refused; rows of the wrong form are warned about and count
// as handled.
bool atlasRow(const json& row, const std::string& where, ArtRequests& into, std::string& error,
              bool nineSlice) {
    if (!row.is_object()) {
        into.warn(where + " is not an object; skipped");
        return true;
    }
    const std::string name = text(row, "name"), texture = text(row, "texture"), xml = text(row, "xml");
    if (name.empty() || texture.empty()) {
        into.warn(where + " has no \"name\" or \"texture\"; skipped");
        return true;
    }
    if (!endsWith(texture, ".png")) {
        into.warn(where + ": " + texture + " is not a png; pictures are png, so it is skipped");
        return true;
    }
    // A description elsewhere is only worth a warning: the row is still bound, by its texture
    // path.
    if (!xml.empty() && withoutExtension(xml) != withoutExtension(texture))
        into.warn(where + ": its description " + xml + " is not beside " + texture +
                  "; the description is written beside the texture");
    if (!into.bindAtlas(name, texture, error)) return false;
    // The nine-slice texture is bound twice, under its own name and under the fixed name for panel
    // backgrounds.
    if (nineSlice && !into.bindAtlas(ArtRequests::kNineSliceAtlas, texture, error)) return false;
    into.declareAtlas(name);
    return true;
}

bool pictureRow(const json& row, const std::string& where, int w, int h, ArtRequests& into,
                std::string& error) {
    // A row that is not an object is treated as one without a texture, so a single warning covers
    // both.
    const std::string texture = row.is_object() ? text(row, "texture") : std::string();
    if (texture.empty()) {
        into.warn(where + " has no \"texture\"; skipped");
        return true;
    }
    if (!endsWith(texture, ".png")) {
        into.warn(where + ": " + texture + " is not a png; skipped");
        return true;
    }
    return into.addPicture(texture, w, h, error);
}

// Calls each(row, where) for the rows of root[key], with where reading like "bgTexture[2]" for use
// in warnings. An absent key is no error, and a false from the callback ends the walk at once.
template <typename Each>
bool forEachRow(const json& root, const char* key, ArtRequests& into, Each each) {
    auto it = root.find(key);
    if (it == root.end()) return true;
    if (!it->is_array()) {
        into.warn(std::string(key) + " is not an array; skipped");
        return true;
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
        if (!each((*it)[i], std::string(key) + "[" + std::to_string(i) + "]")) return false;
    }
    return true;
}

}  // namespace

TextureListReader::TextureListReader(std::filesystem::path file) : file_(std::move(file)) {}

std::string TextureListReader::describe() const { return file_.string(); }

bool TextureListReader::read(ArtRequests& into, std::string& error) {
    return readWith(file_, kMaxFileBytes, "a start-up configuration", error,
                    [&](const std::string& text, std::string& why) { return readText(text, into, why); });
}

// Works on text alone, so it can be used without a file. A failure partway does not undo the rows
// already entered in `into`.
bool TextureListReader::readText(std::string_view content, ArtRequests& into, std::string& error) {
    // Drops a UTF-8 byte order mark. substr shortens its range to the text, so content under three
    // bytes simply compares unequal.
    if (content.substr(0, 3) == "\xEF\xBB\xBF") content.remove_prefix(3);
    // The false turns off exceptions; bad JSON then yields a discarded value, which the next test
    // catches.
    const json root = json::parse(content, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = "not a JSON object";
        return false;
    }
    for (const char* list : {"uiTexture", "mcTexture", "otherTexture"}) {
        if (!forEachRow(root, list, into, [&](const json& row, const std::string& where) {
                return atlasRow(row, where, into, error, false);
            }))
            return false;
    }
    // This key holds one object, not an array, so it goes straight to atlasRow; an array here gets
    // the "not an object" warning.
    if (auto it = root.find("nineSliceTexture"); it != root.end()) {
        if (!atlasRow(*it, "nineSliceTexture", into, error, true)) return false;
    }
    if (!forEachRow(root, "particleTexture", into, [&](const json& row, const std::string& where) {
            return pictureRow(row, where, kParticleSize, kParticleSize, into, error);
        }))
        return false;
    for (const char* list : {"bgTexture", "mapTexture"}) {
        if (!forEachRow(root, list, into, [&](const json& row, const std::string& where) {
                return pictureRow(row, where, kDesignWidth, kDesignHeight, into, error);
            }))
            return false;
    }
    return true;
}

}  // namespace artgen
