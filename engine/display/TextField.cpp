/*
 * Turns a string into drawable lines in stages that run on demand: the text is read into formatted
 * runs, the runs are broken into lines of segments, and the segments become bitmap glyph quads or
 * TrueType pictures. Changing a property marks the layout dirty; measuring, hit testing and
 * rendering go through layout(), which returns at once when nothing changed. layout() also empties
 * the glyphs and pictures, and buildPicture() takes finding some as proof that they are current.
 * Segments name their run by index, so the runs and lines of one layout belong together.
 */
#include "engine/display/TextField.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/display/BitmapFont.h"
#include "engine/display/FontRegistry.h"
#include "engine/display/Texture.h"
#include "engine/display/TextureData.h"

namespace engine {

namespace {

// Upper limit, in pixels, for each side of a picture's surface.
constexpr int kMaxPicture = 4096;
// Sum of line heights a band may reach. A single line taller than this still gets a band of its
// own.
constexpr float kBandHeight = 1024;

// Decodes one UTF-8 code point at s[i], advancing i; bad bytes give U+FFFD.
int nextCodepoint(const std::string& s, std::size_t& i) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  // The lead byte gives the length: 0xE4 >> 4 is 14, so three bytes. A continuation byte (0x80 to
  // 0xBF) matches no case and gives 0.
  int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
  // Also catches a sequence cut off by the end of the string. Stepping one byte keeps the callers'
  // loops moving and lets decoding resume at the next byte.
  if (n == 0 || i + n > s.size()) {
    ++i;
    return 0xFFFD;
  }
  int cp = n == 1 ? c : n == 2 ? (c & 0x1f) : n == 3 ? (c & 0x0f) : (c & 0x07);
  // Each further byte adds six bits: E4 B8 AD goes 0x4, 0x138, 0x4E2D.
  for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3f);
  i += n;
  return cp;
}

// The reverse of nextCodepoint: 0xE9 becomes C3 A9. The range is not checked here; decodeEntity
// keeps values below 0x110000 and replaces surrogates before calling.
void appendUtf8(std::string& out, int cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3f));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (cp & 0x3f));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3f));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (cp & 0x3f));
  }
}

// Scripts written without spaces may break between any two characters.
bool breaksAnywhere(int cp) { return cp >= 0x2E80; }

// Reads hex digits with an optional '#' or 0x prefix. Short forms are not widened: "#f80" gives
// 0x000f80. Text that does not parse gives def, which parseHtml sets to the inherited colour.
std::uint32_t parseColor(const std::string& v, std::uint32_t def) {
  std::string s = v;
  if (!s.empty() && s[0] == '#') s = s.substr(1);
  else if (s.size() > 2 && (s.rfind("0x", 0) == 0 || s.rfind("0X", 0) == 0)) s = s.substr(2);
  // Six digits at most, so the result stays within 0xRRGGBB.
  if (s.empty() || s.size() > 6) return def;
  char* end = nullptr;
  unsigned long c = std::strtoul(s.c_str(), &end, 16);
  // A stop before the terminator means a character that is not hex, so the whole value is refused.
  return (end && *end == 0) ? static_cast<std::uint32_t>(c) : def;
}

std::string attr(const std::string& tag, const std::string& name) {
  // tag holds the inside of <...>; attributes may be quoted with ' or ".
  std::size_t i = 0;
  while ((i = tag.find(name, i)) != std::string::npos) {
    // The name must begin a word, so looking up "size" passes over the end of "fontsize=3" and
    // goes on to a later "size=5".
    bool startOk = i == 0 || tag[i - 1] == ' ' || tag[i - 1] == '\t';
    std::size_t j = i + name.size();
    while (j < tag.size() && tag[j] == ' ') ++j;
    if (startOk && j < tag.size() && tag[j] == '=') {
      ++j;
      while (j < tag.size() && tag[j] == ' ') ++j;
      if (j < tag.size() && (tag[j] == '"' || tag[j] == '\'')) {
        char q = tag[j];
        std::size_t e = tag.find(q, j + 1);
        // With no closing quote the value runs to the end of the tag.
        if (e == std::string::npos) e = tag.size();
        return tag.substr(j + 1, e - j - 1);
      }
      std::size_t e = tag.find(' ', j);
      return tag.substr(j, e == std::string::npos ? std::string::npos : e - j);
    }
    i = j;
  }
  return {};
}

// Takes the text between '&' and ';'. Numeric forms may be decimal or hex: "#65" and "#x41" both
// give "A".
std::string decodeEntity(const std::string& e) {
  if (e == "lt") return "<";
  if (e == "gt") return ">";
  if (e == "amp") return "&";
  if (e == "quot") return "\"";
  if (e == "apos") return "'";
  if (e == "nbsp") return " ";
  if (!e.empty() && e[0] == '#') {
    long cp = e.size() > 1 && (e[1] == 'x' || e[1] == 'X') ? std::strtol(e.c_str() + 2, nullptr, 16)
                                                           : std::strtol(e.c_str() + 1, nullptr, 10);
    if (cp > 0 && cp < 0x110000) {
      // A surrogate is no character: its UTF-8 form would be invalid text.
      if (cp >= 0xD800 && cp <= 0xDFFF) cp = 0xFFFD;
      std::string out;
      appendUtf8(out, static_cast<int>(cp));
      return out;
    }
  }
  // Unknown names and numbers out of range come back as written, so the reader sees the source
  // text and nothing is lost.
  return "&" + e + ";";
}

}  // namespace

// Keeps a stack of open tags, each entry holding the full format in force inside it. Text gathers
// in current and is flushed as a run before the stack changes: a<b>b</b>c gives three runs if the
// base is not bold.
std::vector<TextRun> TextField::parseHtml(const std::string& html, const TextFormat& base) {
  std::vector<TextRun> runs;
  struct State {
    TextFormat f;
    std::string link;
    std::string tag;
  };
  std::vector<State> stack{{base, "", ""}};
  std::string current;
  auto flush = [&] {
    if (current.empty()) return;
    // Text whose format and link equal the last run's joins it, so a<span>b</span> stays one run
    // and is later measured and drawn as one piece.
    if (!runs.empty() && runs.back().link == stack.back().link && runs.back().format.color == stack.back().f.color &&
        runs.back().format.size == stack.back().f.size && runs.back().format.bold == stack.back().f.bold &&
        runs.back().format.underline == stack.back().f.underline && runs.back().format.font == stack.back().f.font)
      runs.back().text += current;
    else
      runs.push_back({current, stack.back().f, stack.back().link});
    current.clear();
  };
  std::size_t i = 0;
  while (i < html.size()) {
    char c = html[i];
    if (c == '<') {
      std::size_t e = html.find('>', i);
      if (e == std::string::npos) {  // a lone '<' is text
        current += html.substr(i);
        break;
      }
      std::string tag = html.substr(i + 1, e - i - 1);
      i = e + 1;
      bool closing = !tag.empty() && tag[0] == '/';
      std::string body = closing ? tag.substr(1) : tag;
      std::string name;
      for (char ch : body) {
        if (ch == ' ' || ch == '/' || ch == '\t') break;
        name += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      }
      // A line break changes no format, so it needs no flush and stays in the text being gathered.
      if (name == "br") {
        current += '\n';
        continue;
      }
      // Must come before the stack is touched: flush labels the text with the top entry, which is
      // still the one it was written under.
      flush();
      if (closing) {
        // The newline is flushed later, under the enclosing format. At the very end of a text it
        // closes the last line without adding an empty one.
        if (name == "p") current += '\n';
        // Closes the nearest open tag of this name along with whatever was opened inside it. The
        // loop stops at entry 1, so the base format stays, and a closing tag with no match pops
        // nothing.
        for (std::size_t k = stack.size(); k-- > 1;)
          if (stack[k].tag == name) {
            stack.resize(k);
            break;
          }
        continue;
      }
      // Starts from a copy of the innermost state, so nested tags inherit what they do not set.
      State s = stack.back();
      s.tag = name;
      if (name == "font") {
        std::string v = attr(body, "color");
        if (!v.empty()) s.f.color = parseColor(v, s.f.color);
        v = attr(body, "face");
        if (!v.empty()) s.f.font = v;
        v = attr(body, "size");
        if (!v.empty()) {
          int n = std::atoi(v.c_str());
          // atoi gives 0 for text that is no number; that and sizes outside 1 to 199 leave the
          // inherited size.
          if (n > 0 && n < 200) s.f.size = n;
        }
      } else if (name == "b") {
        s.f.bold = true;
      } else if (name == "u") {
        s.f.underline = true;
      } else if (name == "a") {
        s.link = attr(body, "href");
      } else if (name != "p" && name != "i" && name != "span") {
        continue;  // unknown tags are ignored, their text kept
      }
      // A self-closing tag has no content and no closing tag, so pushing it would leave its format
      // in force for the text after it.
      bool selfClosing = !body.empty() && body.back() == '/';
      if (!selfClosing) stack.push_back(s);
    } else if (c == '&') {
      std::size_t e = html.find(';', i);
      // Allows up to nine characters between '&' and ';'. Beyond that the '&' is plain text, so a
      // far-off semicolon does not swallow a sentence.
      if (e != std::string::npos && e - i <= 10) {
        current += decodeEntity(html.substr(i + 1, e - i - 1));
        i = e + 1;
      } else {
        current += c;
        ++i;
      }
    } else {
      current += c;
      ++i;
    }
  }
  flush();
  return runs;
}

TextField::TextField(float width, float height, std::string text, std::string fontName, int fontSize,
                     std::uint32_t color, bool bold)
    : width_(width), height_(height), text_(std::move(text)) {
  format_.font = std::move(fontName);
  // A size of zero or less falls back to 12, so later divisions and font lookups start from a
  // positive size.
  format_.size = fontSize > 0 ? fontSize : 12;
  format_.color = color;
  format_.bold = bold;
}

TextField::~TextField() = default;

void TextField::setText(const std::string& t) {
  // Setting an equal value does not invalidate, so assigning the same text each frame keeps the
  // finished layout and pictures.
  if (t != text_) text_ = t, invalidate();
}
void TextField::setFontName(const std::string& f) { if (f != format_.font) format_.font = f, invalidate(); }
void TextField::setFontSize(int s) { if (s > 0 && s != format_.size) format_.size = s, invalidate(); }
// Colour leaves the measurements alone but is copied into the runs, glyphs and pictures, so they
// have to be rebuilt.
void TextField::setColor(std::uint32_t c) { if (c != format_.color) format_.color = c, invalidate(); }
void TextField::setBold(bool b) { if (b != format_.bold) format_.bold = b, invalidate(); }
void TextField::setUnderline(bool u) { if (u != format_.underline) format_.underline = u, invalidate(); }
void TextField::setHAlign(HAlign a) { if (a != hAlign_) hAlign_ = a, invalidate(); }
void TextField::setVAlign(VAlign a) { if (a != vAlign_) vAlign_ = a, invalidate(); }
void TextField::setAutoSize(AutoSize a) { if (a != autoSize_) autoSize_ = a, invalidate(); }
void TextField::setWordWrap(bool w) { if (w != wordWrap_) wordWrap_ = w, invalidate(); }
void TextField::setLeading(float l) { if (l != leading_) leading_ = l, invalidate(); }
// Several changed fields still cost one layout, as the setters merely mark it dirty. A size of
// zero or less is ignored and the old one kept.
void TextField::setFormat(const TextFormat& f) {
  setFontName(f.font);
  setFontSize(f.size);
  setColor(f.color);
  setBold(f.bold);
  setUnderline(f.underline);
}
void TextField::setHtml(bool h) { if (h != html_) html_ = h, invalidate(); }
void TextField::setWidth(float w) { if (w != width_) width_ = w, invalidate(); }
void TextField::setHeight(float h) { if (h != height_) height_ = h, invalidate(); }

float TextField::boxWidth() const { layout(); return boxW_; }
float TextField::boxHeight() const { layout(); return boxH_; }
Rectangle TextField::textBounds() const { layout(); return textBounds_; }
int TextField::numLines() const { layout(); return static_cast<int>(lines_.size()); }
// The reference is to the field's own list, which the next layout after a change rewrites.
const std::vector<TextRun>& TextField::runs() const { layout(); return runs_; }
// Tabs show up as single spaces, and line breaks and carriage returns are absent, because layout()
// stores them that way.
std::vector<std::string> TextField::lineTexts() const {
  layout();
  std::vector<std::string> out;
  for (const auto& l : lines_) {
    std::string t;
    for (const auto& s : l.segments) t += s.text;
    out.push_back(std::move(t));
  }
  return out;
}

void TextField::layout() const {
  if (!dirty_) return;
  dirty_ = false;
  bands_.clear();
  glyphs_.clear();
  // A text laid out again (a number that changed) reuses the room of the last layout: its lines'
  // segment lists and its run.
  for (auto& l : lines_) {
    l.segments.clear();
    spareSegments_.push_back(std::move(l.segments));
  }
  lines_.clear();
  if (html_) {
    runs_ = parseHtml(text_, format_);
  } else {
    // Resizing rather than clearing keeps the run's string and its buffer for reuse.
    runs_.resize(1);
    runs_[0].text = text_;
    runs_[0].format = format_;
    runs_[0].link.clear();
  }

  FontRegistry& fonts = FontRegistry::getInstance();
  // The base font's name alone decides between bitmap and TrueType for the whole field. With a
  // bitmap font, a face set by a tag does not switch fonts, though its size still scales the
  // glyphs.
  auto bmp = fonts.bitmapFont(format_.font);
  bitmap_ = bmp != nullptr;
  // Each run's font, looked up once.
  struct RunFont {
    TTF_Font* ttf = nullptr;
    float scale = 1, lineHeight = 0, slack = 0;
  };
  auto fontOf = [&](const TextFormat& f) {
    RunFont rf;
    if (bmp) {
      rf.scale = bmp->size() > 0 ? f.size / bmp->size() : 1.0f;
      rf.lineHeight = bmp->lineHeight() * rf.scale;
    } else {
      rf.ttf = fonts.font(f.font, f.size, f.bold);
      rf.lineHeight = rf.ttf ? static_cast<float>(TTF_FontLineSkip(rf.ttf)) : static_cast<float>(f.size);
    }
    // How far a sum of separately measured pieces may stray from the piece measured whole
    // (kerning and overhang where two pieces meet), per meeting point.
    rf.slack = 1.0f + f.size / 8.0f;
    return rf;
  };
  // A plain text's one run needs no list.
  RunFont single;
  std::vector<RunFont> several;
  const RunFont* runFonts = &single;
  if (runs_.size() == 1) {
    single = fontOf(runs_[0].format);
  } else {
    several.reserve(runs_.size());
    for (const auto& r : runs_) several.push_back(fontOf(r.format));
    runFonts = several.data();
  }
  // Height for lines without segments, such as the blank one between two newlines.
  const float baseLineHeight = fontOf(format_).lineHeight;

  // A text's width as one piece: bitmap advances with kerning, or the TrueType measure. Single
  // characters come from the per-font cache.
  auto measure = [&](const std::string& s, const RunFont& rf) -> float {
    if (s.empty()) return 0;
    if (bmp) {
      float w = 0;
      int prev = -1;
      for (std::size_t i = 0; i < s.size();) {
        int cp = nextCodepoint(s, i);
        if (const BitmapChar* c = bmp->getChar(cp))
          w += (c->xAdvance + (prev >= 0 ? bmp->kerning(prev, cp) : 0)) * rf.scale;
        prev = cp;
      }
      return w;
    }
    std::size_t i = 0;
    const int cp = nextCodepoint(s, i);
    // If the first code point reaches the end, the string is a single character and the cached
    // width will do.
    return i == s.size() ? fonts.charWidth(rf.ttf, cp) : fonts.textWidth(rf.ttf, s);
  };
  auto lastCodepoint = [](const std::string& s) {
    std::size_t b = s.size();
    while (b > 0 && (static_cast<unsigned char>(s[b - 1]) & 0xC0) == 0x80) --b;
    if (b > 0) --b;
    return nextCodepoint(s, b);
  };

  // When the box takes its width from the text there is no edge to wrap at.
  const bool wrap = wordWrap_ && autoSize_ != AutoSize::Horizontal && autoSize_ != AutoSize::Both;
  // A width of zero or less means no practical limit: lines then end at newlines.
  const float maxW = width_ > 0 ? width_ : 1e9f;
  // The line being filled. Its last segment grows unit by unit; rather than measuring it whole
  // after every unit (quadratic in its length), its width is the last whole measure plus the
  // units added since, and it is measured whole again only when the line is close enough to
  // full for the difference to decide a break, and once when it is finished.
  auto freshLine = [&] {
    Line l;
    if (!spareSegments_.empty()) {
      l.segments = std::move(spareSegments_.back());
      spareSegments_.pop_back();
    }
    return l;
  };
  Line line = freshLine();
  // The current line's width is closedWidth + anchored + pending. Exact once measureLast has run;
  // before that, pending is an estimate.
  float closedWidth = 0;         // the line's segments before the last, measured whole
  float anchored = 0;            // the last segment's width when last measured whole
  float pending = 0;             // the widths of the units added to it since
  int pendingUnits = 0;
  // Bitmap text leaves pendingUnits at 0, as its widths add up exactly, so this does nothing for
  // it.
  auto measureLast = [&] {
    if (pendingUnits == 0) return;
    Segment& seg = line.segments.back();
    anchored = measure(seg.text, runFonts[seg.run]);
    pending = 0;
    pendingUnits = 0;
  };
  // Settles the last segment's width. Has to run before another segment is pushed, while back() is
  // still the one that anchored describes.
  auto closeLast = [&] {
    if (line.segments.empty()) return;
    measureLast();
    line.segments.back().width = anchored;
    closedWidth += anchored;
    anchored = 0;
  };
  // A newline passes force so that an empty line counts; wrapping and the end of the text do not.
  auto finishLine = [&](bool force) {
    if (line.segments.empty() && !force) return;
    closeLast();
    float h = 0, x = 0;
    for (auto& seg : line.segments) {
      // The tallest run sets the line's height, and segments are placed end to end from 0.
      h = std::max(h, runFonts[seg.run].lineHeight);
      seg.x = x;
      x += seg.width;
    }
    if (h == 0) h = baseLineHeight;
    line.width = x;
    // Leading is part of the stored height, so buildPicture() takes it off again to find where the
    // glyphs sit.
    line.height = h + leading_;
    lines_.push_back(std::move(line));
    line = freshLine();
    closedWidth = 0;
  };
  // w is the unit's width measured alone. The unit goes on the current line, or on a new one if it
  // would pass maxW.
  auto addUnit = [&](const std::string& unit, std::size_t run, float w) {
    const RunFont& rf = runFonts[run];
    const bool isSpace = unit == " ";
    // A space does not trigger a break; it may hang past the edge, and the next word moves down.
    // An empty line takes its first unit whatever the width, so a box narrower than one character
    // still makes progress.
    if (wrap && !line.segments.empty() && !isSpace) {
      // At size 16 the slack is 3 per unit. With four units pending and maxW 200, the exact
      // measure is taken once the estimate passes 188.
      const float slack = pendingUnits * runFonts[line.segments.back().run].slack;
      if (closedWidth + anchored + pending + w > maxW - slack) {
        measureLast();
        // The break itself rests on the exact width, not the estimate.
        if (closedWidth + anchored + w > maxW) finishLine(false);
      }
    }
    // Leading spaces on the text's first line are kept, since no line has been finished yet.
    if (isSpace && line.segments.empty() && !lines_.empty() && wrap) return;  // no space at a wrapped line's start
    if (!line.segments.empty() && line.segments.back().run == run) {
      Segment& seg = line.segments.back();
      if (bmp) {
        // Bitmap widths add up exactly once the kerning where the two meet is counted.
        std::size_t i = 0;
        const int first = nextCodepoint(unit, i);
        if (bmp->getChar(first)) anchored += bmp->kerning(lastCodepoint(seg.text), first) * rf.scale;
        anchored += w;
      } else {
        pending += w;
        pendingUnits++;
      }
      seg.text += unit;
    } else {
      closeLast();
      // This width is provisional; closeLast replaces it when the segment is done.
      line.segments.push_back({unit, run, 0, w});
      anchored = w;
    }
  };
  for (std::size_t r = 0; r < runs_.size(); ++r) {
    const std::string& t = runs_[r].text;
    const RunFont& rf = runFonts[r];
    // Words do not carry over between runs, so a word whose format changes in the middle may break
    // at that point.
    std::string word;
    auto flushWord = [&] {
      if (word.empty()) return;
      const float w = measure(word, rf);
      // A word wider than the whole line is cut between characters.
      if (wrap && w > maxW) {
        for (std::size_t i = 0; i < word.size();) {
          std::size_t start = i;
          nextCodepoint(word, i);
          std::string unit = word.substr(start, i - start);
          addUnit(unit, r, measure(unit, rf));
        }
      } else {
        addUnit(word, r, w);
      }
      word.clear();
    };
    for (std::size_t i = 0; i < t.size();) {
      std::size_t start = i;
      int cp = nextCodepoint(t, i);
      // Dropping the carriage return makes "\r\n" a single line break.
      if (cp == '\r') continue;
      if (cp == '\n') {
        // The word still being gathered belongs to the line that ends here, so it goes in first.
        flushWord();
        finishLine(true);
        continue;
      }
      if (cp == ' ' || cp == '\t') {
        flushWord();
        addUnit(" ", r, measure(" ", rf));
        continue;
      }
      if (breaksAnywhere(cp)) {
        // Keeps the order in mixed text: Latin letters gathered so far are placed before this
        // character.
        flushWord();
        std::string unit = t.substr(start, i - start);
        addUnit(unit, r, measure(unit, rf));
        continue;
      }
      word.append(t, start, i - start);
    }
    flushWord();
  }
  // Places the unfinished last line. After a trailing newline it is empty and is dropped.
  finishLine(false);
  if (line.segments.capacity() > 0) spareSegments_.push_back(std::move(line.segments));

  float textW = 0, textH = 0;
  for (auto& l : lines_) textW = std::max(textW, l.width), textH += l.height;
  boxW_ = (autoSize_ == AutoSize::Horizontal || autoSize_ == AutoSize::Both) ? textW : width_;
  // Horizontal fits the height as well as the width, just as Both does; Vertical keeps the given
  // width.
  boxH_ = (autoSize_ == AutoSize::Vertical || autoSize_ == AutoSize::Both || autoSize_ == AutoSize::Horizontal)
              ? textH
              : height_;
  // Text taller than its box starts above it: 30 high in a box of 20, y is -5 when centred and -10
  // at the bottom.
  float y = vAlign_ == VAlign::Top ? 0 : vAlign_ == VAlign::Bottom ? boxH_ - textH : (boxH_ - textH) / 2;
  float minX = boxW_;
  for (auto& l : lines_) {
    l.x = hAlign_ == HAlign::Left ? 0 : hAlign_ == HAlign::Right ? boxW_ - l.width : (boxW_ - l.width) / 2;
    l.y = y;
    y += l.height;
    minX = std::min(minX, l.x);
  }
  if (lines_.empty()) minX = 0;
  // Reaches from the leftmost line start over the widest line's width. Its x is also the left edge
  // of the TrueType pictures.
  textBounds_ = {minX, lines_.empty() ? 0 : lines_.front().y, textW, textH};
}

void TextField::buildPicture() const {
  layout();
  if (!bands_.empty() || !glyphs_.empty() || lines_.empty()) return;
  if (bitmap_) {
    auto bmp = FontRegistry::getInstance().bitmapFont(format_.font);
    if (!bmp) return;
    for (auto& l : lines_) {
      for (auto& s : l.segments) {
        const auto& f = runs_[s.run].format;
        float scale = bmp->size() > 0 ? f.size / bmp->size() : 1.0f;
        float x = l.x + s.x;
        // Kerning starts afresh in each segment, matching how segments were measured separately.
        int prev = -1;
        for (std::size_t i = 0; i < s.text.size();) {
          int cp = nextCodepoint(s.text, i);
          const BitmapChar* c = bmp->getChar(cp);
          if (!c) continue;
          if (prev >= 0) x += bmp->kerning(prev, cp) * scale;
          // A character without a texture still advances x.
          if (c->texture)
            glyphs_.push_back({c->texture, x + c->xOffset * scale, l.y + c->yOffset * scale, c->width * scale,
                               c->height * scale, f.color});
          x += c->xAdvance * scale;
          prev = cp;
        }
      }
    }
    return;
  }
  // Long texts are drawn in bands of lines, each its own picture, so no picture grows past what
  // a texture may hold and a scrolling text of any length draws whole.
  const Rectangle tb = textBounds_;
  // At least 1, because a text of nothing but newlines has lines of zero width.
  const int w = std::clamp(static_cast<int>(std::ceil(tb.width)), 1, kMaxPicture);
  std::size_t first = 0;
  while (first < lines_.size()) {
    std::size_t last = first;
    float bandH = lines_[first].height;
    while (last + 1 < lines_.size() && bandH + lines_[last + 1].height <= kBandHeight) bandH += lines_[++last].height;
    const float bandY = lines_[first].y;
    const int h = std::clamp(static_cast<int>(std::ceil(bandH)), 1, kMaxPicture);
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!canvas) return;
    // Starts fully transparent, so whatever lies behind the text shows through between the
    // letters.
    SDL_FillRect(canvas, nullptr, SDL_MapRGBA(canvas->format, 0, 0, 0, 0));
    for (std::size_t i = first; i <= last; ++i) {
      const Line& l = lines_[i];
      for (auto& seg : l.segments) {
        const auto& f = runs_[seg.run].format;
        TTF_Font* font = FontRegistry::getInstance().font(f.font, f.size, f.bold);
        // Without a font the segment keeps the room layout() gave it but draws nothing.
        if (!font || seg.text.empty()) continue;
        SDL_Color col{static_cast<Uint8>((f.color >> 16) & 0xff), static_cast<Uint8>((f.color >> 8) & 0xff),
                      static_cast<Uint8>(f.color & 0xff), 255};
        SDL_Surface* part = TTF_RenderUTF8_Blended(font, seg.text.c_str(), col);
        if (!part) continue;
        // Lines of mixed sizes share a baseline at the bottom of the line.
        SDL_Rect dst{static_cast<int>(l.x - tb.x + seg.x), static_cast<int>(l.y - bandY + l.height - leading_ - part->h),
                     part->w, part->h};
        // Blending keeps pixels already on the canvas where a piece's transparent margin overlaps
        // its neighbour; a plain copy would erase them.
        SDL_SetSurfaceBlendMode(part, SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(part, nullptr, canvas, &dst);
        if (f.underline) {
          // Two pixels below the baseline, a fourteenth of the size thick: 2 at size 28, and never
          // under 1 for small text.
          SDL_Rect u{dst.x, dst.y + TTF_FontAscent(font) + 2, static_cast<int>(seg.width), std::max(1, f.size / 14)};
          SDL_FillRect(canvas, &u, SDL_MapRGBA(canvas->format, col.r, col.g, col.b, 255));
        }
        SDL_FreeSurface(part);
      }
    }
    bands_.push_back({Texture::fromData(TextureData::fromSurface(canvas)), bandY});
    first = last + 1;
  }
}

// Covers the layout box, not the drawn text, so it can be larger or smaller than textBounds().
Rectangle TextField::getBounds(const DisplayObject* target) const {
  layout();
  return getTransformationMatrix(target).transformRect({0, 0, boxW_, boxH_});
}

DisplayObject* TextField::hitTest(Point local) {
  if (!visible() || !touchable()) return nullptr;
  layout();
  // The whole box takes touches, including the parts with no letters.
  return Rectangle{0, 0, boxW_, boxH_}.contains(local.x, local.y) ? this : nullptr;
}

std::string TextField::linkAt(Point p) const {
  layout();
  for (auto& l : lines_) {
    // Both ranges leave out their far edge, so a point where two lines or segments meet belongs to
    // the later one.
    if (p.y < l.y || p.y >= l.y + l.height) continue;
    for (auto& s : l.segments)
      if (p.x >= l.x + s.x && p.x < l.x + s.x + s.width) return runs_[s.run].link;
  }
  return {};
}

void TextField::render(Painter& painter, const Matrix& toStage, float alpha) {
  buildPicture();
  if (bitmap_) {
    for (auto& g : glyphs_) {
      QuadColors c;
      // Bitmap glyphs are tinted through the quad's corner colours. The TrueType pictures below
      // already hold their colours and are drawn untinted.
      for (auto& v : c.c) v = g.color;
      painter.drawQuad(g.texture.get(), toStage, g.x, g.y, g.x + g.w, g.y + g.h, c, alpha);
    }
    return;
  }
  const Rectangle tb = textBounds_;
  QuadColors white;
  for (auto& band : bands_) {
    if (!band.picture) continue;
    const float w = band.picture->width(), h = band.picture->height();
    // The quad has the picture's own size, so it is not stretched, and starts at tb.x because the
    // lines were drawn relative to it.
    painter.drawQuad(band.picture.get(), toStage, tb.x, band.y, tb.x + w, band.y + h, white, alpha);
  }
}

}  // namespace engine
