#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <SDL.h>
#include <SDL_ttf.h>

#include "tools/artgen/ArtRequests.h"
#include "tools/artgen/ShelfPacker.h"

namespace artgen {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

struct FontDeleter {
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};
using FontPtr = std::unique_ptr<TTF_Font, FontDeleter>;

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

struct BoxLabel {
    std::string colourKey;  // what the fill colour is derived from
    std::string name;       // the picture's name, written small in a free corner
    int frameIndex = -1;    // clip frame: a bar at the bottom shows (index + 1) / count
    int frameCount = 0;
    Look look;              // family, words and the texts over it (family Unknown draws as plain)
};

// What one box shows, as the label list reports it; rectangles are relative to the box.
struct BoxReport {
    Rgb fill;
    std::string words;                 // the words drawn in the middle, empty for none
    std::optional<SDL_Rect> wordsRect;
    std::optional<SDL_Rect> cornerName;  // where the small name went, if anywhere
};

// Draws placeholder boxes that read like a game: each family its own shape (a rounded, bevelled
// button; a round or framed icon; a bar with a track; a bordered frame; a quiet gradient
// background; a framed portrait), in a colour derived from a hash of the name. A picture with
// words shows them large and centred in an ink that contrasts with the fill; every other picture
// shows at most its name, small and muted, in a corner no text of the layout covers, and none on
// pictures under 48 points, bars and frames. A picture under texts takes a fill those texts read
// on. Without a font nothing is written.
class PlaceholderPainter {
    struct Key {
        explicit Key() = default;
    };

public:
    // Built through create(); the key keeps the constructor out of reach.
    PlaceholderPainter(Key, bool ttfStarted);
    // `fontPath` empty: no labels. A font that is given but cannot be opened is an error, since
    // output must not silently differ from one machine to the next.
    static std::unique_ptr<PlaceholderPainter> create(const std::filesystem::path& fontPath,
                                                      std::string& error);
    ~PlaceholderPainter();
    PlaceholderPainter(const PlaceholderPainter&) = delete;
    PlaceholderPainter& operator=(const PlaceholderPainter&) = delete;

    bool hasFont() const { return !fontPath_.empty(); }

    // A fully transparent RGBA sheet.
    static SurfacePtr makeSheet(int w, int h, std::string& error);
    BoxReport drawBox(SDL_Surface& sheet, const PackedRect& at, const BoxLabel& label);

    // The smallest side a picture needs for its name in a corner.
    static constexpr int kCornerNameMinSide = 48;

    static std::uint32_t hashName(std::string_view text);
    // The plain fill of a name; other families shift it (see fillFor).
    static Rgb fillColour(std::string_view colourKey);
    // The fill of a box: its family's tone of the name's colour, made darker or lighter until
    // every text over it reads (contrast 4.5 or more).
    static Rgb fillFor(const BoxLabel& label);
    // The contrast ratio of two colours, 1 to 21 (WCAG).
    static double contrast(Rgb a, Rgb b);
    static Rgb fromHex(std::uint32_t rgb);

private:
    // A picture whose words are one digit or sign: a character of a number style.
    static bool isGlyph(const BoxLabel& label);
    std::optional<SDL_Rect> drawGlyph(SDL_Surface& sheet, const SDL_Rect& box, const std::string& glyph, Rgb colour);
    std::optional<SDL_Rect> drawWords(SDL_Surface& sheet, const SDL_Rect& area, const std::string& words, Rgb fill,
                                      bool pressed);
    // Fits the words in the area at the largest size that leaves room; draws them when sheet is
    // given, else only measures.
    std::optional<SDL_Rect> layWords(SDL_Surface* sheet, const SDL_Rect& area, const std::string& words, Rgb fill,
                                     bool pressed, int* pointSize);
    bool measureWords(const SDL_Rect& area, const std::string& words, int& pointSize);
    // The part of the area beside a box the client covers in which the words come out largest.
    SDL_Rect wordsAreaBeside(const SDL_Rect& area, const TextCover& clear, const std::string& words);
    std::optional<SDL_Rect> drawCornerName(SDL_Surface& sheet, const SDL_Rect& box, const BoxLabel& label, Rgb fill,
                                           const std::optional<SDL_Rect>& wordsRect);
    // One open font per label size: resizing a single font drops its glyph cache each time,
    // which made a large layout take seconds.
    TTF_Font* fontAt(std::size_t sizeIndex);
    void blitText(SDL_Surface& sheet, TTF_Font& font, const std::string& line, int x, int y, Rgb ink,
                  const SDL_Rect& clip);

    static constexpr std::array<int, 16> kPointSizes = {64, 56, 48, 40, 34, 28, 24, 20,
                                                        18, 16, 14, 12, 11, 10, 9,  8};
    bool ttfStarted_ = false;
    std::filesystem::path fontPath_;
    std::array<FontPtr, kPointSizes.size()> fonts_;
};

}  // namespace artgen
