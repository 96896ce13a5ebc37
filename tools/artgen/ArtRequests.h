#pragma once

#include <map>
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

struct RegionRequest {
    std::string name;
    int w = 0;
    int h = 0;
    // Clip frames share one colour (that of the clip prefix) and show a progress bar, so the
    // animation is visible as such on screen.
    std::string colourKey;
    int frameIndex = -1;
    int frameCount = 0;
};

struct AtlasRequest {
    std::string path;  // relative, without extension: writes <path>.png and <path>.xml
    std::vector<RegionRequest> regions;  // in the order first named
};

struct PictureRequest {
    std::string path;  // relative, with its ".png" ending
    int w = 0;
    int h = 0;
};

// Everything the readers ask for, merged: an atlas or picture named by several inputs is made
// once, and a region named twice gets the largest width and height asked for, so the box covers
// every use whatever order the inputs come in.
class ArtRequests {
public:
    bool addRegion(std::string_view atlasPath, RegionRequest region, std::string& error);
    bool addClip(std::string_view atlasPath, std::string_view prefix, int frames, int w, int h,
                 std::string& error);
    bool addPicture(std::string_view path, int w, int h, std::string& error);

    const std::vector<AtlasRequest>& atlases() const { return atlases_; }
    const std::vector<PictureRequest>& pictures() const { return pictures_; }
    bool empty() const { return atlases_.empty() && pictures_.empty(); }

    // Every file that generation would write, relative to the output directory; fails when two
    // requests would write the same file.
    bool outputFiles(std::vector<std::string>& files, std::string& error) const;

    // A path from an input file must stay inside the output directory: relative, '/'-separated,
    // no empty, "." or ".." segment, no backslash or control character.
    static bool checkPath(std::string_view path, std::string& error);
    // Frame names sort in frame order as plain text: prefix0000, prefix0001, ...
    static std::string frameName(std::string_view prefix, int index);

private:
    static bool checkSize(std::string_view what, int w, int h, std::string& error);
    std::size_t atlasSlot(const std::string& path);

    std::vector<AtlasRequest> atlases_;
    std::vector<PictureRequest> pictures_;
    // Lookups by name, so a layout naming thousands of regions merges in n log n.
    std::map<std::string, std::size_t> atlasIndex_;
    std::map<std::pair<std::size_t, std::string>, std::size_t> regionIndex_;
    std::map<std::string, std::size_t> pictureIndex_;
};

}  // namespace artgen
