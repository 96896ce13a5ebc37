// Layout of long texts: the breaks follow the plain rule (a unit goes to the next line when the
// line measured whole plus the unit passes the width), and the work grows with the length.

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "engine/display/FontRegistry.h"
#include "engine/display/TextField.h"
#include "engine/testing/TestDriver.h"

using namespace engine;

namespace {

// The font may differ from machine to machine. The wrapping tests still hold, because they measure
// the expected widths with the font they get from the same registry and not with fixed numbers.
std::string fontPath() {
  if (const char* app = std::getenv("DORVANE_APP_DIR")) {
    auto p = std::filesystem::path(app) / "fonts/default.ttc";
    if (std::filesystem::exists(p)) return p.string();
  }
  return "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
}

// Writes one to three bytes, so cp must be below 0x10000. For example 0x4e00 becomes E4 B8 80.
void appendUtf8(std::string& out, int cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3f));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (cp & 0x3f));
  }
}

// About n characters of Chinese with Latin words, spaces, punctuation and a few line ends.
std::string mixedText(int n, bool newlines) {
  // The fixed seed and plain remainders give the same text on every run and platform; the
  // standard's distributions may differ between libraries.
  std::mt19937 rng(20240611u);
  const char* words[] = {"the", "Dorvane", "card", "x", "AVATAR", "WAVE", "ff", "Lv.12", "100%", "(ok)"};
  const int punct[] = {0xff0c, 0x3002, 0xff01, 0x3001, ',', '.'};
  std::string s;
  for (int count = 0; count < n;) {
    const unsigned k = rng() % 12;
    if (k < 6) {
      appendUtf8(s, 0x4e00 + static_cast<int>(rng() % 3000));
      ++count;
    } else if (k < 8) {
      std::string w = words[rng() % 10];
      s += w;
      // The words are ASCII, so bytes equal characters. The last word can carry the count past n,
      // by at most 6 with a word of 7 letters.
      count += static_cast<int>(w.size());
    } else if (k < 10) {
      s += ' ';
      ++count;
    } else if (k < 11) {
      appendUtf8(s, punct[rng() % 6]);
      ++count;
    } else {
      // Without newlines the second rng() is not called, so the two kinds of text differ from the
      // first such draw on, not just in their line ends.
      s += newlines && rng() % 6 == 0 ? '\n' : ' ';
      ++count;
    }
  }
  return s;
}

// Moves i past the character it reads. There is no validation: i must stand on the first byte of a
// complete UTF-8 sequence.
int codepointAt(const std::string& s, std::size_t& i) {
  const unsigned char c = static_cast<unsigned char>(s[i]);
  const int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
  int cp = n == 1 ? c : n == 2 ? (c & 0x1f) : n == 3 ? (c & 0x0f) : (c & 0x07);
  for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3f);
  i += n;
  return cp;
}

// The rule, applied the slow and obvious way: every width measured whole by the text library.
std::vector<std::string> referenceLines(const std::string& text, TTF_Font* font, float maxW) {
  auto width = [&](const std::string& s) {
    int w = 0, h = 0;
    if (s.empty() || TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0.0f;
    return static_cast<float>(w);
  };
  std::vector<std::string> lines;
  std::string line;
  bool open = false;
  // Unforced, this does nothing when no line is begun. Forced, it also stores an empty line, so
  // "a\n\nb" gives "a", "" and "b".
  auto finish = [&](bool force) {
    if (!open && !force) return;
    lines.push_back(line);
    line.clear();
    open = false;
  };
  auto add = [&](const std::string& unit) {
    const bool space = unit == " ";
    // Line and unit are measured apart and summed, so kerning across the joint is not counted.
    // With maxW 100, a line of 90 takes a unit of 10 but not one of 11. A space never breaks the
    // line and may hang past the width.
    if (open && !space && width(line) + width(unit) > maxW) finish(false);
    // Spaces are dropped at the start of every line but the first, where leading spaces of the
    // text stay.
    if (space && !open && !lines.empty()) return;
    line += unit;
    open = true;
  };
  std::string word;
  auto flushWord = [&] {
    if (word.empty()) return;
    // A word too wide for a line of its own is split into characters, which first fill what is
    // left of the current line.
    if (width(word) > maxW) {
      for (std::size_t i = 0; i < word.size();) {
        const std::size_t start = i;
        codepointAt(word, i);
        add(word.substr(start, i - start));
      }
    } else {
      add(word);
    }
    word.clear();
  };
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t start = i;
    const int cp = codepointAt(text, i);
    if (cp == '\n') {
      // The pending word belongs before the line end, so it must be placed before the line is
      // closed.
      flushWord();
      finish(true);
    } else if (cp == ' ') {
      flushWord();
      add(" ");
    } else if (cp >= 0x2E80) {
      // Each character from here up is a unit of its own, full-width punctuation included. ASCII
      // commas and full stops stay part of the word they touch.
      flushWord();
      add(text.substr(start, i - start));
    } else {
      word += text.substr(start, i - start);
    }
  }
  flushWord();
  // Unforced, so a text that ends in a line end gets no extra empty line.
  finish(false);
  return lines;
}

class TextLayout : public ::testing::Test {
 protected:
  void SetUp() override { FontRegistry::getInstance().setDefaultFont(fontPath()); }
  TestDriver driver;
};

}  // namespace

TEST_F(TextLayout, LongMixedTextsBreakWhereTheWholeLineMeasureSaysAtEveryWidthAndSize) {
  const std::string text = mixedText(1600, true);
  struct Case {
    float width;
    int size;
  };
  // The narrowest case also reaches the splitting of words too wide for a line.
  for (const Case c : {Case{300, 20}, Case{137, 12}, Case{520, 30}, Case{41, 20}}) {
    SCOPED_TRACE("width " + std::to_string(c.width) + " size " + std::to_string(c.size));
    TTF_Font* font = FontRegistry::getInstance().font("", c.size, false);
    ASSERT_TRUE(font);
    auto field = TextField::create(c.width, 50, text, "", c.size);
    EXPECT_EQ(field->lineTexts(), referenceLines(text, font, c.width));
  }
}

TEST_F(TextLayout, AnUnwrappedLongLineIsOneLineMeasuredWhole) {
  const std::string text = mixedText(1600, false);
  TTF_Font* font = FontRegistry::getInstance().font("", 20, false);
  ASSERT_TRUE(font);
  auto field = TextField::create(300, 50, text, "", 20);
  field->setWordWrap(false);
  int w = 0, h = 0;
  ASSERT_EQ(TTF_SizeUTF8(font, text.c_str(), &w, &h), 0);
  EXPECT_EQ(field->numLines(), 1);
  EXPECT_FLOAT_EQ(field->textBounds().width, static_cast<float>(w));
}

TEST_F(TextLayout, GlyphMeasuresGrowLinearlyWithTheLength) {
  FontRegistry& fonts = FontRegistry::getInstance();
  for (bool wrap : {false, true}) {
    SCOPED_TRACE(wrap ? "wrapped" : "one line");
    std::vector<long long> measured;
    for (int n : {800, 1600}) {
      fonts.closeAll();  // no widths cached from an earlier layout
      const long long before = fonts.measuredGlyphs();
      auto field = TextField::create(300, 50, mixedText(n, false), "", 20);
      field->setWordWrap(wrap);
      // The result is not needed; asking for it makes sure the layout is done before the counter
      // is read.
      field->numLines();
      measured.push_back(fonts.measuredGlyphs() - before);
      EXPECT_LE(measured.back(), 6LL * n);
    }
    // Twice the text should cost about twice the measures. Quadratic work would cost four times as
    // many, well past the 2.5 allowed.
    EXPECT_LT(measured[1], measured[0] * 5 / 2);
  }
}

namespace {
std::string shotOf(TestDriver& driver, const TextFieldPtr& field) {
  const auto path =
      (std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "_dorvane_relayout.png")).string();
  driver.stage()->addChild(field);
  driver.runFrames(1);
  const bool ok = driver.screenshot(path);
  // Taken off before any return, so the next picture shows only its own field.
  field->removeFromParent();
  if (!ok) return {};
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove(path);
  return bytes;
}
}  // namespace

// A field laid out again reuses the room of its last layout (its lines, its run): each text it
// is given lays out and draws exactly as in a field made for that text.
TEST_F(TextLayout, AFieldGivenOneTextAfterAnotherLaysOutAndDrawsAsAFreshOne) {
  struct Step {
    std::string text;
    bool html = false;
  };
  // Shorter texts follow longer ones, and plain text follows coloured and bold, so that anything
  // left from the last layout would show.
  const std::vector<Step> steps = {
      {"HP:150"}, {"HP:15"}, {"HP:0"}, {"HP:1,234"}, {""}, {"HP:9"},
      {"\u5218\u5907 \u5173\u7fbd\u5f20\u98de\u8d75\u4e91 \u9a6c\u8d85\u9ec4\u5fe0\u9b4f\u5ef6 HP:120 of 300\nsecond line"},
      {"one"},
      {"<font color='#FF0000'>HP:</font><b>77</b> left", true},
      {"HP:76"}};
  auto reused = TextField::create(120, 80, "", "", 20, 0xffffff);
  reused->setPosition(10, 10);
  for (const Step& step : steps) {
    SCOPED_TRACE("\"" + step.text + "\"");
    reused->setHtml(step.html);
    reused->setText(step.text);
    auto fresh = TextField::create(120, 80, step.text, "", 20, 0xffffff);
    fresh->setHtml(step.html);
    fresh->setPosition(10, 10);
    EXPECT_EQ(reused->lineTexts(), fresh->lineTexts());
    EXPECT_EQ(reused->numLines(), fresh->numLines());
    const Rectangle a = reused->textBounds(), b = fresh->textBounds();
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.y, b.y);
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.height, b.height);
    // Must stop here on a mismatch, since the loop indexes both lists by the fresh field's count.
    ASSERT_EQ(reused->runs().size(), fresh->runs().size());
    for (std::size_t r = 0; r < fresh->runs().size(); ++r) {
      EXPECT_EQ(reused->runs()[r].text, fresh->runs()[r].text);
      EXPECT_EQ(reused->runs()[r].format.color, fresh->runs()[r].format.color);
      EXPECT_EQ(reused->runs()[r].format.bold, fresh->runs()[r].format.bold);
      EXPECT_EQ(reused->runs()[r].link, fresh->runs()[r].link);
    }
    const std::string shown = shotOf(driver, reused), expected = shotOf(driver, fresh);
    // Two failed screenshots would both be empty and compare equal.
    ASSERT_FALSE(expected.empty());
    // Compared as a plain bool so that a failure does not print the bytes of both images.
    EXPECT_TRUE(shown == expected) << "the picture differs from a fresh field's";
  }
}
