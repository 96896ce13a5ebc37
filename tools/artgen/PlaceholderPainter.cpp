#include "tools/artgen/PlaceholderPainter.h"

#include <algorithm>
#include <initializer_list>

namespace artgen {

namespace {

constexpr int kLabelMargin = 3;

// Integer HSV so the colour of a name is the same on every machine.
Rgb hsv(int hue, int sat, int val) {
    const int region = hue / 60;
    const int rem = (hue % 60) * 255 / 60;
    const auto p = static_cast<std::uint8_t>(val * (255 - sat) / 255);
    const auto q = static_cast<std::uint8_t>(val * (255 - sat * rem / 255) / 255);
    const auto t = static_cast<std::uint8_t>(val * (255 - sat * (255 - rem) / 255) / 255);
    const auto v = static_cast<std::uint8_t>(val);
    switch (region) {
        case 0: return {v, t, p};
        case 1: return {q, v, p};
        case 2: return {p, v, t};
        case 3: return {p, q, v};
        case 4: return {t, p, v};
        default: return {v, p, q};
    }
}

Rgb darker(Rgb c) {
    return {static_cast<std::uint8_t>(c.r * 45 / 100), static_cast<std::uint8_t>(c.g * 45 / 100),
            static_cast<std::uint8_t>(c.b * 45 / 100)};
}

void fill(SDL_Surface& sheet, SDL_Rect rect, Rgb c) {
    if (rect.w <= 0 || rect.h <= 0) return;
    SDL_FillRect(&sheet, &rect, SDL_MapRGBA(sheet.format, c.r, c.g, c.b, 255));
}

}  // namespace

PlaceholderPainter::PlaceholderPainter(Key, bool ttfStarted) : ttfStarted_(ttfStarted) {}

PlaceholderPainter::~PlaceholderPainter() {
    for (FontPtr& font : fonts_) font.reset();
    if (ttfStarted_) TTF_Quit();
}

std::unique_ptr<PlaceholderPainter> PlaceholderPainter::create(
    const std::filesystem::path& fontPath, std::string& error) {
    if (fontPath.empty()) return std::make_unique<PlaceholderPainter>(Key{}, false);
    if (TTF_Init() != 0) {
        error = std::string("cannot start SDL_ttf: ") + TTF_GetError();
        return nullptr;
    }
    auto painter = std::make_unique<PlaceholderPainter>(Key{}, true);
    painter->fontPath_ = fontPath;
    if (painter->fontAt(0) == nullptr) {
        error = "cannot open font " + fontPath.string() + ": " + TTF_GetError();
        return nullptr;
    }
    return painter;
}

TTF_Font* PlaceholderPainter::fontAt(std::size_t sizeIndex) {
    FontPtr& font = fonts_[sizeIndex];
    if (!font) {
        font.reset(TTF_OpenFont(fontPath_.string().c_str(), kPointSizes[sizeIndex]));
        if (font) TTF_SetFontHinting(font.get(), TTF_HINTING_NORMAL);
    }
    return font.get();
}

SurfacePtr PlaceholderPainter::makeSheet(int w, int h, std::string& error) {
    SurfacePtr sheet(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    if (!sheet) {
        error = "cannot make a " + std::to_string(w) + "x" + std::to_string(h) +
                " sheet: " + SDL_GetError();
        return nullptr;
    }
    SDL_FillRect(sheet.get(), nullptr, SDL_MapRGBA(sheet->format, 0, 0, 0, 0));
    return sheet;
}

std::uint32_t PlaceholderPainter::hashName(std::string_view text) {
    std::uint32_t hash = 2166136261u;  // FNV-1a
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 16777619u;
    }
    return hash;
}

Rgb PlaceholderPainter::fillColour(std::string_view colourKey) {
    const std::uint32_t h = hashName(colourKey);
    const int hue = static_cast<int>(h % 360u);
    const int sat = 90 + static_cast<int>((h >> 9) % 80u);
    const int val = 190 + static_cast<int>((h >> 17) % 50u);
    return hsv(hue, sat, val);
}

void PlaceholderPainter::drawBox(SDL_Surface& sheet, const PackedRect& at, const BoxLabel& label) {
    const Rgb body = fillColour(label.colourKey.empty() ? label.name : label.colourKey);
    const Rgb edge = darker(body);
    const int smaller = std::min(at.w, at.h);
    const int border = smaller >= 16 ? 2 : (smaller >= 4 ? 1 : 0);

    fill(sheet, SDL_Rect{at.x, at.y, at.w, at.h}, border > 0 ? edge : body);
    SDL_Rect inner{at.x + border, at.y + border, at.w - 2 * border, at.h - 2 * border};
    fill(sheet, inner, body);

    if (label.frameIndex >= 0 && label.frameCount > 0) {
        const int barHeight = std::max(2, inner.h / 8);
        const int barWidth = inner.w * (label.frameIndex + 1) / label.frameCount;
        fill(sheet, SDL_Rect{inner.x, inner.y + inner.h - barHeight, barWidth, barHeight}, edge);
        inner.h -= barHeight;
    }

    if (hasFont()) {
        drawLabel(sheet, inner, label, std::to_string(at.w) + "x" + std::to_string(at.h), body);
    }
}

bool PlaceholderPainter::fits(TTF_Font& font, const std::string& first, const std::string& second,
                              const SDL_Rect& area) {
    const int lines = second.empty() ? 1 : 2;
    if (TTF_FontLineSkip(&font) * lines > area.h - 2 * kLabelMargin) return false;
    for (const std::string* line : {&first, &second}) {
        if (line->empty()) continue;
        int w = 0;
        int h = 0;
        if (TTF_SizeUTF8(&font, line->c_str(), &w, &h) != 0) return false;
        if (w > area.w - 2 * kLabelMargin) return false;
    }
    return true;
}

void PlaceholderPainter::drawLabel(SDL_Surface& sheet, const SDL_Rect& area, const BoxLabel& label,
                                   const std::string& sizeText, Rgb fill) {
    // Name and size, else the name alone; a box too small for the name stays plain.
    const std::string candidates[2][2] = {{label.name, sizeText}, {label.name, ""}};
    for (const auto& lines : candidates) {
        for (std::size_t i = 0; i < kPointSizes.size(); ++i) {
            if (kPointSizes[i] > label.maxPoints) continue;
            TTF_Font* font = fontAt(i);
            if (font == nullptr || !fits(*font, lines[0], lines[1], area)) continue;
            const int luma = (299 * fill.r + 587 * fill.g + 114 * fill.b) / 1000;
            const SDL_Colour ink = luma > 140 ? SDL_Colour{32, 32, 32, 255}
                                              : SDL_Colour{250, 250, 250, 255};
            const int skip = TTF_FontLineSkip(font);
            const int count = lines[1].empty() ? 1 : 2;
            int y = area.y + (area.h - skip * count) / 2;
            SDL_SetClipRect(&sheet, &area);
            for (const std::string& line : lines) {
                if (line.empty()) continue;
                SurfacePtr text(TTF_RenderUTF8_Blended(font, line.c_str(), ink));
                if (text) {
                    SDL_Rect dst{area.x + (area.w - text->w) / 2, y, text->w, text->h};
                    SDL_SetSurfaceBlendMode(text.get(), SDL_BLENDMODE_BLEND);
                    SDL_BlitSurface(text.get(), nullptr, &sheet, &dst);
                }
                y += skip;
            }
            SDL_SetClipRect(&sheet, nullptr);
            return;
        }
    }
}

}  // namespace artgen
