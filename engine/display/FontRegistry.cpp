#include "engine/display/FontRegistry.h"

#include <SDL_ttf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/display/BitmapFont.h"

namespace engine {

namespace {

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx): "é" is C3 A9 and counts as 1.
std::size_t codepointCount(const std::string& s) {
  std::size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

// Picks the sequence length by range, then puts six bits in each continuation byte: 0x20AC becomes
// E2 82 AC.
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

}  // namespace

FontRegistry& FontRegistry::getInstance() {
  static FontRegistry instance;
  return instance;
}

FontRegistry::~FontRegistry() {
  // Fonts must not be closed once the text library has shut down, hence the test.
  if (TTF_WasInit()) closeAll();
}

void FontRegistry::registerFont(const std::string& name, const std::string& path) { paths_[name] = path; }

void FontRegistry::setDefaultFont(const std::string& path) { defaultPath_ = path; }

void FontRegistry::registerBitmapFont(const std::string& name, std::shared_ptr<BitmapFont> font) {
  bitmap_[name] = std::move(font);
}

std::shared_ptr<BitmapFont> FontRegistry::bitmapFont(const std::string& name) const {
  auto it = bitmap_.find(name);
  return it == bitmap_.end() ? nullptr : it->second;
}

// A file's bytes in memory mapped for them alone: the copy of a file found to repeat another goes
// back to the system when it is let go, instead of staying with the allocator as a freed block of
// megabytes would.
struct FontRegistry::FileBytes {
  char* data = nullptr;
  std::size_t size = 0;
  FileBytes() = default;
  FileBytes(const FileBytes&) = delete;
  FileBytes& operator=(const FileBytes&) = delete;
  ~FileBytes() {
    if (data) munmap(data, size);
  }
  bool sameAs(const FileBytes& o) const { return size == o.size && std::memcmp(data, o.data, size) == 0; }
  // The whole file in one read; null when it cannot be read or is empty.
  static std::unique_ptr<FileBytes> read(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    auto bytes = std::make_unique<FileBytes>();
    struct stat st {};
    if (fstat(fd, &st) == 0 && st.st_size > 0) {
      void* p = mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS,
                     -1, 0);
      if (p != MAP_FAILED) {
        bytes->data = static_cast<char*>(p);
        bytes->size = static_cast<std::size_t>(st.st_size);
      }
    }
    // One read for a regular file; a short one is taken up where it stopped.
    std::size_t got = 0;
    while (bytes->data && got < bytes->size) {
      const ssize_t n = ::read(fd, bytes->data + got, bytes->size - got);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return bytes->data && got == bytes->size ? std::move(bytes) : nullptr;
  }
};

FontRegistry::Bytes FontRegistry::fileBytes(const std::string& path) {
  if (auto it = files_.find(path); it != files_.end()) return it->second;
  Bytes kept;
  // One read of the whole file (read through a stream a character at a time, a 5 MB font took five
  // times as long); a file with the bytes of one read before shares that one's copy.
  if (std::unique_ptr<FileBytes> bytes = FileBytes::read(path)) {
    filesRead_++;
    for (const Bytes& c : contents_)
      if (c->sameAs(*bytes)) kept = c;
    if (!kept) {
      kept = std::move(bytes);
      contents_.push_back(kept);
    }
  }
  files_.emplace(path, kept);
  return kept;
}

std::size_t FontRegistry::keptBytes() const {
  std::size_t n = 0;
  for (const Bytes& c : contents_) n += c->size;
  return n;
}

TTF_Font* FontRegistry::open(const std::string& path, int size, bool bold) {
  if (path.empty()) return nullptr;
  auto it = open_.find(std::tie(path, size, bold));
  if (it != open_.end()) return it->second;
  if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
  TTF_Font* f = nullptr;
  if (const Bytes bytes = fileBytes(path)) {
    TTF_Font*& shared = fonts_[std::make_tuple(bytes.get(), size, bold)];
    // The bytes stay in contents_ for as long as any font opened from them.
    if (!shared) {
      if (SDL_RWops* rw = SDL_RWFromConstMem(bytes->data, static_cast<int>(bytes->size)))
        shared = TTF_OpenFontRW(rw, 1, size);
      if (shared && bold) TTF_SetFontStyle(shared, TTF_STYLE_BOLD);
    }
    f = shared;
  }
  if (!f) std::fprintf(stderr, "font: cannot open %s\n", path.c_str());
  open_[std::make_tuple(path, size, bold)] = f;  // remember failures too, so a missing file is not retried every frame
  return f;
}

TTF_Font* FontRegistry::font(const std::string& name, int size, bool bold) {
  // Clamped before the lookup, so sizes 600 and 512 share one open font.
  if (size < 1) size = 1;
  if (size > 512) size = 512;
  auto it = paths_.find(name);
  if (it != paths_.end()) {
    if (TTF_Font* f = open(it->second, size, bold)) return f;
  }
  return open(defaultPath_, size, bold);
}

float FontRegistry::textWidth(TTF_Font* font, const std::string& utf8) {
  if (!font || utf8.empty()) return 0;
  measuredGlyphs_ += static_cast<long long>(codepointCount(utf8));
  int w = 0, h = 0;
  if (TTF_SizeUTF8(font, utf8.c_str(), &w, &h) != 0) return 0;
  return static_cast<float>(w);
}

float FontRegistry::charWidth(TTF_Font* font, int codepoint) {
  if (!font) return 0;
  auto& widths = charWidths_[font];
  if (auto it = widths.find(codepoint); it != widths.end()) return it->second;
  std::string s;
  appendUtf8(s, codepoint);
  const float w = textWidth(font, s);
  // A width of 0 from a failed measurement is cached as well.
  widths.emplace(codepoint, w);
  return w;
}

void FontRegistry::closeAll() {
  for (auto& [k, f] : fonts_)
    if (f) TTF_CloseFont(f);
  fonts_.clear();
  open_.clear();
  charWidths_.clear();
}

}  // namespace engine
