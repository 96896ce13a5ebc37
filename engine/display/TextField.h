#pragma once
// A text box: TrueType or bitmap font, size, colour, bold, alignment, wrapping, auto size and the
// measured text bounds. Chinese text wraps between any two characters, other text at spaces.
// With html set, the text is read as a small HTML subset: <font color face size>, <b>, <u>, <br>,
// <p>, <a href> and the common entities.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/DisplayObject.h"
#include "engine/display/Painter.h"

namespace engine {

class TextureData;
class Texture;

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };
enum class AutoSize { None, Horizontal, Vertical, Both };

struct TextFormat {
  std::string font;
  int size = 12;
  std::uint32_t color = 0x000000;
  bool bold = false;
  bool underline = false;
};

struct TextRun {
  std::string text;
  TextFormat format;
  std::string link;
};

class TextField : public DisplayObject {
 public:
  TextField(float width, float height, std::string text = "", std::string fontName = "", int fontSize = 12,
            std::uint32_t color = 0x000000, bool bold = false);
  static std::shared_ptr<TextField> create(float w, float h, std::string text = "", std::string font = "",
                                           int size = 12, std::uint32_t color = 0) {
    return std::make_shared<TextField>(w, h, std::move(text), std::move(font), size, color);
  }
  ~TextField() override;

  const std::string& text() const { return text_; }
  void setText(const std::string& t);
  const std::string& fontName() const { return format_.font; }
  void setFontName(const std::string& f);
  int fontSize() const { return format_.size; }
  void setFontSize(int s);
  std::uint32_t color() const { return format_.color; }
  void setColor(std::uint32_t c);
  bool bold() const { return format_.bold; }
  void setBold(bool b);
  bool underline() const { return format_.underline; }
  void setUnderline(bool u);
  HAlign hAlign() const { return hAlign_; }
  void setHAlign(HAlign a);
  VAlign vAlign() const { return vAlign_; }
  void setVAlign(VAlign a);
  AutoSize autoSize() const { return autoSize_; }
  void setAutoSize(AutoSize a);
  bool wordWrap() const { return wordWrap_; }
  void setWordWrap(bool w);
  float leading() const { return leading_; }
  void setLeading(float l);
  bool html() const { return html_; }
  void setHtml(bool h);
  // Font, size, colour, bold and underline together.
  const TextFormat& format() const { return format_; }
  void setFormat(const TextFormat& f);

  // The box; auto size changes it to fit the text.
  float boxWidth() const;
  float boxHeight() const;
  void setWidth(float w) override;
  void setHeight(float h) override;
  // Where the text is drawn, in own space.
  Rectangle textBounds() const;
  int numLines() const;
  // The link target under a point of own space, empty when there is none.
  std::string linkAt(Point local) const;
  // The runs the text was read into (one for plain text).
  const std::vector<TextRun>& runs() const;
  // The text of each laid-out line, as broken.
  std::vector<std::string> lineTexts() const;

  Rectangle getBounds(const DisplayObject* targetSpace) const override;
  DisplayObject* hitTest(Point local) override;
  void render(Painter& painter, const Matrix& toStage, float alpha) override;
  bool retainable() const override { return true; }

  // Reads an HTML subset into runs; the base format gives what no tag sets.
  static std::vector<TextRun> parseHtml(const std::string& html, const TextFormat& base);

 private:
  struct Segment {
    std::string text;
    std::size_t run = 0;
    float x = 0, width = 0;
  };
  struct Line {
    std::vector<Segment> segments;
    float width = 0, height = 0, y = 0, x = 0;
  };
  struct Glyph {
    std::shared_ptr<Texture> texture;
    float x, y, w, h;
    std::uint32_t color;
  };
  void invalidate() {
    dirty_ = true;
    markChanged();
  }
  void layout() const;
  void buildPicture() const;

  float width_, height_;
  std::string text_;
  TextFormat format_;
  HAlign hAlign_ = HAlign::Center;
  VAlign vAlign_ = VAlign::Center;
  AutoSize autoSize_ = AutoSize::None;
  bool wordWrap_ = true;
  bool html_ = false;
  float leading_ = 0;

  mutable bool dirty_ = true;
  mutable std::vector<TextRun> runs_;
  mutable std::vector<Line> lines_;
  // The segment lists of the last layout's lines, emptied, for the next layout.
  mutable std::vector<std::vector<Segment>> spareSegments_;
  mutable Rectangle textBounds_;
  mutable float boxW_ = 0, boxH_ = 0;
  struct Band {
    std::shared_ptr<Texture> picture;
    float y;
  };
  mutable std::vector<Band> bands_;
  mutable std::vector<Glyph> glyphs_;
  mutable bool bitmap_ = false;
};

using TextFieldPtr = std::shared_ptr<TextField>;

}  // namespace engine
