/*
 * Paints placeholder pictures into the boxes of an RGBA sheet and reports what was put where.
 * drawBox() is the way in: fillFor() derives a colour from a hash of the label, the draw function
 * of its family paints the shape, then the words are fitted and, where there are none, a small
 * name may go in a corner. Shapes are written straight into the pixel bytes, while texts go
 * through SDL_ttf. Without a font only the shapes are drawn. Reported rectangles are relative to
 * the box, though the word and glyph helpers return sheet coordinates.
 */
#include "tools/artgen/PlaceholderPainter.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

namespace artgen {

namespace {

constexpr int kWordsMargin = 4;
constexpr int kCornerInset = 4;
// fillFor() stops looking for another shade once the worst contrast between its tones and the
// texts reaches this ratio.
constexpr double kReadable = 4.5;

// Integer HSV so the colour of a name is the same on every machine.
Rgb hsv(int hue, int sat, int val) {
    // Expects hue 0 to 359 and sat and val 0 to 255; a hue of 360 would land in the default case
    // and come out magenta instead of red. `rem` is the place inside the 60-degree region scaled
    // to 0..255: hue 90, sat 255, val 200 gives region 1, rem 127, q 100 and so {100, 200, 0}.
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

// Percentages over 100 do occur (a background starts at 112), so a channel of 240 becomes 268 and
// has to stop at 255 instead of wrapping to 12.
std::uint8_t clampByte(int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); }

// Each channel times percent / 100.
Rgb scaled(Rgb c, int percent) {
    return {clampByte(c.r * percent / 100), clampByte(c.g * percent / 100), clampByte(c.b * percent / 100)};
}

// Towards white by percent.
Rgb lighter(Rgb c, int percent) {
    return {clampByte(c.r + (255 - c.r) * percent / 100), clampByte(c.g + (255 - c.g) * percent / 100),
            clampByte(c.b + (255 - c.b) * percent / 100)};
}

// 0 gives `a` and 100 gives `b`; the difference may be negative, so a channel going from 200 to 0
// at 55 percent ends at 90.
Rgb mix(Rgb a, Rgb b, int percentOfB) {
    return {clampByte(a.r + (b.r - a.r) * percentOfB / 100), clampByte(a.g + (b.g - a.g) * percentOfB / 100),
            clampByte(a.b + (b.b - a.b) * percentOfB / 100)};
}

// Undoes the sRGB curve, because luminance has to be summed from linear light, not from the stored
// bytes.
double channelLight(std::uint8_t c) {
    const double s = c / 255.0;
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
}

double luminance(Rgb c) { return 0.2126 * channelLight(c.r) + 0.7152 * channelLight(c.g) + 0.0722 * channelLight(c.b); }

// Writes the pixels of `rect` for which inside(x, y) holds, relative to the rect.
template <typename Inside>
void paint(SDL_Surface& sheet, SDL_Rect rect, Rgb c, Inside inside) {
    // The sheet must have four bytes per pixel in the order R, G, B, A, as makeSheet() creates it.
    // Rows are stepped by pitch, which counts bytes and may be larger than w * 4. The loop bounds
    // are cut to the sheet, so a rect that hangs over its edge is clipped, and one with a zero or
    // negative size paints nothing. Pixels are replaced, not blended.
    auto* pixels = static_cast<std::uint8_t*>(sheet.pixels);
    for (int y = std::max(0, rect.y); y < std::min(sheet.h, rect.y + rect.h); ++y) {
        std::uint8_t* row = pixels + y * sheet.pitch;
        for (int x = std::max(0, rect.x); x < std::min(sheet.w, rect.x + rect.w); ++x) {
            if (!inside(x - rect.x, y - rect.y)) continue;
            std::uint8_t* p = row + x * 4;
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 255;
        }
    }
}

void fill(SDL_Surface& sheet, SDL_Rect rect, Rgb c) {
    paint(sheet, rect, c, [](int, int) { return true; });
}

// A rectangle with corners rounded to `radius`.
bool inRounded(int x, int y, int w, int h, int radius) {
    radius = std::min({radius, w / 2, h / 2});
    if (radius <= 0) return true;
    // Moves to the centre of the nearest corner circle; outside the corners the centre is the
    // point itself, so the distance is zero and the test passes. With w and h 20 and radius 5, (0,
    // 0) is measured from (4, 4): 16 + 16 = 32 is over 25 and stays out, while (1, 1) gives 18 and
    // is in.
    const int cx = x < radius ? radius - 1 : (x >= w - radius ? w - radius : x);
    const int cy = y < radius ? radius - 1 : (y >= h - radius ? h - radius : y);
    const int dx = x - cx, dy = y - cy;
    return dx * dx + dy * dy <= radius * radius;
}

void rounded(SDL_Surface& sheet, SDL_Rect r, int radius, Rgb c) {
    paint(sheet, r, c, [&](int x, int y) { return inRounded(x, y, r.w, r.h, radius); });
}

// Too large an inset for a small box leaves a zero or negative size, which paint() treats as
// nothing to draw.
SDL_Rect inset(SDL_Rect r, int by) { return SDL_Rect{r.x + by, r.y + by, r.w - 2 * by, r.h - 2 * by}; }

// Rectangles that only share an edge do not overlap, since the right and bottom sides are
// exclusive.
bool overlaps(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

void drawButton(SDL_Surface& sheet, SDL_Rect box, Rgb body, bool pressed) {
    // A quarter of the height, held between 2 and 18: a height of 40 gives 10, a height of 100
    // gives 18.
    const int radius = std::max(2, std::min(box.h / 4, 18));
    const Rgb face = pressed ? scaled(body, 80) : body;
    // The dark plate goes down first and the smaller face on top of it, so what stays visible of
    // the plate is the outline.
    rounded(sheet, box, radius, scaled(body, 45));
    const SDL_Rect inner = inset(box, std::min(box.w, box.h) >= 12 ? 2 : 1);
    rounded(sheet, inner, radius - 1, face);
    // The bevel: light from above on a raised button, from below on a pressed one.
    const int band = std::max(1, inner.h / 8);
    const Rgb top = pressed ? scaled(face, 70) : lighter(face, 35);
    const Rgb bottom = pressed ? lighter(face, 20) : scaled(face, 70);
    // The bands repeat the rounding test of the face; without it they would paint over the outline
    // at the corners.
    paint(sheet, inner, top, [&](int x, int y) { return y < band && inRounded(x, y, inner.w, inner.h, radius - 1); });
    paint(sheet, inner, bottom,
          [&](int x, int y) { return y >= inner.h - band && inRounded(x, y, inner.w, inner.h, radius - 1); });
}

void drawIcon(SDL_Surface& sheet, SDL_Rect box, Rgb body) {
    // True while neither side is more than 5/4 of the other: 50 x 40 still gets a disc, 51 x 40 is
    // framed as a picture.
    const bool squarish = box.w * 4 <= box.h * 5 && box.h * 4 <= box.w * 5;
    if (!squarish) {
        // A framed picture: a dark frame, a light mat, the picture.
        fill(sheet, box, scaled(body, 45));
        fill(sheet, inset(box, 2), lighter(body, 50));
        fill(sheet, inset(box, 4), body);
        return;
    }
    const int d = std::min(box.w, box.h);
    // The largest circle the box holds, centred. The pixels around it are not written, so the
    // corners stay as transparent as the sheet was.
    const SDL_Rect disc{box.x + (box.w - d) / 2, box.y + (box.h - d) / 2, d, d};
    const int ring = std::max(1, d / 14);
    rounded(sheet, disc, d / 2, scaled(body, 45));
    const SDL_Rect face = inset(disc, ring);
    rounded(sheet, face, face.w / 2, body);
    // A highlight up and to the left, so the disc reads as a coin or a gem.
    const SDL_Rect shine{face.x + face.w / 5, face.y + face.h / 6, face.w / 3, face.h / 4};
    rounded(sheet, shine, shine.h / 2, lighter(body, 40));
}

void drawBar(SDL_Surface& sheet, SDL_Rect box, Rgb body) {
    // The ends are rounded by half of the thickness, and the light band lies along the length: at
    // the top of a horizontal bar, at the left of an upright one.
    const bool across = box.w >= box.h;
    const int radius = (across ? box.h : box.w) / 2;
    rounded(sheet, box, radius, scaled(body, 40));
    const SDL_Rect track = inset(box, std::min(box.w, box.h) >= 8 ? 2 : 1);
    rounded(sheet, track, radius - 1, body);
    const int band = std::max(1, (across ? track.h : track.w) / 3);
    paint(sheet, track, lighter(body, 30), [&](int x, int y) {
        return (across ? y < band : x < band) && inRounded(x, y, track.w, track.h, radius - 1);
    });
}

// A border on the sides the piece has on the outside of the whole frame (all four for a whole
// frame picture), so the stretched frame shows one continuous edge.
void drawFrame(SDL_Surface& sheet, SDL_Rect box, Rgb body, int piece) {
    fill(sheet, box, body);
    // Pieces are numbered row by row in a 3 x 3 grid, and a negative number means the whole frame.
    // Piece 5 is row 1, column 2, so it gets a border on the right only; piece 4, the middle, gets
    // none.
    const int row = piece < 0 ? -1 : piece / 3, col = piece < 0 ? -1 : piece % 3;
    const bool top = piece < 0 || row == 0, bottom = piece < 0 || row == 2;
    const bool left = piece < 0 || col == 0, right = piece < 0 || col == 2;
    // Three pixels, or a quarter of the shorter side when that is less, but at least one so that a
    // tiny piece still shows its border.
    const int edge = std::max(1, std::min({3, box.w / 4, box.h / 4}));
    const Rgb dark = scaled(body, 40), light = lighter(body, 35);
    if (top) fill(sheet, SDL_Rect{box.x, box.y, box.w, edge}, dark);
    if (bottom) fill(sheet, SDL_Rect{box.x, box.y + box.h - edge, box.w, edge}, dark);
    if (left) fill(sheet, SDL_Rect{box.x, box.y, edge, box.h}, dark);
    if (right) fill(sheet, SDL_Rect{box.x + box.w - edge, box.y, edge, box.h}, dark);
    // A light line just inside the border.
    const int inX = box.x + (left ? edge : 0), inY = box.y + (top ? edge : 0);
    // The light line is laid in what the border leaves free. A side without a border is not
    // shortened, so the line runs up to the seam and meets that of the neighbouring piece.
    const int inW = box.w - (left ? edge : 0) - (right ? edge : 0), inH = box.h - (top ? edge : 0) - (bottom ? edge : 0);
    if (top) fill(sheet, SDL_Rect{inX, inY, inW, 1}, light);
    if (bottom) fill(sheet, SDL_Rect{inX, inY + inH - 1, inW, 1}, light);
    if (left) fill(sheet, SDL_Rect{inX, inY, 1, inH}, light);
    if (right) fill(sheet, SDL_Rect{inX + inW - 1, inY, 1, inH}, light);
}

// The border of a frame with nothing inside it.
void drawRing(SDL_Surface& sheet, SDL_Rect box, Rgb body) {
    // Only the four strips are written; the middle keeps what the sheet held before, which for a
    // new sheet is full transparency.
    const int edge = std::max(1, std::min({3, box.w / 4, box.h / 4}));
    fill(sheet, SDL_Rect{box.x, box.y, box.w, edge}, body);
    fill(sheet, SDL_Rect{box.x, box.y + box.h - edge, box.w, edge}, body);
    fill(sheet, SDL_Rect{box.x, box.y, edge, box.h}, body);
    fill(sheet, SDL_Rect{box.x + box.w - edge, box.y, edge, box.h}, body);
}

// A quiet fill: a top-to-bottom shade of the colour with faint diagonal stripes, and a thin edge.
void drawBackground(SDL_Surface& sheet, SDL_Rect box, Rgb body) {
    // Writes the pixels itself instead of going through paint(), because the colour changes with
    // each row and stripe. It therefore has to repeat the checks against the sheet's edges and
    // depends on the same byte order.
    auto* pixels = static_cast<std::uint8_t*>(sheet.pixels);
    for (int y = 0; y < box.h; ++y) {
        // Falls from 112 percent in the first row to 72 in the last: in a box 101 high, row 50
        // gets 92. The max() avoids a division by zero when the box is one row high.
        const int shade = 112 - 40 * y / std::max(1, box.h - 1);
        const Rgb line = scaled(body, shade);
        if (box.y + y < 0 || box.y + y >= sheet.h) continue;
        std::uint8_t* row = pixels + (box.y + y) * sheet.pitch;
        for (int x = 0; x < box.w; ++x) {
            if (box.x + x < 0 || box.x + x >= sheet.w) continue;
            // x + y is constant along a diagonal, so every third band of 14 is darker: sums 0 to
            // 13 are dark, 14 to 41 plain, 42 to 55 dark again.
            const Rgb c = ((x + y) / 14) % 3 == 0 ? scaled(line, 92) : line;
            std::uint8_t* p = row + (box.x + x) * 4;
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 255;
        }
    }
    if (std::min(box.w, box.h) >= 8) {
        const Rgb edge = scaled(body, 45);
        fill(sheet, SDL_Rect{box.x, box.y, box.w, 2}, edge);
        fill(sheet, SDL_Rect{box.x, box.y + box.h - 2, box.w, 2}, edge);
        fill(sheet, SDL_Rect{box.x, box.y, 2, box.h}, edge);
        fill(sheet, SDL_Rect{box.x + box.w - 2, box.y, 2, box.h}, edge);
    }
}

// A framed picture with a bust in it: a head and shoulders.
void drawPortrait(SDL_Surface& sheet, SDL_Rect box, Rgb body) {
    fill(sheet, box, scaled(body, 45));
    const SDL_Rect face = inset(box, std::min(box.w, box.h) >= 24 ? 3 : 1);
    fill(sheet, face, body);
    const Rgb figure = lighter(body, 30);
    const int unit = std::min(face.w, face.h);
    // The head is sized by the shorter side, so it stays round in any box. In a 100 x 100 face it
    // has radius 18 around (50, 40), the shoulders begin at row 64 and reach 42 pixels to either
    // side at the bottom.
    const int headR = std::max(2, unit * 18 / 100);
    const int cx = face.w / 2, cy = face.h * 40 / 100;
    paint(sheet, face, figure, [&](int x, int y) {
        const int dx = x - cx, dy = y - cy;
        if (dx * dx + dy * dy <= headR * headR) return true;
        // Shoulders: the upper half of an ellipse that stands on the bottom edge.
        const int top = cy + headR + headR / 3;
        if (y < top) return false;
        const double ex = static_cast<double>(dx) / (unit * 0.42);
        const double ey = static_cast<double>(y - face.h) / std::max(1, face.h - top);
        return ex * ex + ey * ey <= 1.0;
    });
}

// The tones a family's shape paints its inside with (bevels, shine, shade, stripes): a text over
// the picture must read on each of them.
std::vector<Rgb> tonesOf(Family family, Rgb body) {
    // These percentages repeat those in the draw functions. A tone changed there must be changed
    // here too, or fillFor() judges contrast against colours that are not in the picture.
    switch (family) {
        case Family::Button: {
            const Rgb down = scaled(body, 80);
            // Holds the raised and the pressed tones whatever the label's state, so both states of
            // a button with the same key and texts arrive at the same fill.
            return {body, lighter(body, 35), scaled(body, 70), down, lighter(down, 20), scaled(down, 70)};
        }
        case Family::Icon: return {body, lighter(body, 40), lighter(body, 50)};
        case Family::Bar: return {body, lighter(body, 30)};
        case Family::Frame: return {body, lighter(body, 35)};
        case Family::Ring: return {body};
        case Family::Background: return {scaled(body, 112), scaled(body, 72), scaled(scaled(body, 72), 92)};
        case Family::Portrait: return {body, lighter(body, 30)};
        case Family::Plain:
        case Family::Unknown: return {body};
    }
    return {body};
}

}  // namespace

PlaceholderPainter::PlaceholderPainter(Key, bool ttfStarted) : ttfStarted_(ttfStarted) {}

PlaceholderPainter::~PlaceholderPainter() {
    // The fonts have to be closed while SDL_ttf is still running. Left to the members' own
    // destruction they would be closed after this body, and so after TTF_Quit().
    for (FontPtr& font : fonts_) font.reset();
    if (ttfStarted_) TTF_Quit();
}

std::unique_ptr<PlaceholderPainter> PlaceholderPainter::create(
    const std::filesystem::path& fontPath, std::string& error) {
    // No path is a valid request for a painter that draws shapes only; SDL_ttf is then not
    // started, and the destructor must not stop it.
    if (fontPath.empty()) return std::make_unique<PlaceholderPainter>(Key{}, false);
    if (TTF_Init() != 0) {
        error = std::string("cannot start SDL_ttf: ") + TTF_GetError();
        return nullptr;
    }
    // From here on the painter owns the TTF_Init() above, so an early return also shuts SDL_ttf
    // down through the destructor. The error text is built before that happens.
    auto painter = std::make_unique<PlaceholderPainter>(Key{}, true);
    painter->fontPath_ = fontPath;
    // Opening one size now reports a bad path at once; the other sizes are opened when they are
    // first asked for.
    if (painter->fontAt(0) == nullptr) {
        error = "cannot open font " + fontPath.string() + ": " + TTF_GetError();
        return nullptr;
    }
    return painter;
}

// Opens a size once and keeps it in fonts_, which stays the owner of the returned pointer. A size
// that fails to open stays null and is tried again on the next call, so callers have to check for
// null. The index must lie within kPointSizes.
TTF_Font* PlaceholderPainter::fontAt(std::size_t sizeIndex) {
    FontPtr& font = fonts_[sizeIndex];
    if (!font) {
        font.reset(TTF_OpenFont(fontPath_.string().c_str(), kPointSizes[sizeIndex]));
        if (font) TTF_SetFontHinting(font.get(), TTF_HINTING_NORMAL);
    }
    return font.get();
}

SurfacePtr PlaceholderPainter::makeSheet(int w, int h, std::string& error) {
    // RGBA32 means the bytes R, G, B, A in memory on little and big endian machines alike, which
    // the direct pixel writes above depend on.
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
    // Taken as unsigned so that bytes above 127 in UTF-8 names are not sign-extended, which would
    // give other colours where char is signed. The multiplication wraps at 32 bits by design of
    // the hash.
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 16777619u;
    }
    return hash;
}

Rgb PlaceholderPainter::fillColour(std::string_view colourKey) {
    const std::uint32_t h = hashName(colourKey);
    // Hue, saturation and value are taken from different shifts of the hash, so names close in hue
    // can still differ in the others. Saturation ends up in 90..169 and value in 190..239, inside
    // what hsv() accepts.
    const int hue = static_cast<int>(h % 360u);
    const int sat = 90 + static_cast<int>((h >> 9) % 80u);
    const int val = 190 + static_cast<int>((h >> 17) % 50u);
    return hsv(hue, sat, val);
}

Rgb PlaceholderPainter::fromHex(std::uint32_t rgb) {
    // The casts keep the low eight bits after each shift: 0x336699 becomes 51, 102, 153.
    return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8), static_cast<std::uint8_t>(rgb)};
}

// Goes from 1 for equal colours to 21 for black and white, where it is 1.05 / 0.05; the order of
// the arguments does not matter.
double PlaceholderPainter::contrast(Rgb a, Rgb b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Rgb PlaceholderPainter::fillFor(const BoxLabel& label) {
    // Labels that share a colourKey share a hue; without one the name decides. Each family then
    // adds 0 to 39 to its own base saturation and value, and the highest sum, 239, still fits a
    // byte.
    const std::string_view key = label.colourKey.empty() ? std::string_view(label.name) : std::string_view(label.colourKey);
    const std::uint32_t h = hashName(key);
    const int hue = static_cast<int>(h % 360u);
    const int a = static_cast<int>((h >> 9) % 40u), b = static_cast<int>((h >> 17) % 40u);
    Rgb body;
    switch (label.look.family) {
        case Family::Button: body = hsv(hue, 150 + a, 150 + b); break;
        case Family::Icon: body = hsv(hue, 130 + a, 180 + b); break;
        case Family::Bar: body = hsv(hue, 120 + a, 130 + b); break;
        case Family::Frame: body = hsv(hue, 60 + a, 100 + b); break;
        case Family::Ring: body = hsv(hue, 120 + a, 200 + b); break;
        case Family::Background: body = hsv(hue, 70 + a, 90 + b); break;
        case Family::Portrait: body = hsv(hue, 50 + a, 130 + b); break;
        case Family::Plain:
        case Family::Unknown: body = fillColour(key); break;
    }
    if (!label.look.covered()) return body;
    // Texts over the picture must read on it: darken under light texts, lighten under dark ones.
    auto worst = [&](Rgb fill) {
        // Starts at the highest ratio contrast() can give, so each pair of tone and text can only
        // lower it; the result is the least readable pair.
        double least = 21.0;
        for (const Rgb tone : tonesOf(label.look.family, fill))
            for (const TextCover& t : label.look.texts) least = std::min(least, contrast(tone, fromHex(t.colour)));
        return least;
    };
    Rgb best = body;
    double bestScore = worst(body);
    // Each step moves 9 percent further from the original body, not from the best so far: step 1
    // tries 91 percent of it and 9 percent towards white, step 10 tries 10 and 90. Stopping at the
    // first step that reads well keeps the colour near its hue and shade. If no step gets there,
    // the best candidate found is used.
    for (int step = 1; step <= 10 && bestScore < kReadable; ++step) {
        for (Rgb candidate : {scaled(body, 100 - step * 9), lighter(body, step * 9)}) {
            const double score = worst(candidate);
            if (score > bestScore) best = candidate, bestScore = score;
        }
    }
    return best;
}

void PlaceholderPainter::blitText(SDL_Surface& sheet, TTF_Font& font, const std::string& line, int x, int y, Rgb ink,
                                  const SDL_Rect& clip) {
    SurfacePtr text(TTF_RenderUTF8_Blended(&font, line.c_str(), SDL_Colour{ink.r, ink.g, ink.b, 255}));
    // A line that cannot be rendered is left out and the caller is not told.
    if (!text) return;
    SDL_Rect dst{x, y, text->w, text->h};
    SDL_SetSurfaceBlendMode(text.get(), SDL_BLENDMODE_BLEND);
    // Holds halos and outlines inside this box, so they cannot spill into its neighbour on the
    // sheet. The clip is lifted again afterwards because it belongs to the sheet and would cut
    // later blits.
    SDL_SetClipRect(&sheet, &clip);
    SDL_BlitSurface(text.get(), nullptr, &sheet, &dst);
    SDL_SetClipRect(&sheet, nullptr);
}

SDL_Rect PlaceholderPainter::wordsAreaBeside(const SDL_Rect& area, const TextCover& clear, const std::string& words) {
    // The side of the kept-clear box where the words come out largest.
    const int x0 = static_cast<int>(std::floor(clear.x * area.w)), y0 = static_cast<int>(std::floor(clear.y * area.h));
    const int x1 = static_cast<int>(std::ceil((clear.x + clear.w) * area.w));
    const int y1 = static_cast<int>(std::ceil((clear.y + clear.h) * area.h));
    const SDL_Rect sides[] = {
        {area.x, area.y + y1, area.w, area.h - y1},  // below
        {area.x, area.y, area.w, y0},                // above
        {area.x + x1, area.y, area.w - x1, area.h},  // right
        {area.x, area.y, x0, area.h},                // left
    };
    // The whole area is the answer when the words fit on no side.
    SDL_Rect best = area;
    int bestSize = -1;
    for (const SDL_Rect& side : sides) {
        if (side.w <= 0 || side.h <= 0) continue;
        int size = 0;
        if (!measureWords(side, words, size)) continue;
        // Strictly larger, so on a tie the earlier side wins, with below before above, right and
        // left.
        if (size > bestSize) best = side, bestSize = size;
    }
    return best;
}

bool PlaceholderPainter::measureWords(const SDL_Rect& area, const std::string& words, int& pointSize) {
    SDL_Surface* none = nullptr;
    // Runs the same fitting as drawWords() with no sheet to draw on, so the measured size is the
    // one that will be drawn. `pointSize` is written only when the words fit.
    std::optional<SDL_Rect> drawn = layWords(none, area, words, Rgb{}, false, &pointSize);
    return drawn.has_value();
}

std::optional<SDL_Rect> PlaceholderPainter::drawWords(SDL_Surface& sheet, const SDL_Rect& area,
                                                      const std::string& words, Rgb fill, bool pressed) {
    SDL_Surface* target = &sheet;
    return layWords(target, area, words, fill, pressed, nullptr);
}

std::optional<SDL_Rect> PlaceholderPainter::layWords(SDL_Surface* sheet, const SDL_Rect& area,
                                                     const std::string& words, Rgb fill, bool pressed,
                                                     int* pointSize) {
    std::vector<std::string> lines;
    // Splits at newlines and yields at least one line; a newline at the end adds an empty last
    // line, which counts towards the height.
    for (std::size_t start = 0;;) {
        const std::size_t end = words.find('\n', start);
        lines.push_back(words.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    const Rgb white{255, 255, 255}, black{24, 24, 24};
    const Rgb ink = contrast(fill, white) >= contrast(fill, black) ? white : black;
    const Rgb halo = ink == white ? Rgb{16, 16, 16} : Rgb{250, 250, 250};
    // A tiny picture (a 16 x 22 digit) has no room for the usual margin: rather than draw
    // nothing, the words may then come up to a pixel from the edge.
    const int margins[] = {std::max(kWordsMargin, std::min(area.w, area.h) / 10), 1};
    for (const int margin : margins) {
      // The first size that fits ends the search, so the order of kPointSizes is the order of
      // preference. All sizes are tried with the usual margin before the narrow one gets a turn.
      for (std::size_t i = 0; i < kPointSizes.size(); ++i) {
        const int roomW = area.w - 2 * margin, roomH = area.h - 2 * margin;
        TTF_Font* font = fontAt(i);
        if (font == nullptr) continue;
        const int skip = TTF_FontLineSkip(font);
        const int count = static_cast<int>(lines.size());
        // Large, but leaving a fifth of the height free, so the words sit inside the shape.
        if (kPointSizes[i] * count * 5 > roomH * 4 || skip * count > area.h) continue;
        int widest = 0;
        bool ok = true;
        for (const std::string& line : lines) {
            int w = 0, h = 0;
            if (TTF_SizeUTF8(font, line.c_str(), &w, &h) != 0) ok = false;
            widest = std::max(widest, w);
        }
        if (!ok || widest > roomW) continue;
        const int total = skip * static_cast<int>(lines.size());
        // Words on a pressed button move down a pixel along with its face. The rectangle reported
        // below includes that shift but not the halo.
        int y = area.y + (area.h - total) / 2 + (pressed ? 1 : 0);
        const SDL_Rect drawn{area.x + (area.w - widest) / 2, y, widest, total};
        if (pointSize) *pointSize = kPointSizes[i];
        if (sheet == nullptr) return drawn;
        // A one-pixel halo in the opposite ink keeps the words clear of the bevel and stripes.
        const bool haloed = kPointSizes[i] >= 14;
        for (const std::string& line : lines) {
            int w = 0, h = 0;
            TTF_SizeUTF8(font, line.c_str(), &w, &h);
            const int x = area.x + (area.w - w) / 2;
            // The halo copies go first, since the ink has to end up on top of them.
            if (haloed)
                for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}})
                    blitText(*sheet, *font, line, x + dx, y + dy, halo, area);
            blitText(*sheet, *font, line, x, y, ink, area);
            y += skip;
        }
        return drawn;
      }
    }
    return std::nullopt;
}

std::optional<SDL_Rect> PlaceholderPainter::drawCornerName(SDL_Surface& sheet, const SDL_Rect& box,
                                                           const BoxLabel& label, Rgb fill,
                                                           const std::optional<SDL_Rect>& wordsRect) {
    const Family family = label.look.family;
    // Words say what the picture is; bars and frames are known by their place, and a head by its
    // figure (a name on it would read as the player's, on every row that shows one).
    if (wordsRect || family == Family::Bar || family == Family::Frame || family == Family::Ring ||
        family == Family::Portrait)
        return std::nullopt;
    if (std::min(box.w, box.h) < kCornerNameMinSide) return std::nullopt;
    std::string name = label.name;
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0) name.resize(name.size() - 4);
    // These are positions in kPointSizes, so reordering or extending that table changes the size
    // used here.
    const std::size_t sizeIndex = box.w >= 300 && box.h >= 300 ? 11 : 12;  // 12 or 11 points
    TTF_Font* font = fontAt(sizeIndex);
    if (font == nullptr) return std::nullopt;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, name.c_str(), &w, &h) != 0) return std::nullopt;
    const int room = box.w - 2 * kCornerInset;
    if (w > room) return std::nullopt;
    // Nothing the layout writes over the picture may sit on the name.
    std::vector<SDL_Rect> taken;
    // Both the texts laid on the picture and whatever is placed above it would hide the name, so
    // both count as taken.
    std::vector<TextCover> over = label.look.texts;
    over.insert(over.end(), label.look.above.begin(), label.look.above.end());
    for (const TextCover& t : over) {
        // Rounded outwards and relative to the box, like the candidate positions below.
        const int x0 = static_cast<int>(std::floor(t.x * box.w)), y0 = static_cast<int>(std::floor(t.y * box.h));
        const int x1 = static_cast<int>(std::ceil((t.x + t.w) * box.w)), y1 = static_cast<int>(std::ceil((t.y + t.h) * box.h));
        taken.push_back(SDL_Rect{x0, y0, x1 - x0, y1 - y0});
    }
    if (wordsRect) taken.push_back(SDL_Rect{wordsRect->x - box.x, wordsRect->y - box.y, wordsRect->w, wordsRect->h});
    const int left = kCornerInset, right = box.w - kCornerInset - w;
    const int top = kCornerInset, bottom = box.h - kCornerInset - h;
    // Tried in this order: bottom left, bottom right, top left, top right. If something covers
    // each of them, the name is left out.
    for (auto [x, y] : {std::pair{left, bottom}, {right, bottom}, {left, top}, {right, top}}) {
        const SDL_Rect at{x, y, w, h};
        if (std::any_of(taken.begin(), taken.end(), [&](const SDL_Rect& t) { return overlaps(at, t); })) continue;
        // Muted: half-way between the fill and the ink that would read on it.
        const Rgb ink = contrast(fill, Rgb{255, 255, 255}) >= contrast(fill, Rgb{0, 0, 0}) ? Rgb{255, 255, 255}
                                                                                            : Rgb{0, 0, 0};
        blitText(sheet, *font, name, box.x + x, box.y + y, mix(fill, ink, 55), box);
        // Relative to the box, unlike the rectangle layWords() returns, so drawBox() stores it as
        // it is.
        return at;
    }
    return std::nullopt;
}

bool PlaceholderPainter::isGlyph(const BoxLabel& label) {
    const Look& look = label.look;
    // size() counts bytes, so a character that takes several bytes in UTF-8 does not qualify.
    return (look.family == Family::Plain || look.family == Family::Unknown) && look.words.size() == 1 &&
           std::string_view("0123456789,-+.:/%").find(look.words[0]) != std::string_view::npos;
}

std::optional<SDL_Rect> PlaceholderPainter::drawGlyph(SDL_Surface& sheet, const SDL_Rect& box, const std::string& glyph,
                                                      Rgb colour) {
    // A digit of a number style is a coloured character with a dark outline on nothing, as large
    // as its picture holds: its ink is fitted, not its line box, so a 16 x 22 digit reads.
    const int outline = std::min(box.w, box.h) >= 18 ? 1 : 0;
    const Rgb ink = lighter(colour, 25), edge = scaled(colour, 25);
    for (std::size_t i = 0; i < kPointSizes.size(); ++i) {
        TTF_Font* font = fontAt(i);
        if (font == nullptr) continue;
        SurfacePtr text(TTF_RenderUTF8_Blended(font, glyph.c_str(), SDL_Colour{ink.r, ink.g, ink.b, 255}));
        if (!text) continue;
        SDL_LockSurface(text.get());
        // Starts as an inside-out box that each inked pixel widens; x1 still at -1 afterwards
        // means the glyph left no ink at this size.
        int x0 = text->w, y0 = text->h, x1 = -1, y1 = -1;
        for (int y = 0; y < text->h; ++y) {
            const auto* row = static_cast<const std::uint32_t*>(text->pixels) + y * (text->pitch / 4);
            for (int x = 0; x < text->w; ++x) {
                Uint8 r, g, b, a;
                SDL_GetRGBA(row[x], text->format, &r, &g, &b, &a);
                // Faint antialiasing at the rim does not count as ink, or it would make the glyph
                // seem larger than it looks.
                if (a < 64) continue;
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
        }
        SDL_UnlockSurface(text.get());
        if (x1 < 0) continue;
        const int inkW = x1 - x0 + 1, inkH = y1 - y0 + 1;
        if (inkW + 2 * outline > box.w || inkH + 2 * outline > box.h) continue;
        // Subtracting x0 and y0 puts the ink, not the rendered surface, in the middle. In a 16 x
        // 22 box at the origin, ink of 10 x 14 that starts at (1, 5) gives (2, -1); the row above
        // the box holds no ink to lose.
        const int x = box.x + (box.w - inkW) / 2 - x0, y = box.y + (box.h - inkH) / 2 - y0;
        if (outline > 0)
            for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {1, 1}, {-1, 1}, {1, -1}})
                blitText(sheet, *font, glyph, x + dx, y + dy, edge, box);
        blitText(sheet, *font, glyph, x, y, ink, box);
        return SDL_Rect{box.x + (box.w - inkW) / 2, box.y + (box.h - inkH) / 2, inkW, inkH};
    }
    return std::nullopt;
}

BoxReport PlaceholderPainter::drawBox(SDL_Surface& sheet, const PackedRect& at, const BoxLabel& label) {
    BoxReport report;
    const Rgb body = fillFor(label);
    report.fill = body;
    const SDL_Rect box{at.x, at.y, at.w, at.h};
    if (isGlyph(label) && hasFont()) {
        // One colour per number style: the name without its four-digit character number.
        std::string style = label.name;
        if (style.size() > 4 && style.compare(style.size() - 4, 4, ".png") == 0) style.resize(style.size() - 4);
        // "gold0048.png" loses its extension and then "0048", leaving "gold", so all characters of
        // one style hash to one colour. A name of four characters or fewer is kept whole.
        if (style.size() > 4) style.resize(style.size() - 4);
        report.fill = hsv(static_cast<int>(hashName(style) % 360u), 170, 235);
        report.wordsRect = drawGlyph(sheet, box, label.look.words, report.fill);
        if (report.wordsRect) {
            report.words = label.look.words;
            report.wordsRect->x -= box.x;
            report.wordsRect->y -= box.y;
            return report;
        }
        // No size fitted, so the glyph is drawn like any other plain box and the report gets the
        // fill of that box back.
        report.fill = body;
    }
    SDL_Rect wordsArea = box;
    switch (label.look.family) {
        case Family::Button: drawButton(sheet, box, body, label.look.pressed); break;
        case Family::Icon: drawIcon(sheet, box, body); break;
        case Family::Bar: drawBar(sheet, box, body); break;
        case Family::Frame:
            // A frame of a clip is drawn over something (a ring, a glow): its middle stays clear.
            if (label.frameIndex >= 0) drawRing(sheet, box, body);
            else drawFrame(sheet, box, body, label.look.slicePiece);
            break;
        case Family::Ring: drawRing(sheet, box, body); break;
        case Family::Background: drawBackground(sheet, box, body); break;
        case Family::Portrait: drawPortrait(sheet, box, body); break;
        case Family::Plain:
        case Family::Unknown: {
            const int smaller = std::min(at.w, at.h);
            const int border = smaller >= 16 ? 2 : (smaller >= 4 ? 1 : 0);
            // The whole box is painted in the border colour and the inner part over it; boxes
            // under 4 pixels have no border.
            fill(sheet, box, border > 0 ? scaled(body, 45) : body);
            SDL_Rect inner = inset(box, border);
            fill(sheet, inner, body);
            if (label.frameIndex >= 0 && label.frameCount > 0) {
                const int barHeight = std::max(2, inner.h / 8);
                // Shows how far into the clip this frame is: index 1 of 8 in a width of 80 fills
                // 20 pixels, and the last frame fills the full width. The words then get only the
                // space above the strip.
                const int barWidth = inner.w * (label.frameIndex + 1) / label.frameCount;
                fill(sheet, SDL_Rect{inner.x, inner.y + inner.h - barHeight, barWidth, barHeight}, scaled(body, 45));
                inner.h -= barHeight;
            }
            wordsArea = inner;
            break;
        }
    }
    if (!hasFont()) return report;
    // A picture the layout writes its own texts over gets no words of its own, as the two would
    // collide.
    if (!label.look.words.empty() && !label.look.covered()) {
        if (label.look.clear) wordsArea = wordsAreaBeside(wordsArea, *label.look.clear, label.look.words);
        report.wordsRect = drawWords(sheet, wordsArea, label.look.words, body, label.look.pressed);
        if (report.wordsRect) {
            report.words = label.look.words;
            report.wordsRect->x -= box.x;
            report.wordsRect->y -= box.y;
        }
    }
    std::optional<SDL_Rect> inBox;
    // drawCornerName() takes the words in sheet coordinates, so the box offset removed for the
    // report is added back.
    if (report.wordsRect) inBox = SDL_Rect{report.wordsRect->x + box.x, report.wordsRect->y + box.y, report.wordsRect->w, report.wordsRect->h};
    report.cornerName = drawCornerName(sheet, box, label, body, inBox);
    return report;
}

}  // namespace artgen
