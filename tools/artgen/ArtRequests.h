#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace artgen {

// Largest sheet the generator writes; the width is the client's texture limit, the height a
// generous bound so a runaway input fails the build instead of writing a huge file.
inline constexpr int kMaxSheetWidth = 2048;
inline constexpr int kMaxSheetHeight = 4096;
inline constexpr int kSheetPadding = 2;
inline constexpr int kMaxClipFrames = 9999;

// What a placeholder is drawn as: each family has a shape of its own, so a screen reads as a
// layout without any art.
// A ring is a frame drawn over another picture (a selection glow, a head's border): its middle
// stays clear, so what it frames shows through.
enum class Family { Unknown, Plain, Button, Icon, Bar, Frame, Background, Portrait, Ring };

const char* familyName(Family family);
// Unknown for a name that is no family.
Family familyFromName(std::string_view name);

// A text the layout draws over a picture: its box in fractions of the picture's size (so it
// holds whatever size the picture is finally made at) and its colour as 0xRRGGBB.
struct TextCover {
    float x = 0;
    float y = 0;
    float w = 1;
    float h = 1;
    std::uint32_t colour = 0xffffff;
    bool operator==(const TextCover& o) const {
        return x == o.x && y == o.y && w == o.w && h == o.h && colour == o.colour;
    }
};

// How one picture looks, gathered from every input that names it.
struct Look {
    Family family = Family::Unknown;
    std::string words;              // what the finished picture carries, drawn large and centred
    std::vector<TextCover> texts;   // texts of the layout over it: no words, no name under them
    std::vector<TextCover> above;   // other controls drawn over it: no name under them
    bool pressed = false;           // a button's down skin
    int slicePiece = -1;            // 0..8: a piece of a nine-slice frame, row by row
    std::optional<TextCover> clear; // what the client puts over it (a badge): no words under it
    bool covered() const { return !texts.empty(); }
    // Adds what `other` knows: a family only where none is set yet, texts and words joined.
    void merge(const Look& other);
};

// A rule of the art lists' "looks": the pictures whose name matches `pattern` ("*" stands for
// any run of characters) take the family and words given.
struct LookRule {
    std::string pattern;
    Family family = Family::Unknown;
    std::string words;
    bool hasWords = false;
    std::optional<TextCover> clear;
    std::string where;  // for messages: "looks[3]"
};

struct RegionRequest {
    RegionRequest() = default;
    RegionRequest(std::string name_, int w_, int h_, std::string colourKey_ = "", int frameIndex_ = -1,
                  int frameCount_ = 0, Look look_ = {})
        : name(std::move(name_)), w(w_), h(h_), colourKey(std::move(colourKey_)), frameIndex(frameIndex_),
          frameCount(frameCount_), look(std::move(look_)) {}

    std::string name;
    int w = 0;
    int h = 0;
    // Clip frames share one colour (that of the clip prefix) and show a progress bar, so the
    // animation is visible as such on screen.
    std::string colourKey;
    int frameIndex = -1;
    int frameCount = 0;
    Look look;
};

struct AtlasRequest {
    std::string path;  // relative, without extension: writes <path>.png and <path>.xml
    std::vector<RegionRequest> regions;  // in the order first named
};

struct PictureRequest {
    std::string path;  // relative, with its ".png" ending
    int w = 0;
    int h = 0;
    Look look;
};

// Everything the readers ask for, merged: an atlas or picture named by several inputs is made
// once, and a region named twice gets the largest width and height asked for, so the box covers
// every use whatever order the inputs come in.
class ArtRequests {
public:
    bool addRegion(std::string_view atlasPath, RegionRequest region, std::string& error);
    bool addClip(std::string_view atlasPath, std::string_view prefix, int frames, int w, int h,
                 std::string& error);
    bool addPicture(std::string_view path, int w, int h, std::string& error, const Look& look = {});
    // A rule of the art lists' "looks"; two rules of one pattern that disagree are an error.
    bool addLookRule(LookRule rule, std::string& error);
    const std::vector<LookRule>& lookRules() const { return lookRules_; }
    // The rule that gives the picture of that name its look, or null: an exact name before a
    // pattern, a longer pattern before a shorter one. A name is matched without its ".png", and a
    // down skin "x_down" that no rule names takes the rule of "x".
    const LookRule* ruleFor(std::string_view name) const;

    // --- atlases known by name (the layout file names an atlas, the start-up texture lists say
    // where its files are; either may be read first)
    // Where the files of the named atlas go ("commonUi" -> "res/ui/commonUi"). The first binding
    // of a name stands; a different later one is a warning.
    bool bindAtlas(const std::string& name, std::string_view path, std::string& error);
    // A region of the atlas of that name, placed once every input is read.
    bool addNamedRegion(const std::string& atlasName, RegionRequest region, std::string& error);
    // An atlas the client loads; it gets a placeholder region if no input names one.
    void declareAtlas(const std::string& name);
    // --- pictures the image table names
    // A picture that is made only if no input requests it otherwise, so that the size another
    // input gives wins. When some input requests the atlas at `path` without its extension it
    // becomes the region `regionName` of that atlas, else the png picture at `path` (a path of
    // another kind is then skipped with a warning naming `where`). Placed by resolve(), when
    // every input is known; the path and name are checked here.
    bool addFallbackImage(std::string path, std::string regionName, int w, int h, std::string where,
                          std::string& error);

    // Places the named regions: bound names at their paths, the others under res/ui/<name> with
    // a warning (the client would not load such an atlas). Then places the fallback images, and
    // gives every declared atlas still without regions one region named after it; last, every
    // region and picture takes its look: the rule of its name, then a family from its name and
    // size where still none is known. Call once, after the last reader.
    bool resolve(std::string& error);
    // The name under which the nine-slice atlas is bound: the panels' nine-piece backgrounds
    // come from whichever atlas the start-up configuration names for them.
    static constexpr const char* kNineSliceAtlas = "*nineSliceTexture";

    // Doubtful but harmless findings of the readers.
    void warn(std::string message) { warnings_.push_back(std::move(message)); }
    const std::vector<std::string>& warnings() const { return warnings_; }

    const std::vector<AtlasRequest>& atlases() const { return atlases_; }
    const std::vector<PictureRequest>& pictures() const { return pictures_; }
    bool empty() const { return atlases_.empty() && pictures_.empty(); }

    // Every file that generation would write, relative to the output directory; fails when two
    // requests would write the same file.
    bool outputFiles(std::vector<std::string>& files, std::string& error) const;

    // A path from an input file must stay inside the output directory: relative, '/'-separated,
    // no empty, "." or ".." segment, no backslash or control character.
    static bool checkPath(std::string_view path, std::string& error);
    // A region name must be non-empty and free of control characters.
    static bool checkName(std::string_view name, std::string& error);
    // Frame names sort in frame order as plain text: prefix0000, prefix0001, ...
    static std::string frameName(std::string_view prefix, int index);

private:
    static bool checkSize(std::string_view what, int w, int h, std::string& error);
    std::size_t atlasSlot(const std::string& path);
    bool placeFallbackImages(std::string& error);
    void applyLooks();

    struct FallbackImage {
        std::string path;
        std::string regionName;
        int w = 0;
        int h = 0;
        std::string where;
    };

    std::vector<AtlasRequest> atlases_;
    std::vector<PictureRequest> pictures_;
    // Lookups by name, so a layout naming thousands of regions merges in n log n.
    std::map<std::string, std::size_t> atlasIndex_;
    std::map<std::pair<std::size_t, std::string>, std::size_t> regionIndex_;
    std::map<std::string, std::size_t> pictureIndex_;
    std::map<std::string, std::string> atlasPaths_;
    std::vector<std::pair<std::string, RegionRequest>> namedRegions_;
    std::vector<std::string> declared_;
    std::vector<FallbackImage> fallbackImages_;
    std::vector<LookRule> lookRules_;
    std::vector<std::string> warnings_;
};

}  // namespace artgen
