#pragma once
// Fonts by name: TrueType files opened per size and style, and bitmap fonts. Unknown names fall
// back to the default font, so a missing font never stops a text from drawing. Each font file is
// read into memory once, in one read, and every size and style is opened from that copy: glyphs
// are then loaded from memory, not read from disk one by one. Files with the same bytes (the
// application's named fonts are copies of one font) share one copy and the fonts opened from it.

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class BitmapFont;

class FontRegistry {
 public:
  static FontRegistry& getInstance();

  void registerFont(const std::string& name, const std::string& path);
  void setDefaultFont(const std::string& path);
  const std::string& defaultFontPath() const { return defaultPath_; }
  bool hasFont(const std::string& name) const { return paths_.count(name) > 0; }
  // Null when neither the named nor the default font can be opened.
  TTF_Font* font(const std::string& name, int size, bool bold);

  // The width in pixels of a UTF-8 text drawn in one piece with the font (0 on failure).
  float textWidth(TTF_Font* font, const std::string& utf8);
  // The width of one code point alone, cached per font (and so per size and style).
  float charWidth(TTF_Font* font, int codepoint);
  // Code points measured by the text library so far: cached widths are not counted. Lets tests
  // see that a layout's cost grows with the text's length and no faster.
  long long measuredGlyphs() const { return measuredGlyphs_; }
  // Font files read so far, and the bytes kept of them (identical files once).
  int filesRead() const { return filesRead_; }
  std::size_t keptBytes() const;

  void registerBitmapFont(const std::string& name, std::shared_ptr<BitmapFont> font);
  std::shared_ptr<BitmapFont> bitmapFont(const std::string& name) const;
  void unregisterBitmapFont(const std::string& name) { bitmap_.erase(name); }

  // Closes every open font; called before the text library shuts down.
  void closeAll();

 private:
  FontRegistry() = default;
  ~FontRegistry();
  struct FileBytes;
  using Bytes = std::shared_ptr<const FileBytes>;
  TTF_Font* open(const std::string& path, int size, bool bold);
  // The file's bytes, read on first use (the same bytes as a file read before give that file's
  // copy); null when it cannot be read.
  Bytes fileBytes(const std::string& path);
  std::map<std::string, std::string> paths_;
  std::string defaultPath_;
  std::map<std::string, Bytes> files_;
  // Each distinct content once, as files_ shares it.
  std::vector<Bytes> contents_;
  int filesRead_ = 0;
  // By path; transparent, so that a lookup compares the path in place instead of copying it into
  // a key. Failures are kept too.
  std::map<std::tuple<std::string, int, bool>, TTF_Font*, std::less<>> open_;
  // The fonts themselves, one per content, size and style; open_ points into these.
  std::map<std::tuple<const FileBytes*, int, bool>, TTF_Font*> fonts_;
  std::unordered_map<TTF_Font*, std::unordered_map<int, float>> charWidths_;
  long long measuredGlyphs_ = 0;
  std::map<std::string, std::shared_ptr<BitmapFont>> bitmap_;
};

}  // namespace engine
