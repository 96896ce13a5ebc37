/*
 * Gathers the art that several inputs ask for and merges it into one list of atlases and pictures
 * without duplicates. Requests with a known path are checked and stored at once, and index maps
 * hold their positions in the vectors. Requests that depend on other inputs (regions of an atlas
 * known by name, declared atlases, fallback images, look rules) wait in lists of their own until
 * resolve() places them and settles every look. resolve() therefore runs after the last input, and
 * outputFiles() gives the full list only after that. Bad input makes a method return false with a
 * message in error, while doubtful input only adds a warning.
 */
#include "tools/artgen/ArtRequests.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <set>
#include <string>

namespace artgen {

namespace {

// The size test must come first: with a tail longer than the text the subtraction would wrap round
// and substr would throw.
bool endsWith(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// Later inputs name atlases by their texture or description file; all name the same pair.
std::string atlasBase(std::string_view path) {
    // One ending at most is dropped, and other extensions stay: "res/ui/common.xml" gives
    // "res/ui/common", while "res/ui/common.jpg" is left whole.
    if (endsWith(path, ".png") || endsWith(path, ".xml")) path.remove_suffix(4);
    return std::string(path);
}

// "res/ui/equipIcon.png" -> "res/ui/equipIcon"; a dot in a folder name is no extension.
std::string withoutExtension(std::string_view path) {
    const auto dot = path.rfind('.');
    const auto slash = path.rfind('/');
    // In "res/ui.v2/icon" the last dot (6) lies before the last slash (9), so the path comes back
    // unchanged.
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return std::string(path);
    return std::string(path.substr(0, dot));
}

// Glob with "*" for any run of characters, iterative so a long name cannot recurse deeply.
bool globMatch(std::string_view pattern, std::string_view text) {
    // star is the place of the last "*" met, and mark is where the text after its run begins. On a
    // mismatch the run grows by one character and matching resumes behind the star. With "a*b" on
    // "acbb" the run is first empty, then "c", then "cb", after which the last "b" fits. Going
    // back to the latest star is enough, as an earlier one could gain nothing by taking more.
    std::size_t p = 0, t = 0, star = std::string_view::npos, mark = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = t;
        } else if (p < pattern.size() && pattern[p] == text[t]) {
            ++p;
            ++t;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            t = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    // The text is used up here, so what is left of the pattern may only be stars, which match an
    // empty run.
    return p == pattern.size();
}

std::string_view withoutPng(std::string_view name) {
    if (endsWith(name, ".png")) name.remove_suffix(4);
    return name;
}

// Looks for plain substrings, not whole words, so "bar" is also found in "toolbar". The caller
// must pass lower-case text.
bool containsAny(const std::string& lower, std::initializer_list<const char*> parts) {
    for (const char* part : parts)
        if (lower.find(part) != std::string::npos) return true;
    return false;
}

// The family a picture's name or size tells, for pictures no input gave one.
Family guessFamily(std::string_view rawName, int w, int h) {
    std::string lower(withoutPng(rawName));
    // Only ASCII letters are changed, so the bytes of UTF-8 names stay as they are and the result
    // does not depend on the locale.
    for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    // The first hit wins, so the order of these tests matters: "item_bg" is an icon because
    // "item_" is tried before "bg", and "progress_btn" is a button, not a bar.
    if (containsAny(lower, {"btn", "button"})) return Family::Button;
    if (containsAny(lower, {"bar", "progress", "tiao"})) return Family::Bar;
    if (containsAny(lower, {"head", "portrait", "card_big", "equip_big", "monster_big", "hero"}))
        return Family::Portrait;
    if (containsAny(lower, {"icon", "item_"})) return Family::Icon;
    if (containsAny(lower, {"frame", "kuang", "border", "slice"})) return Family::Frame;
    if (containsAny(lower, {"bg", "background"})) return Family::Background;
    // Pictures of about the design size are whole-screen backgrounds.
    if (w >= 600 && h >= 800) return Family::Background;
    return Family::Plain;
}

}  // namespace

// These names are also what familyFromName() compares with, so changing one changes what inputs
// may write. The switch has no default, which lets a compiler warn when a new family is left out.
const char* familyName(Family family) {
    switch (family) {
        case Family::Unknown: return "unknown";
        case Family::Plain: return "plain";
        case Family::Button: return "button";
        case Family::Icon: return "icon";
        case Family::Bar: return "bar";
        case Family::Frame: return "frame";
        case Family::Background: return "background";
        case Family::Portrait: return "portrait";
        case Family::Ring: return "ring";
    }
    return "unknown";
}

// A new family must be added to this list as well as to familyName(), or its name reads as
// Unknown. The comparison is exact, so "Bar" is not "bar".
Family familyFromName(std::string_view name) {
    for (Family f : {Family::Plain, Family::Button, Family::Icon, Family::Bar, Family::Frame, Family::Background,
                     Family::Portrait, Family::Ring})
        if (name == familyName(f)) return f;
    return Family::Unknown;
}

// For family, words, clear and slicePiece the first value set stands, so the order of the inputs
// decides between two that differ. Texts and covers are collected without exact duplicates, and
// pressed stays set once any input sets it.
void Look::merge(const Look& other) {
    if (family == Family::Unknown) family = other.family;
    if (words.empty()) words = other.words;
    for (const TextCover& t : other.texts)
        if (std::find(texts.begin(), texts.end(), t) == texts.end()) texts.push_back(t);
    for (const TextCover& t : other.above)
        if (std::find(above.begin(), above.end(), t) == above.end()) above.push_back(t);
    pressed = pressed || other.pressed;
    if (!clear) clear = other.clear;
    if (slicePiece < 0) slicePiece = other.slicePiece;
}

// Checks the text of the path only and does not touch the disk. The first fault found is the one
// reported.
bool ArtRequests::checkPath(std::string_view path, std::string& error) {
    auto refuse = [&](const char* why) {
        error = "path \"" + std::string(path) + "\" " + why;
        return false;
    };
    if (path.empty()) return refuse("is empty");
    if (path.front() == '/') return refuse("is absolute");
    // Read as unsigned, since where char is signed the bytes of a UTF-8 name would be negative and
    // count as control characters.
    for (unsigned char c : path) {
        if (c < 0x20 || c == 0x7f) return refuse("holds a control character");
        if (c == '\\') return refuse("holds a backslash");
        if (c == ':') return refuse("holds a colon");
    }
    std::size_t start = 0;
    // "<=" gives one more round after a final slash: for "res/ui/" start reaches 7, the length,
    // and the empty last segment is refused.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view segment = path.substr(start, end - start);
        if (segment.empty()) return refuse("has an empty segment");
        if (segment == "." || segment == "..") return refuse("has a \".\" or \"..\" segment");
        start = end + 1;
    }
    return true;
}

bool ArtRequests::checkName(std::string_view name, std::string& error) {
    if (name.empty()) {
        error = "a region has an empty name";
        return false;
    }
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7f) {
            error = "region name \"" + std::string(name) + "\" holds a control character";
            return false;
        }
    }
    return true;
}

// addClip() allows at most 9999 frames, so the last index is 9998 and four digits suffice. A
// five-digit "10000" would sort before "9999" as text.
std::string ArtRequests::frameName(std::string_view prefix, int index) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%04d", index);
    return std::string(prefix) + digits;
}

// The padding is taken off both sides, so the limits are 2048 - 4 = 2044 and 4096 - 4 = 4092.
bool ArtRequests::checkSize(std::string_view what, int w, int h, std::string& error) {
    const int maxW = kMaxSheetWidth - 2 * kSheetPadding;
    const int maxH = kMaxSheetHeight - 2 * kSheetPadding;
    if (w < 1 || h < 1 || w > maxW || h > maxH) {
        error = std::string(what) + " has size " + std::to_string(w) + "x" + std::to_string(h) +
                "; width must be 1.." + std::to_string(maxW) + " and height 1.." +
                std::to_string(maxH);
        return false;
    }
    return true;
}

// Gives the position of the atlas, adding an empty one for a new path. Callers keep the number,
// not a reference, because a later push_back may move the vector's elements. Atlases are not
// removed, so a position stays valid.
std::size_t ArtRequests::atlasSlot(const std::string& path) {
    auto [it, fresh] = atlasIndex_.emplace(path, atlases_.size());
    if (fresh) atlases_.push_back(AtlasRequest{path, {}});
    return it->second;
}

// All checks come before atlasSlot(), so a refused region leaves no empty atlas behind. A region
// named again is merged: 60x60 and then 40x80 gives 60x80.
bool ArtRequests::addRegion(std::string_view atlasPath, RegionRequest region, std::string& error) {
    const std::string base = atlasBase(atlasPath);
    if (!checkPath(base, error) || !checkName(region.name, error)) return false;
    if (!checkSize("region \"" + region.name + "\" of atlas " + base, region.w, region.h, error))
        return false;
    if (region.colourKey.empty()) region.colourKey = region.name;
    const std::size_t slot = atlasSlot(base);
    std::vector<RegionRequest>& regions = atlases_[slot].regions;
    // The key includes the atlas position, so two atlases may each have a region of the same name.
    auto [found, fresh] = regionIndex_.emplace(std::pair{slot, region.name}, regions.size());
    if (fresh) {
        regions.push_back(std::move(region));
        return true;
    }
    RegionRequest& existing = regions[found->second];
    existing.look.merge(region.look);
    existing.w = std::max(existing.w, region.w);
    existing.h = std::max(existing.h, region.h);
    // A clip frame turns a plain region of the same name into a frame with the clip's colour. A
    // plain request that comes later leaves the frame data alone.
    if (region.frameIndex >= 0) {
        existing.frameIndex = region.frameIndex;
        existing.frameCount = std::max(existing.frameCount, region.frameCount);
        existing.colourKey = region.colourKey;
    }
    return true;
}

bool ArtRequests::addClip(std::string_view atlasPath, std::string_view prefix, int frames, int w,
                          int h, std::string& error) {
    if (prefix.empty()) {
        error = "clip in " + std::string(atlasPath) + " has an empty prefix";
        return false;
    }
    if (frames < 1 || frames > kMaxClipFrames) {
        error = "clip \"" + std::string(prefix) + "\" has " + std::to_string(frames) +
                " frames; it must have 1.." + std::to_string(kMaxClipFrames);
        return false;
    }
    // Frames differ only in their number, so a bad path, prefix or size already fails at frame 0,
    // before any frame is stored.
    for (int i = 0; i < frames; ++i) {
        RegionRequest frame{frameName(prefix, i), w, h, std::string(prefix), i, frames, {}};
        if (!addRegion(atlasPath, std::move(frame), error)) return false;
    }
    return true;
}

bool ArtRequests::addPicture(std::string_view path, int w, int h, std::string& error, const Look& look) {
    if (!checkPath(path, error)) return false;
    if (!endsWith(path, ".png")) {
        error = "picture \"" + std::string(path) + "\" must end in .png (pictures are png)";
        return false;
    }
    if (!checkSize("picture " + std::string(path), w, h, error)) return false;
    // Keyed by the full path with its ending, unlike atlases, which are keyed without one.
    auto [found, fresh] = pictureIndex_.emplace(std::string(path), pictures_.size());
    if (fresh) {
        pictures_.push_back(PictureRequest{std::string(path), w, h, look});
    } else {
        PictureRequest& picture = pictures_[found->second];
        picture.look.merge(look);
        picture.w = std::max(picture.w, w);
        picture.h = std::max(picture.h, h);
    }
    return true;
}

// Needed because atlases and pictures have separate indexes: the atlas "res/ui/common" and the
// picture "res/ui/common.png" pass both, yet would write the same file.
bool ArtRequests::outputFiles(std::vector<std::string>& files, std::string& error) const {
    files.clear();
    std::set<std::string> seen;
    auto add = [&](const std::string& file) {
        if (!seen.insert(file).second) {
            error = "two requests would both write " + file;
            return false;
        }
        files.push_back(file);
        return true;
    };
    for (const AtlasRequest& a : atlases_) {
        if (!add(a.path + ".png") || !add(a.path + ".xml")) return false;
    }
    for (const PictureRequest& p : pictures_) {
        if (!add(p.path)) return false;
    }
    return true;
}

bool ArtRequests::bindAtlas(const std::string& name, std::string_view path, std::string& error) {
    const std::string base = atlasBase(path);
    if (name.empty()) {
        error = "an atlas at " + base + " has no name";
        return false;
    }
    if (!checkPath(base, error)) return false;
    auto [it, fresh] = atlasPaths_.emplace(name, base);
    // Both sides are already stripped by atlasBase(), so listing the .png and the .xml of one
    // atlas is no conflict.
    if (!fresh && it->second != base)
        warn("atlas \"" + name + "\" is listed at " + it->second + " and at " + base + "; the first stands");
    return true;
}

// Only the names are checked here. Size and path are checked when resolve() hands the region to
// addRegion(), which also merges duplicates.
bool ArtRequests::addNamedRegion(const std::string& atlasName, RegionRequest region, std::string& error) {
    if (atlasName.empty()) {
        error = "region \"" + region.name + "\" names no atlas";
        return false;
    }
    if (!checkName(region.name, error)) return false;
    namedRegions_.emplace_back(atlasName, std::move(region));
    return true;
}

void ArtRequests::declareAtlas(const std::string& name) {
    if (std::find(declared_.begin(), declared_.end(), name) == declared_.end()) declared_.push_back(name);
}

// The steps build on each other, and looks come last because they need the final sizes and all
// texts laid over a picture. An error stops the work midway, with part of the requests already
// placed.
bool ArtRequests::resolve(std::string& error) {
    std::set<std::string> unbound;
    for (auto& [name, region] : namedRegions_) {
        auto it = atlasPaths_.find(name);
        std::string path;
        if (it != atlasPaths_.end()) {
            path = it->second;
        } else {
            // The nine-slice key begins with "*", which would otherwise end up in the file name.
            path = std::string("res/ui/") + (name == kNineSliceAtlas ? "nineSlice" : name);
            // The set limits this to one warning per atlas, however many regions name it.
            if (unbound.insert(name).second)
                warn("atlas \"" + name + "\" is in no texture list of the start-up configuration; written to " +
                     path + ", which the client does not load");
        }
        if (!addRegion(path, std::move(region), error)) return false;
    }
    namedRegions_.clear();
    // After the named regions, so an atlas only the layout draws from counts as requested, and
    // before the placeholders, so an atlas the table fills gets none.
    if (!placeFallbackImages(error)) return false;
    for (const std::string& name : declared_) {
        auto it = atlasPaths_.find(name);
        // A declared name that was never bound has no path to write to, so it gets no placeholder.
        if (it == atlasPaths_.end()) continue;
        const std::size_t slot = atlasSlot(it->second);
        // Two declared names may share one path. The first then adds the placeholder, and the
        // second finds the atlas filled.
        if (!atlases_[slot].regions.empty()) continue;
        if (!addRegion(it->second, RegionRequest{name, 64, 64, name, -1, 0, {}}, error)) return false;
    }
    applyLooks();
    return true;
}

bool ArtRequests::addLookRule(LookRule rule, std::string& error) {
    if (rule.pattern.empty()) {
        error = rule.where + ": \"name\" is empty";
        return false;
    }
    // Repeating the same rule is harmless and keeps only the first copy.
    for (const LookRule& other : lookRules_) {
        if (other.pattern != rule.pattern) continue;
        if (other.family == rule.family && other.words == rule.words && other.clear == rule.clear) return true;
        error = rule.where + ": \"" + rule.pattern + "\" is described twice (also at " + other.where +
                "), differently";
        return false;
    }
    lookRules_.push_back(std::move(rule));
    return true;
}

// The result points into lookRules_, so it must not be kept across a later addLookRule().
const LookRule* ArtRequests::ruleFor(std::string_view rawName) const {
    auto best = [&](std::string_view name) -> const LookRule* {
        const LookRule* found = nullptr;
        std::size_t foundLength = 0;
        for (const LookRule& rule : lookRules_) {
            const std::string_view pattern = withoutPng(rule.pattern);
            if (pattern == name) return &rule;
            if (pattern.find('*') == std::string_view::npos || !globMatch(pattern, name)) continue;
            // Stars do not count towards the length: "number*0007" scores 10 and "number*" scores
            // 6. On a tie the rule added first stays.
            const std::size_t length = pattern.size() - static_cast<std::size_t>(std::count(pattern.begin(), pattern.end(), '*'));
            // The test for no rule found yet lets a lone "*", which scores 0, match at all.
            if (!found || length > foundLength) {
                found = &rule;
                foundLength = length;
            }
        }
        return found;
    };
    const std::string_view name = withoutPng(rawName);
    if (const LookRule* rule = best(name)) return rule;
    // Reached only when nothing fits the full name, so a pattern that matches "ok_down" comes
    // before an exact rule for "ok".
    if (endsWith(name, "_down")) return best(name.substr(0, name.size() - 5));
    return nullptr;
}

void ArtRequests::applyLooks() {
    auto settle = [&](std::string_view name, int w, int h, Look& look, const std::string& where) {
        if (const LookRule* rule = ruleFor(name)) {
            // The rule is the author's word on the family; the layout's guess yields to it.
            if (rule->family != Family::Unknown) look.family = rule->family;
            if (rule->clear) look.clear = rule->clear;
            // hasWords tells a rule with empty words, which erases the words other inputs gave,
            // from a rule that does not speak of words.
            if (rule->hasWords) {
                if (look.covered() && !rule->words.empty())
                    warn(where + ": \"" + std::string(name) + "\" has words, but the layout writes a text over it; the words are left out");
                else
                    look.words = rule->words;
            }
        }
        // Also drops words that came from an input and not from a rule.
        if (look.covered()) look.words.clear();
        // Must follow the rule, since a guess made earlier would look like a known family.
        if (look.family == Family::Unknown) look.family = guessFamily(name, w, h);
        if (endsWith(withoutPng(name), "_down")) look.pressed = true;
    };
    for (AtlasRequest& atlas : atlases_)
        for (RegionRequest& region : atlas.regions)
            if (region.frameIndex < 0) {
                settle(region.name, region.w, region.h, region.look, atlas.path);
            } else if (region.look.family == Family::Unknown) {
                // A clip's frames keep no words, but take the family their author gives them (a ring
                // round a card is a frame, not a filled box).
                const LookRule* rule = ruleFor(region.name);
                // No guess from the name here: without a rule, a clip called "loading_bar" stays
                // plain.
                region.look.family = rule && rule->family != Family::Unknown ? rule->family : Family::Plain;
            }
    for (PictureRequest& picture : pictures_) {
        // Rules see the file name without its folders, so pictures of the same name in different
        // folders share a rule. Without a slash, npos + 1 wraps to 0 and the whole path is taken.
        const std::string stem = picture.path.substr(picture.path.rfind('/') + 1);
        settle(stem, picture.w, picture.h, picture.look, picture.path);
    }
}

// The path and name are checked now, but whether this becomes a region, a picture or nothing is
// decided in placeFallbackImages().
bool ArtRequests::addFallbackImage(std::string path, std::string regionName, int w, int h, std::string where,
                                   std::string& error) {
    if (!checkPath(path, error) || !checkName(regionName, error)) return false;
    if (!checkSize("picture " + path, w, h, error)) return false;
    fallbackImages_.push_back(FallbackImage{std::move(path), std::move(regionName), w, h, std::move(where)});
    return true;
}

bool ArtRequests::placeFallbackImages(std::string& error) {
    std::set<std::string> boundPaths;
    for (const auto& [name, path] : atlasPaths_) boundPaths.insert(path);
    for (const FallbackImage& image : fallbackImages_) {
        const std::string base = withoutExtension(image.path);
        // A bound path counts even if no region was asked for yet, so "res/ui/equipIcon.png" goes
        // into a bound atlas "res/ui/equipIcon" instead of clashing with its sheet.
        if (atlasIndex_.count(base) != 0 || boundPaths.count(base) != 0) {
            const std::size_t slot = atlasSlot(base);
            // Skipped here because addRegion() would merge and could enlarge the size another
            // input gave. The picture branch checks its index for the same reason, and of two
            // fallbacks for one picture the first stands.
            if (regionIndex_.count(std::pair{slot, image.regionName}) != 0) continue;
            if (!addRegion(base, RegionRequest{image.regionName, image.w, image.h, image.regionName, -1, 0, {}}, error))
                return false;
        } else if (!endsWith(image.path, ".png")) {
            warn(image.where + ": " + image.path + " is neither a requested atlas nor a png picture; skipped");
        } else if (pictureIndex_.count(image.path) == 0) {
            if (!addPicture(image.path, image.w, image.h, error)) return false;
        }
    }
    fallbackImages_.clear();
    return true;
}

}  // namespace artgen
