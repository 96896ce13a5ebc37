/*
 * Parses, resolves and prints web addresses. Parsing tidies the text, then cuts it from the left
 * into scheme, authority and tail; a part that fails its check makes the whole address fail.
 * Resolving joins the base page and the link into a full address text and sends it through the
 * same parse, so links meet the same rules as typed addresses. Base paths are encoded already, and
 * pass through that second parse unchanged because encoding leaves '%' alone.
 */
#include "engine/web/WebUrl.h"

#include <cctype>
#include <vector>

#include "engine/data/TextConvert.h"

namespace engine {

namespace {

// As browsers read an address typed or written in a page: blanks and control characters around it
// go, and tabs and line breaks inside it are dropped ("java\nscript:" is still javascript:).
std::string clean(std::string_view s) {
  // Text made only of blanks leaves b equal to e and gives an empty string, which parse() and
  // resolve() both refuse.
  std::size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= 0x20) ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= 0x20) --e;
  std::string out;
  out.reserve(e - b);
  for (std::size_t i = b; i < e; ++i)
    if (s[i] != '\t' && s[i] != '\n' && s[i] != '\r') out += s[i];
  return out;
}

// The scheme in lower case when the text starts with one ("name:").
std::optional<std::string> schemeOf(std::string_view s) {
  if (s.empty() || !std::isalpha(static_cast<unsigned char>(s[0]))) return std::nullopt;
  std::size_t i = 1;
  while (i < s.size() &&
         (std::isalnum(static_cast<unsigned char>(s[i])) || s[i] == '+' || s[i] == '-' || s[i] == '.'))
    ++i;
  // The colon must follow the name directly: "a/b:c" has no scheme, while "localhost:8080" reads
  // as scheme "localhost", which parse() then refuses.
  if (i < s.size() && s[i] == ':') return lowerAscii(s.substr(0, i));
  return std::nullopt;
}

// Bytes that may not stand in an address as they are go percent-encoded; '%' itself is left, so
// an address that is already encoded stays as it is.
std::string encode(std::string_view s) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (char ch : s) {
    const auto c = static_cast<unsigned char>(ch);
    // Works byte by byte, so one UTF-8 character can become several escapes: "é" is the bytes C3
    // A9 and gives "%C3%A9".
    const bool plain = c > 0x20 && c < 0x7f && c != '"' && c != '<' && c != '>' && c != '\\' && c != '^' &&
                       c != '`' && c != '{' && c != '|' && c != '}';
    if (plain) {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

// "/a/b/../c/./d" -> "/a/c/d"; a ".." above the root stays at the root.
std::string removeDots(std::string_view path) {
  std::vector<std::string_view> out;
  std::size_t i = 1;  // path starts with '/'
  bool trailing = false;
  // The <= gives a path ending in '/' one more, empty segment: "/a/" yields "a" and "", which join
  // to "/a/" again.
  while (i <= path.size()) {
    std::size_t j = path.find('/', i);
    if (j == std::string_view::npos) j = path.size();
    std::string_view seg = path.substr(i, j - i);
    trailing = false;
    if (seg == "..") {
      if (!out.empty()) out.pop_back();
      // A dot segment at the very end names a directory, so "/a/b/.." becomes "/a/" and not "/a".
      // Any segment after it resets the flag.
      trailing = true;
    } else if (seg == ".") {
      trailing = true;
    } else {
      out.push_back(seg);
    }
    i = j + 1;
  }
  std::string r;
  for (auto s : out) {
    r += '/';
    r += s;
  }
  if (r.empty() || trailing) r += '/';
  return r;
}

// Checks the characters, not whether the host makes sense. The bracketed form, as in "[::1]", is
// for IPv6 addresses, whose colons would otherwise look like the start of a port.
bool validHost(std::string_view h) {
  if (h.empty()) return false;
  if (h.front() == '[') {
    if (h.size() < 3 || h.back() != ']') return false;
    for (char c : h.substr(1, h.size() - 2))
      if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ':' && c != '.') return false;
    return true;
  }
  for (char c : h)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '_') return false;
  return h.front() != '.' && h.front() != '-';
}

}  // namespace

std::optional<WebUrl> WebUrl::parse(std::string_view text) {
  const std::string s = clean(text);
  const auto scheme = schemeOf(s);
  if (!scheme || (*scheme != "http" && *scheme != "https")) return std::nullopt;
  // The views from here on point into s, which lives until the return; the fields of the result
  // get copies.
  std::string_view rest(s);
  rest.remove_prefix(scheme->size() + 1);
  if (rest.substr(0, 2) != "//") return std::nullopt;
  rest.remove_prefix(2);
  // Without any '/', '?' or '#' the search gives npos, and the minimum takes all of the rest as
  // authority.
  const std::size_t end = std::min(rest.find_first_of("/?#"), rest.size());
  const std::string_view authority = rest.substr(0, end);
  // User info ("user@host") hides the real host from a reader: refused, as are backslashes.
  if (authority.empty() || authority.find_first_of("@\\") != std::string_view::npos) return std::nullopt;

  std::string_view host = authority, port;
  if (authority.front() == '[') {
    // The port is looked for only after the bracket: "[::1]:8080" gives host "[::1]" and port
    // "8080".
    const std::size_t close = authority.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    host = authority.substr(0, close + 1);
    const std::string_view after = authority.substr(close + 1);
    if (!after.empty()) {
      if (after.front() != ':') return std::nullopt;
      port = after.substr(1);
    }
  } else if (const std::size_t colon = authority.find(':'); colon != std::string_view::npos) {
    host = authority.substr(0, colon);
    port = authority.substr(colon + 1);
  }
  if (!validHost(host)) return std::nullopt;

  WebUrl u;
  u.scheme_ = *scheme;
  u.host_ = lowerAscii(host);
  u.port_ = u.scheme_ == "https" ? 443 : 80;
  if (!port.empty()) {
    // Five digits keep p at 99999 or less, so the sum below cannot overflow before the range
    // check.
    if (port.size() > 5) return std::nullopt;
    int p = 0;
    for (char c : port) {
      if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
      p = p * 10 + (c - '0');
    }
    if (p < 1 || p > 65535) return std::nullopt;
    u.port_ = p;
    u.explicitPort_ = true;
  }

  std::string_view tail = rest.substr(end);
  // The fragment is cut off before the query is looked for: in "/p#a?b" the '?' belongs to the
  // fragment.
  if (const std::size_t hash = tail.find('#'); hash != std::string_view::npos) {
    u.fragment_ = encode(tail.substr(hash + 1));
    tail = tail.substr(0, hash);
  }
  std::string_view path = tail, query;
  if (const std::size_t q = tail.find('?'); q != std::string_view::npos) {
    path = tail.substr(0, q);
    query = tail.substr(q);
  }
  // Dot segments are removed from the path alone; a query such as "?x=/../y" keeps its dots. An
  // empty path becomes "/", so path_ always starts with a slash, which resolve() relies on.
  u.path_ = encode(removeDots(path.empty() ? std::string_view("/") : path)) + encode(query);
  return u;
}

std::optional<WebUrl> WebUrl::resolve(const WebUrl& base, std::string_view href) {
  const std::string s = clean(href);
  if (s.empty() || s.front() == '#') return std::nullopt;
  if (schemeOf(s)) return parse(s);  // other schemes fail here
  // "//host/page" borrows only the base's scheme. This must be tested before the single slash
  // below, which would take it for a path on the base's host.
  if (s.rfind("//", 0) == 0) return parse(base.scheme_ + ":" + s);
  const std::string origin =
      base.scheme_ + "://" + base.host_ + (base.explicitPort_ ? ":" + std::to_string(base.port_) : "");
  if (s.front() == '/') return parse(origin + s);
  // path_ holds the query too, and slashes in it must not count as directories: on a page at
  // "/a/b?u=/x/y" the link "c" leads to "/a/c".
  const std::string basePath = base.path_.substr(0, base.path_.find('?'));
  if (s.front() == '?') return parse(origin + basePath + s);
  return parse(origin + basePath.substr(0, basePath.rfind('/') + 1) + s);
}

std::string WebUrl::str() const {
  std::string s = scheme_ + "://" + host_;
  if (explicitPort_) s += ":" + std::to_string(port_);
  s += path_;
  if (!fragment_.empty()) s += "#" + fragment_;
  return s;
}

}  // namespace engine
