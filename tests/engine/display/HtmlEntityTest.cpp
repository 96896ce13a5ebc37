// Character references in HTML text become the character they name; one that names no character
// (a surrogate half) becomes U+FFFD, so no text run ever carries invalid UTF-8.

#include <gtest/gtest.h>

#include <string>

#include "engine/display/TextField.h"

namespace {

std::string shown(const std::string& html) {
  std::string out;
  for (const auto& run : engine::TextField::parseHtml(html, engine::TextFormat())) out += run.text;
  return out;
}

TEST(HtmlEntities, EachReferenceShowsItsCharacterAndASurrogateShowsTheReplacementCharacter) {
  struct Case {
    const char* html;
    const char* text;
  };
  const Case cases[] = {
      {"a&#x41;&#66;", "aAB"},
      {"&#x4E2D;&#25991;", "中文"},
      {"&#x1F600;", "\xF0\x9F\x98\x80"},
      {"&#xDBFF;", "\xEF\xBF\xBD"},
      {"&#xD800;&#xDC00;", "\xEF\xBF\xBD\xEF\xBF\xBD"},  // a pair written as two references is two halves
      {"&#57343;x", "\xEF\xBF\xBDx"},                        // U+DFFF in decimal
      {"&#xD7FF;&#xE000;", "\xED\x9F\xBF\xEE\x80\x80"},     // the neighbours of the range stay
      {"&lt;&amp;&gt;", "<&>"},
  };
  for (const auto& c : cases) EXPECT_EQ(shown(c.html), c.text) << c.html;
}

}  // namespace
