/*
 * Reads a hand-written JSON art list into ArtRequests, refusing anything it does not recognise.
 * readText() parses the text, then walks the four top-level lists and hands each entry to its own
 * reader, which checks the keys, reads the fields and adds the request. The readers share one
 * scratch copy and one error text; the first failure ends the walk, and the caller's requests are
 * replaced only after every list has passed.
 */
#include "tools/artgen/ArtJsonReader.h"

#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <limits>

#include <nlohmann/json.hpp>

namespace artgen {

namespace {

using nlohmann::json;

// The list is a small hand-written file; anything near this size is not one.
constexpr std::uintmax_t kMaxFileBytes = 16u * 1024u * 1024u;

// Always returns false, so a caller can set the message and leave in one statement.
bool fail(std::string& error, const std::string& where, const std::string& what) {
    error = where + ": " + what;
    return false;
}

// Unknown keys are errors so that a misspelling such as "frame" for "frames" is reported by name.
// Keys starting with an underscore pass, which leaves room for notes in the list.
bool checkKeys(const json& object, const std::string& where,
               std::initializer_list<std::string_view> known, std::string& error) {
    for (const auto& item : object.items()) {
        const std::string& key = item.key();
        // front() on an empty string is undefined, hence the empty() test; an empty key then
        // counts as unknown.
        if (!key.empty() && key.front() == '_') continue;
        bool isKnown = false;
        for (std::string_view k : known) isKnown = isKnown || key == k;
        if (!isKnown) return fail(error, where, "unknown key \"" + key + "\"");
    }
    return true;
}

// Accepts whole numbers that fit an int, negative ones included; whether a size makes sense is not
// judged here. 12.0 is refused, since JSON parsing stores it as a floating-point number.
bool readInt(const json& object, const char* key, const std::string& where, int& out,
             std::string& error) {
    auto it = object.find(key);
    if (it == object.end()) return fail(error, where, std::string("missing \"") + key + "\"");
    const json& value = *it;
    // Must come before the signed test: is_number_integer() is also true for unsigned values, and
    // one above the int64 range would turn wrong when read as signed. 2147483648 is stopped here
    // as one more than the largest 32-bit int.
    if (value.is_number_unsigned()) {
        auto v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
            return fail(error, where, std::string("\"") + key + "\" is too large");
        out = static_cast<int>(v);
        return true;
    }
    if (value.is_number_integer()) {
        auto v = value.get<std::int64_t>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
            return fail(error, where, std::string("\"") + key + "\" is out of range");
        out = static_cast<int>(v);
        return true;
    }
    return fail(error, where, std::string("\"") + key + "\" must be a whole number");
}

// On failure out keeps its old value, and the message says whether the key is missing or of the
// wrong type.
bool readString(const json& object, const char* key, const std::string& where, std::string& out,
                std::string& error) {
    auto it = object.find(key);
    if (it == object.end()) return fail(error, where, std::string("missing \"") + key + "\"");
    if (!it->is_string()) return fail(error, where, std::string("\"") + key + "\" must be text");
    out = it->get<std::string>();
    return true;
}

// Runs `each` over the objects of root[key]; an absent key is an empty list.
template <typename Each>
bool forEachObject(const json& root, const char* key, std::string& error, Each each) {
    auto it = root.find(key);
    if (it == root.end()) return true;
    if (!it->is_array()) return fail(error, key, "must be an array");
    for (std::size_t i = 0; i < it->size(); ++i) {
        // Gives messages a zero-based place such as "clips[2]", the third clip in the file.
        const std::string where = std::string(key) + "[" + std::to_string(i) + "]";
        const json& entry = (*it)[i];
        if (!entry.is_object()) return fail(error, where, "must be an object");
        // The callback has already set the error with its exact place, so nothing is added here.
        if (!each(entry, where)) return false;
    }
    return true;
}

bool readAtlas(const json& entry, const std::string& where, ArtRequests& into,
               std::string& error) {
    std::string path;
    if (!checkKeys(entry, where, {"path", "regions"}, error) ||
        !readString(entry, "path", where, path, error))
        return false;
    // Checked by hand and not through forEachObject, because here an absent or empty list is an
    // error: an atlas without regions has nothing to draw.
    auto regions = entry.find("regions");
    if (regions == entry.end() || !regions->is_array() || regions->empty())
        return fail(error, where, "\"regions\" must be a non-empty array");
    for (std::size_t i = 0; i < regions->size(); ++i) {
        const std::string at = where + ".regions[" + std::to_string(i) + "]";
        const json& r = (*regions)[i];
        if (!r.is_object()) return fail(error, at, "must be an object");
        RegionRequest region;
        if (!checkKeys(r, at, {"name", "w", "h"}, error) ||
            !readString(r, "name", at, region.name, error) ||
            !readInt(r, "w", at, region.w, error) || !readInt(r, "h", at, region.h, error))
            return false;
        std::string why;
        // The reason comes back separately so that the place can be put before it, as in
        // "atlases[0].regions[3]: ...". The region is moved away and must not be read after this.
        if (!into.addRegion(path, std::move(region), why)) return fail(error, at, why);
    }
    return true;
}

// The || chain stops at the first problem, so the message names that one and addPicture sees only
// fully read values.
bool readPicture(const json& entry, const std::string& where, ArtRequests& into,
                 std::string& error) {
    std::string path;
    int w = 0;
    int h = 0;
    if (!checkKeys(entry, where, {"path", "w", "h"}, error) ||
        !readString(entry, "path", where, path, error) || !readInt(entry, "w", where, w, error) ||
        !readInt(entry, "h", where, h, error))
        return false;
    std::string why;
    if (!into.addPicture(path, w, h, why)) return fail(error, where, why);
    return true;
}

// Same pattern as readPicture, with the prefix and the frame count passed on as one clip request
// rather than frame by frame.
bool readClip(const json& entry, const std::string& where, ArtRequests& into,
              std::string& error) {
    std::string path;
    std::string prefix;
    int frames = 0;
    int w = 0;
    int h = 0;
    if (!checkKeys(entry, where, {"path", "prefix", "frames", "w", "h"}, error) ||
        !readString(entry, "path", where, path, error) ||
        !readString(entry, "prefix", where, prefix, error) ||
        !readInt(entry, "frames", where, frames, error) ||
        !readInt(entry, "w", where, w, error) || !readInt(entry, "h", where, h, error))
        return false;
    std::string why;
    if (!into.addClip(path, prefix, frames, w, h, why)) return fail(error, where, why);
    return true;
}

bool readLook(const json& entry, const std::string& where, ArtRequests& into, std::string& error) {
    LookRule rule;
    // The rule carries its place in the list along with it, as in "looks[4]".
    rule.where = where;
    if (!checkKeys(entry, where, {"name", "family", "words", "clear"}, error) ||
        !readString(entry, "name", where, rule.pattern, error))
        return false;
    if (entry.contains("family")) {
        std::string family;
        if (!readString(entry, "family", where, family, error)) return false;
        rule.family = familyFromName(family);
        // Family::Unknown also stands for "no family given" in the test further down, so an
        // unrecognised name has to be refused here or it would pass for an omitted one.
        if (rule.family == Family::Unknown)
            return fail(error, where,
                        "unknown family \"" + family +
                            "\" (plain, button, icon, bar, frame, ring, background or portrait)");
    }
    if (entry.contains("words")) {
        if (!readString(entry, "words", where, rule.words, error)) return false;
        // A flag of its own, because "words": "" is a valid request that differs from leaving the
        // key out.
        rule.hasWords = true;
    }
    if (entry.contains("clear")) {
        const json& box = entry["clear"];
        bool ok = box.is_array() && box.size() == 4;
        // ok is tested before each index, so nothing is read from a value that is not a
        // four-element array. [0.1, 0.2, 0.5, 0.3] passes; pixel values such as [10, 20, 50, 30]
        // fail on the first number.
        for (std::size_t i = 0; ok && i < 4; ++i) ok = box[i].is_number() && box[i].get<double>() >= 0 && box[i].get<double>() <= 1;
        if (!ok) return fail(error, where, "\"clear\" must be [x, y, w, h] in fractions of the picture");
        rule.clear = TextCover{box[0].get<float>(), box[1].get<float>(), box[2].get<float>(), box[3].get<float>(), 0};
    }
    // "clear" alone is not enough: a rule must set a family or words.
    if (rule.family == Family::Unknown && !rule.hasWords)
        return fail(error, where, "gives neither \"family\" nor \"words\"");
    std::string why;
    if (!into.addLookRule(std::move(rule), why)) return fail(error, where, why);
    return true;
}

}  // namespace

ArtJsonReader::ArtJsonReader(std::filesystem::path file) : file_(std::move(file)) {}

std::string ArtJsonReader::describe() const { return file_.string(); }

bool ArtJsonReader::read(ArtRequests& into, std::string& error) {
    // The lambda passes the file's text on to readText(), so a list read from disk and one given
    // as text follow the same checks.
    return readWith(file_, kMaxFileBytes, "an art list", error,
                    [&](const std::string& text, std::string& why) { return readText(text, into, why); });
}

bool ArtJsonReader::readText(std::string_view text, ArtRequests& into, std::string& error) {
    json root;
    try {
        // parse() throws on bad syntax, and the catch turns that into the false-and-message form
        // used everywhere else here. Later reads check the type first, so they stay outside the
        // try.
        root = json::parse(text);
    } catch (const json::exception& e) {
        error = std::string("not valid JSON: ") + e.what();
        return false;
    }
    // Has to precede checkKeys(), which would walk an array by its indices and complain about a
    // key "0".
    if (!root.is_object()) {
        error = "the top level must be an object";
        return false;
    }
    // Requests go into a scratch copy so a file that fails half-way adds nothing.
    ArtRequests scratch = into;
    if (!checkKeys(root, "top level", {"atlases", "pictures", "clips", "looks"}, error)) return false;
    // These wrappers give the four readers the one call shape forEachObject expects and bind them
    // all to scratch.
    auto atlas = [&](const json& e, const std::string& w) { return readAtlas(e, w, scratch, error); };
    auto picture = [&](const json& e, const std::string& w) {
        return readPicture(e, w, scratch, error);
    };
    auto clip = [&](const json& e, const std::string& w) { return readClip(e, w, scratch, error); };
    auto look = [&](const json& e, const std::string& w) { return readLook(e, w, scratch, error); };
    // The lists are read in this fixed order whatever their order in the file, so with several
    // mistakes the one in the earliest list here is reported.
    if (!forEachObject(root, "atlases", error, atlas) ||
        !forEachObject(root, "pictures", error, picture) ||
        !forEachObject(root, "clips", error, clip) || !forEachObject(root, "looks", error, look))
        return false;
    // The only write to the caller's requests, reached when every entry was accepted.
    into = std::move(scratch);
    return true;
}

}  // namespace artgen
