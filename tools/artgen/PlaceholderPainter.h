#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <SDL.h>
#include <SDL_ttf.h>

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
};

struct BoxLabel {
    std::string colourKey;  // what the fill colour is derived from
    std::string name;       // written in the box with its size when it fits
    int frameIndex = -1;    // clip frame: a bar at the bottom shows (index + 1) / count
    int frameCount = 0;
    int maxPoints = 28;     // largest label size tried
};

// Draws labelled placeholder boxes: a fill derived from a hash of the name, a darker outline,
// and the name and size in the CJK font when they fit. Without a font the boxes are unlabelled.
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
    void drawBox(SDL_Surface& sheet, const PackedRect& at, const BoxLabel& label);

    static std::uint32_t hashName(std::string_view text);
    static Rgb fillColour(std::string_view colourKey);

private:
    void drawLabel(SDL_Surface& sheet, const SDL_Rect& area, const BoxLabel& label,
                   const std::string& sizeText, Rgb fill);
    bool fits(TTF_Font& font, const std::string& first, const std::string& second,
              const SDL_Rect& area);
    // One open font per label size: resizing a single font drops its glyph cache each time,
    // which made a large layout take seconds.
    TTF_Font* fontAt(std::size_t sizeIndex);

    static constexpr std::array<int, 14> kPointSizes = {48, 40, 34, 28, 24, 20, 18,
                                                        16, 14, 12, 11, 10, 9,  8};
    bool ttfStarted_ = false;
    std::filesystem::path fontPath_;
    std::array<FontPtr, kPointSizes.size()> fonts_;
};

}  // namespace artgen
