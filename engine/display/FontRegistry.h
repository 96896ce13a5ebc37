#pragma once
// Fonts by name: TrueType files opened per size and style, and bitmap fonts. Unknown names fall
// back to the default font, so a missing font never stops a text from drawing.

#include <map>
#include <memory>
#include <string>
#include <tuple>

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

  void registerBitmapFont(const std::string& name, std::shared_ptr<BitmapFont> font);
  std::shared_ptr<BitmapFont> bitmapFont(const std::string& name) const;
  void unregisterBitmapFont(const std::string& name) { bitmap_.erase(name); }

  // Closes every open font; called before the text library shuts down.
  void closeAll();

 private:
  FontRegistry() = default;
  ~FontRegistry();
  TTF_Font* open(const std::string& path, int size, bool bold);
  std::map<std::string, std::string> paths_;
  std::string defaultPath_;
  std::map<std::tuple<std::string, int, bool>, TTF_Font*> open_;
  std::map<std::string, std::shared_ptr<BitmapFont>> bitmap_;
};

}  // namespace engine
