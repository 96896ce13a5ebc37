/*
 * Turns the raw bytes of a web page into blocks of readable text, a list of links and a title.
 * reduce() first makes UTF-8 of the bytes through toUtf8(), then walks once over the markup: text
 * between tags is decoded and goes to Builder::text(), tags are read by readTag() and go to
 * Builder::open() or close(). The Builder carries the state between these calls, such as nesting
 * depths, a held-back space and the open link, and writes into the WebDocument it was given. Its
 * finish() has to come last, or the last block and an unclosed link are lost.
 */
#include "engine/web/HtmlText.h"

#include <iconv.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "engine/data/TextConvert.h"
#include "engine/web/WebUrl.h"

namespace engine {

namespace {

// A no-break space is not in the set: it arrives as the two bytes C2 A0, so it survives the
// collapsing of blanks in Builder::text().
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// Zero, surrogates and values past U+10FFFF turn into U+FFFD, so what is appended is valid UTF-8
// for whatever number a page gives. Example: 0x20AC takes the three-byte branch and gives E2 82
// AC.
void appendUtf8(std::string& out, std::uint32_t cp) {
  if (cp == 0 || (cp >= 0xd800 && cp <= 0xdfff) || cp > 0x10ffff) cp = 0xfffd;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xc0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3f));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xe0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (cp & 0x3f));
  } else {
    out += static_cast<char>(0xf0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3f));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (cp & 0x3f));
  }
}

// Length of the valid UTF-8 sequence at s[i], or 0.
std::size_t utf8Length(std::string_view s, std::size_t i) {
  const auto c = static_cast<unsigned char>(s[i]);
  std::size_t n = 0;
  std::uint32_t cp = 0;
  if (c < 0x80) return 1;
  // The lead bytes C0 and C1 could only start overlong forms and F5 upwards only values past
  // U+10FFFF, so they are left out here. That is why the check after the loop needs no case for n
  // == 2.
  if (c >= 0xc2 && c <= 0xdf) n = 2, cp = c & 0x1f;
  else if (c >= 0xe0 && c <= 0xef) n = 3, cp = c & 0x0f;
  else if (c >= 0xf0 && c <= 0xf4) n = 4, cp = c & 0x07;
  else return 0;
  // Must come before the loop, which reads s[i + k] without a bounds check of its own.
  if (i + n > s.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    const auto d = static_cast<unsigned char>(s[i + k]);
    if ((d & 0xc0) != 0x80) return 0;
    cp = (cp << 6) | (d & 0x3f);
  }
  // Overlong forms, surrogates and values past U+10FFFF are not valid.
  if ((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10ffff)) || (cp >= 0xd800 && cp <= 0xdfff))
    return 0;
  return n;
}

bool validUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t n = utf8Length(s, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

// Valid UTF-8 with each bad byte replaced; control characters other than tab and line feed go.
std::string sanitizeUtf8(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t n = utf8Length(s, i);
    // Only one byte is stepped over, so a good character right after a broken lead byte is kept:
    // E2 41 gives U+FFFD and then 'A'.
    if (n == 0) {
      appendUtf8(out, 0xfffd);
      ++i;
      continue;
    }
    const auto c = static_cast<unsigned char>(s[i]);
    // Carriage returns fall out here too, so CR LF line ends come out as a single line feed.
    if (n > 1 || c >= 0x20 || c == '\n' || c == '\t') out.append(s.substr(i, n));
    i += n;
  }
  return out;
}

// The value of the first "charset=" in the text.
std::string charsetIn(std::string_view text) {
  // Both the search and the result use the lowered copy, because toUtf8() compares the name with
  // lower-case literals. Example: charset="GBK" gives gbk.
  const std::string l = lowerAscii(text);
  const std::size_t at = l.find("charset");
  if (at == std::string::npos) return {};
  std::size_t i = at + 7;
  while (i < l.size() && (l[i] == ' ' || l[i] == '=' || l[i] == '"' || l[i] == '\'')) ++i;
  std::size_t j = i;
  while (j < l.size() && (std::isalnum(static_cast<unsigned char>(l[j])) || l[j] == '-' || l[j] == '_' ||
                          l[j] == '.' || l[j] == ':'))
    ++j;
  return l.substr(i, j - i);
}

// Gives nullopt only when iconv does not know the charset. Bad input does not fail: a byte that
// cannot be converted becomes U+FFFD and the work goes on behind it.
std::optional<std::string> convert(std::string_view bytes, const std::string& charset) {
  iconv_t cd = iconv_open("UTF-8", charset.c_str());
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  struct Closer {
    void operator()(void* p) const { iconv_close(static_cast<iconv_t>(p)); }
  };
  // Closes the descriptor however the function is left, also when appending to the string throws.
  std::unique_ptr<void, Closer> guard(cd);
  std::string out;
  std::string chunk(4096, '\0');
  char* in = const_cast<char*>(bytes.data());
  std::size_t inLeft = bytes.size();
  while (inLeft > 0) {
    char* o = chunk.data();
    std::size_t oLeft = chunk.size();
    const std::size_t r = iconv(cd, &in, &inLeft, &o, &oLeft);
    // Appended before r is looked at, because iconv may have written good output before it stopped
    // at an error.
    out.append(chunk.data(), chunk.size() - oLeft);
    if (r != static_cast<std::size_t>(-1)) continue;
    // The chunk is full. iconv has moved in and inLeft up to where it stopped, so the next round
    // carries on from there with the chunk emptied.
    if (errno == E2BIG) continue;
    if (errno == EILSEQ) {  // a byte the charset does not know
      appendUtf8(out, 0xfffd);
      ++in;
      --inLeft;
      continue;
    }
    break;  // EINVAL: a sequence cut off at the end
  }
  return out;
}

// Names are case-sensitive: prime and Prime are different characters. The table is built once, on
// first use, and its keys view string literals, so they stay valid.
const std::map<std::string_view, std::uint32_t>& entities() {
  static const std::map<std::string_view, std::uint32_t> table = {
      {"amp", '&'},      {"lt", '<'},        {"gt", '>'},        {"quot", '"'},      {"apos", '\''},
      {"nbsp", 0xa0},    {"copy", 0xa9},     {"reg", 0xae},      {"trade", 0x2122},  {"hellip", 0x2026},
      {"mdash", 0x2014}, {"ndash", 0x2013},  {"lsquo", 0x2018},  {"rsquo", 0x2019},  {"ldquo", 0x201c},
      {"rdquo", 0x201d}, {"sbquo", 0x201a},  {"bdquo", 0x201e},  {"middot", 0xb7},   {"bull", 0x2022},
      {"laquo", 0xab},   {"raquo", 0xbb},    {"times", 0xd7},    {"divide", 0xf7},   {"deg", 0xb0},
      {"plusmn", 0xb1},  {"yen", 0xa5},      {"euro", 0x20ac},   {"pound", 0xa3},    {"cent", 0xa2},
      {"sect", 0xa7},    {"para", 0xb6},     {"iexcl", 0xa1},    {"iquest", 0xbf},   {"shy", 0xad},
      {"larr", 0x2190},  {"uarr", 0x2191},   {"rarr", 0x2192},   {"darr", 0x2193},   {"harr", 0x2194},
      {"hearts", 0x2665}, {"spades", 0x2660}, {"clubs", 0x2663}, {"diams", 0x2666},  {"ensp", 0x2002},
      {"emsp", 0x2003},  {"thinsp", 0x2009}, {"zwnj", 0x200c},   {"zwj", 0x200d},    {"lrm", 0x200e},
      {"rlm", 0x200f},   {"frac12", 0xbd},   {"frac14", 0xbc},   {"frac34", 0xbe},   {"sup1", 0xb9},
      {"sup2", 0xb2},    {"sup3", 0xb3},     {"micro", 0xb5},    {"prime", 0x2032},  {"Prime", 0x2033},
      {"permil", 0x2030}, {"dagger", 0x2020}, {"Dagger", 0x2021}, {"oline", 0x203e}, {"hArr", 0x21d4},
  };
  return table;
}

// Text with its character references decoded; an '&' that starts none stays as it is.
std::string decodeEntities(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    if (s[i] != '&') {
      out += s[i++];
      continue;
    }
    std::size_t j = i + 1;
    if (j < s.size() && s[j] == '#') {
      ++j;
      const bool hex = j < s.size() && (s[j] == 'x' || s[j] == 'X');
      if (hex) ++j;
      std::uint32_t cp = 0;
      const std::size_t digits = j;
      while (j < s.size() && (hex ? std::isxdigit(static_cast<unsigned char>(s[j]))
                                  : std::isdigit(static_cast<unsigned char>(s[j])))) {
        const int d = std::isdigit(static_cast<unsigned char>(s[j])) ? s[j] - '0'
                                                                      : std::tolower(s[j]) - 'a' + 10;
        // The cap keeps a long run of digits from overflowing 32 bits. A capped value stays capped
        // whatever digits follow, and appendUtf8() turns it into U+FFFD.
        cp = std::min<std::uint32_t>(cp * (hex ? 16 : 10) + static_cast<std::uint32_t>(d), 0x110000);
        ++j;
      }
      // No digits after "&#" or "&#x": only the '&' is copied, and the rest is then read as
      // ordinary text.
      if (j == digits) {
        out += s[i++];
        continue;
      }
      if (j < s.size() && s[j] == ';') ++j;
      appendUtf8(out, cp);
      i = j;
      continue;
    }
    while (j < s.size() && j - i <= 32 && std::isalnum(static_cast<unsigned char>(s[j]))) ++j;
    // The name is the whole run of letters and digits, at most 32 of them, not the longest known
    // prefix. So "&ampx" looks up "ampx", finds nothing and stays as written.
    const std::string_view name = s.substr(i + 1, j - i - 1);
    const auto& table = entities();
    auto it = table.find(name);
    const bool closed = j < s.size() && s[j] == ';';
    // A few old references work without their ';', as browsers allow.
    if (it != table.end() &&
        (closed || name == "amp" || name == "lt" || name == "gt" || name == "quot" || name == "nbsp")) {
      appendUtf8(out, it->second);
      i = closed ? j + 1 : j;
      continue;
    }
    out += s[i++];
  }
  return out;
}

// Builder ends the current block both where one of these opens and where it closes. Table cells
// are absent on purpose of the row: td and th stay within the block of their tr.
const std::set<std::string_view>& blockElements() {
  static const std::set<std::string_view> names = {
      "address", "article", "aside",  "blockquote", "body",   "caption", "center",  "dd",     "details",
      "dialog",  "dir",     "div",    "dl",         "dt",     "fieldset", "figcaption", "figure", "footer",
      "form",    "h1",      "h2",     "h3",         "h4",     "h5",      "h6",      "header", "hgroup",
      "hr",      "html",    "legend", "li",         "main",   "menu",    "nav",     "ol",     "p",
      "pre",     "section", "summary", "table",     "tbody",  "tfoot",   "thead",   "tr",     "ul"};
  return names;
}

bool isHeading(std::string_view n) { return n.size() == 2 && n[0] == 'h' && n[1] >= '1' && n[1] <= '6'; }

// Elements whose content is raw text: nothing inside them is markup.
bool isRawText(std::string_view n) {
  return n == "script" || n == "style" || n == "xmp" || n == "iframe" || n == "noembed" || n == "noframes" ||
         n == "textarea" || n == "title";
}

// Elements whose content is never text to read.
bool isHidden(std::string_view n) { return n == "svg" || n == "math" || n == "select" || n == "datalist" || n == "template"; }

// The name and the attribute names are in lower case, which the comparisons in Builder and the
// lookups of "href" and "alt" depend on.
struct Tag {
  std::string name;
  std::map<std::string, std::string> attrs;
  bool closing = false;
  bool selfClosing = false;
};

// Reads the tag that starts at s[i] == '<'; returns the position after it, or npos when no tag
// starts there. A tag cut off by the end of the page is dropped, as browsers drop it.
std::size_t readTag(std::string_view s, std::size_t i, Tag& tag) {
  std::size_t j = i + 1;
  tag = Tag{};
  if (j < s.size() && s[j] == '/') tag.closing = true, ++j;
  // A letter has to follow, so the '<' in "a < b" or "<3" is reported as no tag and reduce()
  // leaves it in the text.
  if (j >= s.size() || !std::isalpha(static_cast<unsigned char>(s[j]))) return std::string_view::npos;
  const std::size_t nameStart = j;
  while (j < s.size() && !isBlank(s[j]) && s[j] != '/' && s[j] != '>') ++j;
  tag.name = lowerAscii(s.substr(nameStart, j - nameStart));
  while (j < s.size()) {
    while (j < s.size() && (isBlank(s[j]) || s[j] == '/')) {
      // Only a '/' directly before the '>' marks the tag as self-closing; elsewhere between
      // attributes it is skipped like a blank.
      if (s[j] == '/' && j + 1 < s.size() && s[j + 1] == '>') tag.selfClosing = true;
      ++j;
    }
    if (j >= s.size()) break;
    if (s[j] == '>') return j + 1;
    const std::size_t an = j;
    while (j < s.size() && !isBlank(s[j]) && s[j] != '=' && s[j] != '>' && s[j] != '/') ++j;
    std::string name = lowerAscii(s.substr(an, j - an));
    if (j == an) ++j;  // a stray '=': step over it
    while (j < s.size() && isBlank(s[j])) ++j;
    std::string value;
    if (j < s.size() && s[j] == '=') {
      ++j;
      while (j < s.size() && isBlank(s[j])) ++j;
      if (j < s.size() && (s[j] == '"' || s[j] == '\'')) {
        const char q = s[j++];
        const std::size_t e = s.find(q, j);
        if (e == std::string_view::npos) return s.size();
        value = std::string(s.substr(j, e - j));
        j = e + 1;
      } else {
        // An unquoted value ends only at a blank or '>', so slashes belong to it: href=/a/b gives
        // "/a/b".
        const std::size_t vs = j;
        while (j < s.size() && !isBlank(s[j]) && s[j] != '>') ++j;
        value = std::string(s.substr(vs, j - vs));
      }
    }
    // emplace keeps the first of two attributes with the same name. The value is decoded only now,
    // so a decoded quote or '>' cannot end the tag early.
    if (!name.empty()) tag.attrs.emplace(std::move(name), decodeEntities(value));
  }
  return s.size();
}

// Only s is lowered, so what must already be in lower case.
std::size_t findCaseless(std::string_view s, std::string_view what, std::size_t from) {
  for (std::size_t i = from; i + what.size() <= s.size(); ++i) {
    bool match = true;
    for (std::size_t k = 0; k < what.size() && match; ++k)
      match = std::tolower(static_cast<unsigned char>(s[i + k])) == what[k];
    if (match) return i;
  }
  return std::string_view::npos;
}

class Builder {
 public:
  Builder(WebDocument& doc, std::optional<WebUrl> base) : doc_(doc), base_(std::move(base)) {}

  void text(std::string_view decoded) {
    if (hidden_ > 0 || full_) return;
    for (char c : decoded) {
      // Outside pre, blanks are only remembered, and one space is written when the next visible
      // character comes. "a", two blanks, a line feed and "b" thus give "a b", and blanks at the
      // end of a block leave nothing behind.
      if (pre_ == 0 && isBlank(c)) {
        if (!atLineStart()) pendingSpace_ = true;
        continue;
      }
      if (c == '\r') continue;
      if (pendingSpace_) {
        pendingSpace_ = false;
        emit(' ');
      }
      emit(c);
    }
  }

  void open(const Tag& t) {
    const std::string& n = t.name;
    // Inside a hidden element only tags of the same name count, so nested ones pair up: two svg
    // openings raise hidden_ to 2, and text is read again after the second closing.
    if (hidden_ > 0) {
      if (n == hiddenName_ && !t.selfClosing) hidden_++;
      return;
    }
    if (isHidden(n)) {
      if (!t.selfClosing) hidden_ = 1, hiddenName_ = n;
      return;
    }
    if (n == "br") {
      lineBreak();
      return;
    }
    if (blockElements().count(n)) {
      // Comes before the heading flag is set, since endBlock() replaces block_ with a fresh one
      // and would wipe the flag.
      endBlock();
      if (isHeading(n)) block_.heading = true;
      if (n == "li") text("\xE2\x80\xA2 ");  // a bullet
      if (n == "tr") cells_ = 0;
      if (n == "pre") pre_++;
      return;
    }
    if (n == "td" || n == "th") {
      // The first cell of a row gets no separator, so cells "a", "b" and "c" read "a  b  c".
      // emitRaw() is used because text() would collapse the two spaces into one.
      if (cells_++ > 0) emitRaw("  ");
    } else if (n == "b" || n == "strong") {
      // Has to run before bold_ changes, as emit() takes the format in force at the moment the
      // space is written.
      flushSpace();
      if (!t.selfClosing) bold_++;
    } else if (n == "a") {
      flushSpace();
      openLink(t);
    } else if (n == "img" && inLink_) {
      auto alt = t.attrs.find("alt");
      if (alt != t.attrs.end()) text(alt->second);
    }
  }

  // The depths are never taken below 0, so a stray closing tag cannot upset the elements that
  // follow it.
  void close(const std::string& n) {
    if (hidden_ > 0) {
      if (n == hiddenName_) hidden_--;
      return;
    }
    if (blockElements().count(n)) {
      if (n == "pre" && pre_ > 0) pre_--;
      endBlock();
    } else if (n == "b" || n == "strong") {
      if (bold_ > 0) bold_--;
    } else if (n == "a") {
      closeLink();
    }
  }

  // The link goes first: closeLink() may still write the address as text, which has to land in the
  // block that endBlock() stores.
  void finish() {
    closeLink();
    endBlock();
  }

 private:
  // A block without text counts as a line start, so blanks at its head or right after a line break
  // are dropped.
  bool atLineStart() const {
    for (auto it = block_.spans.rbegin(); it != block_.spans.rend(); ++it)
      if (!it->text.empty()) return it->text.back() == '\n';
    return true;
  }

  // The text of a link whose address was refused stays readable but carries no href.
  std::string currentHref() const { return inLink_ && linkWeb_ ? linkHref_ : std::string(); }

  void emit(char c) {
    if (full_) return;
    // Counts bytes over the whole document, not per block. Once the limit is passed, full_ stops
    // all further text, while tags are still followed.
    if (++bytes_ > HtmlText::kMaxText) {
      full_ = true;
      doc_.truncated = true;
      return;
    }
    const bool b = bold_ > 0 || block_.heading;
    const std::string href = currentHref();
    // A new span starts only when the link or the boldness changes, so neighbouring characters of
    // one format share a span.
    if (block_.spans.empty() || block_.spans.back().href != href || block_.spans.back().bold != b)
      block_.spans.push_back(WebSpan{"", href, b});
    block_.spans.back().text += c;
    // Collected apart from the spans, so a link that is partly bold still gets one whole label.
    if (inLink_) linkText_ += c;
  }

  // A blank before a change of format belongs to the text before it (a link's underline does not
  // start with a space).
  void flushSpace() {
    if (!pendingSpace_ || hidden_ > 0) return;
    pendingSpace_ = false;
    emit(' ');
  }

  void emitRaw(std::string_view s) {
    pendingSpace_ = false;
    for (char c : s) emit(c);
  }

  void lineBreak() {
    if (hidden_ > 0) return;
    pendingSpace_ = false;
    emit('\n');
  }

  // Trims blanks and line breaks from the end, dropping spans that become empty on the way, and
  // stores the block only if something is left. Calling it several times in a row, as nested
  // blocks do, therefore adds no empty blocks.
  void endBlock() {
    pendingSpace_ = false;
    auto& spans = block_.spans;
    while (!spans.empty()) {
      std::string& t = spans.back().text;
      while (!t.empty() && (t.back() == ' ' || t.back() == '\n')) t.pop_back();
      if (!t.empty()) break;
      spans.pop_back();
    }
    if (!spans.empty()) doc_.blocks.push_back(std::move(block_));
    block_ = WebBlock{};
  }

  void openLink(const Tag& t) {
    // Links do not nest: a new one ends the one still open, even when it has no href itself.
    closeLink();
    auto it = t.attrs.find("href");
    if (it == t.attrs.end()) return;  // a named anchor
    const std::string& href = it->second;
    // Without a base, only an href that parses as an address by itself is accepted.
    const auto url = base_ ? WebUrl::resolve(*base_, href) : WebUrl::parse(href);
    inLink_ = true;
    linkWeb_ = url.has_value();
    linkHref_ = url ? url->str() : std::string();
    linkText_.clear();
    const auto first = href.find_first_not_of(" \t\r\n");
    // An href that gave no address is recorded, unless it is blank or starts with '#', a jump
    // within the page.
    if (!url && first != std::string::npos && href[first] != '#') doc_.refusedLinks.push_back(href);
  }

  void closeLink() {
    if (!inLink_) return;
    if (linkWeb_) {
      std::string label = linkText_;
      while (!label.empty() && isBlank(label.back())) label.pop_back();
      // A link with nothing to read (an image without alt text) shows its address.
      if (label.empty()) {
        // inLink_ is still set here, so the address written as text becomes part of the link and
        // carries its href.
        text(linkHref_);
        label = linkHref_;
      }
      doc_.links.push_back(WebLink{label, linkHref_});
    }
    inLink_ = false;
  }

  WebDocument& doc_;
  std::optional<WebUrl> base_;
  WebBlock block_;
  bool pendingSpace_ = false;
  // pre_, bold_ and hidden_ are nesting depths; cells_ counts the cells since the last tr opened.
  int pre_ = 0, bold_ = 0, hidden_ = 0, cells_ = 0;
  std::string hiddenName_;
  bool inLink_ = false, linkWeb_ = false;
  std::string linkHref_, linkText_;
  std::size_t bytes_ = 0;
  bool full_ = false;
};

}  // namespace

std::string HtmlText::toUtf8(std::string_view bytes, std::string_view contentType) {
  // A byte order mark outranks any charset named elsewhere, and is cut off so that it does not
  // turn up in the text.
  if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") return sanitizeUtf8(bytes.substr(3));
  if (bytes.size() >= 2 && (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF")) {
    const std::string from = bytes[0] == '\xFF' ? "UTF-16LE" : "UTF-16BE";
    if (auto s = convert(bytes.substr(2), from)) return sanitizeUtf8(*s);
  }
  std::string charset = charsetIn(contentType);
  // The content type comes first; only when it names no charset are the first 4096 bytes of the
  // page searched for one.
  if (charset.empty()) charset = charsetIn(bytes.substr(0, std::min<std::size_t>(bytes.size(), 4096)));
  // A page that is valid UTF-8 is read as UTF-8 whatever it claims: servers often name the wrong
  // charset, and GBK or Big5 text is almost never valid UTF-8 by chance.
  if (charset.empty() || charset == "utf-8" || charset == "utf8" || validUtf8(bytes)) return sanitizeUtf8(bytes);
  // GB18030 contains the characters of GB2312 and GBK, so one converter reads them all.
  if (charset == "gb2312" || charset == "gbk" || charset == "x-gbk" || charset == "gb_2312-80") charset = "gb18030";
  // Windows-1252 differs from Latin-1 only in 80 to 9F, where it has curly quotes, dashes and the
  // like instead of control characters. Browsers read pages labelled Latin-1 this way too.
  if (charset == "iso-8859-1" || charset == "latin1" || charset == "us-ascii") charset = "windows-1252";
  if (auto s = convert(bytes, charset)) return sanitizeUtf8(*s);
  // Reached when iconv does not know the charset: the ASCII part stays readable and bad bytes show
  // as U+FFFD.
  return sanitizeUtf8(bytes);
}

WebDocument HtmlText::reduce(std::string_view html, std::string_view pageUrl, std::string_view contentType) {
  const std::string s = toUtf8(html, contentType);
  WebDocument doc;
  Builder b(doc, WebUrl::parse(pageUrl));
  // Everything from textStart up to i is text not yet handed to the Builder; each piece of markup
  // moves both past its end.
  std::size_t i = 0, textStart = 0;
  // References are decoded only after the tags have been found, so "&lt;b&gt;" shows as text and
  // never becomes a tag.
  auto flushText = [&](std::size_t end) {
    if (end > textStart) b.text(decodeEntities(std::string_view(s).substr(textStart, end - textStart)));
  };
  while (i < s.size()) {
    if (s[i] != '<') {
      ++i;
      continue;
    }
    // Tested before the general "<!" case, since a comment may contain '>' and ends only at "-->".
    // An unclosed one takes the rest of the page.
    if (s.compare(i, 4, "<!--") == 0) {
      flushText(i);
      const std::size_t e = s.find("-->", i + 4);
      i = textStart = e == std::string::npos ? s.size() : e + 3;
      continue;
    }
    if (i + 1 < s.size() && (s[i + 1] == '!' || s[i + 1] == '?')) {
      flushText(i);
      const std::size_t e = s.find('>', i);
      i = textStart = e == std::string::npos ? s.size() : e + 1;
      continue;
    }
    Tag tag;
    const std::size_t after = readTag(s, i, tag);
    if (after == std::string::npos) {  // a '<' that starts no tag is text
      ++i;
      continue;
    }
    // The text before the tag has to go out first, so that it gets the format and block in force
    // before open() or close() changes them.
    flushText(i);
    i = textStart = after;
    if (tag.closing) {
      b.close(tag.name);
      continue;
    }
    if (isRawText(tag.name) && !tag.selfClosing) {
      // Only the element's own closing tag ends it, so a '<' inside a script is not taken for
      // markup. Without one, the content runs to the end of the page.
      const std::size_t end = findCaseless(s, "</" + tag.name, i);
      const std::string_view content = std::string_view(s).substr(i, (end == std::string::npos ? s.size() : end) - i);
      if (tag.name == "title" && doc.title.empty()) {
        // A separate Builder and document collapse the blanks as in page text while keeping the
        // title out of the page's blocks. The first title that is not empty wins.
        WebDocument t;
        Builder tb(t, std::nullopt);
        tb.text(decodeEntities(content));
        tb.finish();
        doc.title = t.plainText();
      } else if (tag.name == "textarea") {
        b.text(decodeEntities(content));
      }
      if (end == std::string::npos) {
        i = textStart = s.size();
      } else {
        const std::size_t gt = s.find('>', end);
        i = textStart = gt == std::string::npos ? s.size() : gt + 1;
      }
      continue;
    }
    b.open(tag);
  }
  flushText(s.size());
  b.finish();
  return doc;
}

}  // namespace engine
