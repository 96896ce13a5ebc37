#pragma once
// A text field of a record that copies of a table row share: it reads as a std::string, but a copy
// of the record points at the row's text (kept once in the TextPool) instead of copying it, so a
// record stays small and making or dropping one touches no text. Setting a value the text does not
// already have gives this record a text of its own; the row and every other copy keep theirs.

#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

namespace dorvane {

class SharedText {
 public:
  SharedText() = default;
  explicit SharedText(std::string text) { *this = std::move(text); }
  SharedText(const SharedText& other);
  // A text moved from reads empty.
  SharedText(SharedText&& other) noexcept;
  SharedText& operator=(const SharedText& other);
  SharedText& operator=(SharedText&& other) noexcept;
  ~SharedText() = default;

  // A value equal to the current text leaves it shared.
  SharedText& operator=(std::string text);
  SharedText& operator=(std::string_view text);
  SharedText& operator=(const char* text) { return *this = std::string_view(text); }

  const std::string& str() const { return text_ ? *text_ : none(); }
  operator const std::string&() const { return str(); }
  operator std::string_view() const { return str(); }
  const char* c_str() const { return str().c_str(); }
  std::size_t size() const { return str().size(); }
  bool empty() const { return str().empty(); }

  // Puts this record's own text in the pool: every copy made from now on shares it.
  void share();
  // Whether the text is the pool's (shared by the copies), not the record's own.
  bool isShared() const { return text_ && !own_; }

 private:
  static const std::string& none();
  // The text read: the pool's, or own_'s; null for the empty text.
  const std::string* text_ = nullptr;
  std::unique_ptr<const std::string> own_;
};

inline bool operator==(const SharedText& a, std::string_view b) { return std::string_view(a.str()) == b; }
inline bool operator==(const SharedText& a, const char* b) { return a == std::string_view(b); }
inline bool operator==(const SharedText& a, const std::string& b) { return a.str() == b; }
inline bool operator==(const SharedText& a, const SharedText& b) { return a.str() == b.str(); }

inline std::string operator+(const SharedText& a, std::string_view b) { return std::string(a.str()).append(b); }
inline std::string operator+(std::string a, const SharedText& b) { return a.append(b.str()); }

std::ostream& operator<<(std::ostream& out, const SharedText& text);

}  // namespace dorvane
