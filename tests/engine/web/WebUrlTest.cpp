/*
 * Checks which addresses WebUrl accepts, how it normalises them and how a page's links resolve
 * against its own address. Both tests walk a table in which a null expectation means the address
 * must be refused, and otherwise compare the normal form as a string.
 */
#include <gtest/gtest.h>

#include "engine/web/WebUrl.h"

using namespace engine;

TEST(WebUrl, OnlyHttpAndHttpsAddressesParse) {
  struct Case {
    const char* text;
    const char* normal;  // null: refused
  };
  // Accepted addresses come back trimmed, with scheme and host in lower case, "/" for an empty
  // path, dot segments resolved (/a/b/../c/./d gives /a/c/d) and blanks and non-ASCII bytes
  // percent-encoded. The refused rows cover other schemes, a missing host, user info, a backslash,
  // and ports that are 0, too large or not a number.
  const Case cases[] = {
      {"http://notice.example.com/index.html", "http://notice.example.com/index.html"},
      {"HTTPS://Notice.Example.COM", "https://notice.example.com/"},
      {"  https://a.cn:8443/p?q=1#top \n", "https://a.cn:8443/p?q=1#top"},
      {"http://127.0.0.1:18080/notice?0.5", "http://127.0.0.1:18080/notice?0.5"},
      {"http://[::1]:8080/x", "http://[::1]:8080/x"},
      {"http://a.cn/a/b/../c/./d", "http://a.cn/a/c/d"},
      {"http://a.cn/公告 页", "http://a.cn/%E5%85%AC%E5%91%8A%20%E9%A1%B5"},
      {"http://a.cn:/x", "http://a.cn/x"},
      {"javascript:alert(1)", nullptr},
      {"java\nscript:alert(1)", nullptr},
      {"JavaScript:alert(1)", nullptr},
      {"file:///etc/passwd", nullptr},
      {"data:text/html,<b>x</b>", nullptr},
      {"mailto:gm@example.com", nullptr},
      {"ftp://a.cn/x", nullptr},
      {"http:a.cn/x", nullptr},
      {"http://", nullptr},
      {"http://user:pw@good.cn/", nullptr},
      {"http://good.cn\\@evil.cn/", nullptr},
      {"http://a.cn:0/", nullptr},
      {"http://a.cn:65536/", nullptr},
      {"http://a.cn:99999999999/", nullptr},
      {"http://a.cn:8o/", nullptr},
      {"http://a b.cn/", nullptr},
      {"", nullptr},
      {"/relative/only", nullptr},
  };
  for (const auto& k : cases) {
    const auto u = WebUrl::parse(k.text);
    if (!k.normal) {
      EXPECT_FALSE(u) << k.text;
      continue;
    }
    // Fatal, because the next line dereferences the result.
    ASSERT_TRUE(u) << k.text;
    EXPECT_EQ(u->str(), k.normal) << k.text;
  }
  const auto u = WebUrl::parse("https://a.cn:8443/p?q=1");
  EXPECT_EQ(u->host(), "a.cn");
  EXPECT_EQ(u->port(), 8443);
  // The path carries the query with it.
  EXPECT_EQ(u->path(), "/p?q=1");
  // Without a port in the text, port() gives the default of the scheme.
  EXPECT_EQ(WebUrl::parse("https://a.cn")->port(), 443);
  EXPECT_EQ(WebUrl::parse("http://a.cn")->port(), 80);
}

TEST(WebUrl, LinksResolveAgainstThePageAddress) {
  const auto base = WebUrl::parse("https://notice.example.com:8443/game/news/index.html?v=3");
  ASSERT_TRUE(base);
  struct Case {
    const char* href;
    const char* resolved;  // null: leads nowhere on the web
  };
  // The page lies in /game/news/, two levels deep, so the four ".." steps stop at the root instead
  // of failing. A bare query keeps index.html and replaces only v=3, and a "//" address takes over
  // the scheme but not port 8443.
  const Case cases[] = {
      {"detail.html", "https://notice.example.com:8443/game/news/detail.html"},
      {"./a/b.html", "https://notice.example.com:8443/game/news/a/b.html"},
      {"../up.html", "https://notice.example.com:8443/game/up.html"},
      {"../../../../top.html", "https://notice.example.com:8443/top.html"},
      {"/root.html", "https://notice.example.com:8443/root.html"},
      {"?page=2", "https://notice.example.com:8443/game/news/index.html?page=2"},
      {"//cdn.example.com/x.apk", "https://cdn.example.com/x.apk"},
      {"http://other.cn/x", "http://other.cn/x"},
      {"#section2", nullptr},
      {"", nullptr},
      {"javascript:void(0)", nullptr},
      {" javascript:alert(1)", nullptr},
      {"file:///sdcard/x.apk", nullptr},
      {"mailto:a@b.cn", nullptr},
  };
  for (const auto& k : cases) {
    const auto u = WebUrl::resolve(*base, k.href);
    if (!k.resolved) {
      EXPECT_FALSE(u) << k.href;
      continue;
    }
    ASSERT_TRUE(u) << k.href;
    EXPECT_EQ(u->str(), k.resolved) << k.href;
  }
}
