// Text tests and rewrites.

#include <gtest/gtest.h>

#include "system/utils/tools/StringTools.h"

namespace dorvane {
namespace {

using S = StringTools;

// One table drives all the single-text predicates: each row names a predicate, a text and the
// answer wanted, and the loop calls them the same way. A failure prints the label with the quoted
// text, which keeps blanks visible and tells apart rows sharing a label.
TEST(StringTests, TableOfCases) {
  struct Case {
    const char* what;
    // Every predicate in the table must have exactly this signature. hasAccountChar also takes a
    // length, so it has a test of its own.
    bool (*test)(S::Text);
    const char* text;
    bool expected;
  };
  // Some rows fix surprising answers that callers may lean on: isEmail finds an address inside a
  // longer sentence, isURL takes http in any letter case but not https, isNumber takes an empty
  // text, and isWhitespace wants exactly one character.
  const Case cases[] = {
      {"email", &S::isEmail, "  someone@mail.example.com ", true},
      {"email not anchored", &S::isEmail, "write to a.b@c.de now!", true},
      {"email long ending", &S::isEmail, "x@host.example", true},
      {"email", &S::isEmail, "no-at-sign.com", false},
      {"double", &S::isDouble, " -12.50 ", true},
      {"double", &S::isDouble, "12.", false},
      {"integer", &S::isInteger, "+42", true},
      {"integer", &S::isInteger, "4 2", false},
      {"english", &S::isEnglish, "Dorvane", true},
      {"english", &S::isEnglish, "Dorvane1", false},
      {"chinese trimmed", &S::isChinese, "  镖局 ", true},
      {"chinese", &S::isChinese, "镖局a", false},
      {"chinese empty", &S::isChinese, "", false},
      {"double char", &S::isDoubleChar, "镖局", true},
      {"double char", &S::isDoubleChar, "é", false},
      {"has chinese", &S::hasChineseChar, "abc镖", true},
      {"has chinese", &S::hasChineseChar, "abc", false},
      {"url", &S::isURL, "HTTP://www.Example.com/a?b=1", true},
      {"url secure scheme", &S::isURL, "https://www.example.com/", false},
      {"url angle bracket", &S::isURL, "http://a.b/<script>", false},
      {"url no dot", &S::isURL, "http://localhost/", false},
      {"whitespace", &S::isWhitespace, "\t", true},
      {"whitespace two", &S::isWhitespace, "  ", false},
      {"number empty", &S::isNumber, "", true},
      {"number", &S::isNumber, " 1e3 ", true},
      {"number hex", &S::isNumber, "0x1A", true},
      {"number", &S::isNumber, "12abc", false},
  };
  for (const auto& c : cases) EXPECT_EQ(c.test(c.text), c.expected) << c.what << ": '" << c.text << "'";
}

TEST(StringTests, ANullTextFailsEveryTest) {
  // The braced list compiles only while all ten predicates share one type. Absent differs from
  // empty here: isNumber("") is true, but isNumber of no text is false.
  for (auto test : {&S::isEmail, &S::isNumber, &S::isDouble, &S::isInteger, &S::isEnglish, &S::isChinese,
                    &S::isDoubleChar, &S::hasChineseChar, &S::isURL, &S::isWhitespace})
    EXPECT_FALSE(test(std::nullopt));
  EXPECT_FALSE(S::hasAccountChar(std::nullopt));
  // A default-constructed json is null and counts as no text, while a json number is judged by its
  // value.
  EXPECT_FALSE(S::isNumber(nlohmann::json()));
  EXPECT_TRUE(S::isNumber(nlohmann::json(3)));
  // Two absent texts do not compare equal, unlike two empty std::optional values.
  EXPECT_FALSE(S::equals(std::nullopt, std::nullopt));
  EXPECT_FALSE(S::trim(std::nullopt));
}

TEST(StringTests, AccountNamesUpToLenPlusOneCharacters) {
  struct Case {
    int len;
    std::size_t longest;
  };
  // The limit is len + 1 for 12 and 15, giving 13 and 16, but a len of 5 also allows 16 rather
  // than 6.
  for (const Case c : {Case{5, 16}, Case{12, 13}, Case{15, 16}}) {
    // One 'a' plus longest - 1 times 'b' is exactly the limit; the next line is one character over
    // it.
    EXPECT_TRUE(S::hasAccountChar(std::string("a") + std::string(c.longest - 1, 'b'), c.len)) << c.len;
    EXPECT_FALSE(S::hasAccountChar(std::string("a") + std::string(c.longest, 'b'), c.len)) << c.len;
  }
  EXPECT_TRUE(S::hasAccountChar("a_b-9"));
  EXPECT_FALSE(S::hasAccountChar("_ab"));
  EXPECT_FALSE(S::hasAccountChar("ab cd"));
}

TEST(StringRewrites, TrimPrefixSuffixAndReplace) {
  EXPECT_EQ(S::trim(" \t a b \r\n\v"), "a b");
  EXPECT_EQ(S::ltrim("  a "), "a ");
  EXPECT_EQ(S::rtrim("  a "), "  a");
  EXPECT_TRUE(S::beginsWith("scenes_main_view", "scenes_"));
  EXPECT_TRUE(S::endsWith("bsxml.xml", ".xml"));
  // A suffix longer than the text is a plain false, not a read before its start.
  EXPECT_FALSE(S::endsWith("x", "xml"));
  EXPECT_TRUE(S::equalsIgnoreCase("ABC", "abc"));
  // The first match takes characters 0 and 1, which leaves a single "a" behind the "b".
  EXPECT_EQ(S::replace("aaa", "aa", "b"), "ba") << "left to right without overlap";
  EXPECT_EQ(S::replace("a.b.c", ".", "$"), "a$b$c") << "the search text is literal";
  EXPECT_EQ(S::replace("abc", "", "-"), "a-b-c");
  // An empty search text puts the replacement between characters, not bytes: these two characters
  // take three bytes each in UTF-8, yet only one dash appears.
  EXPECT_EQ(S::replace("镖局", "", "-"), "镖-局");
  EXPECT_EQ(S::remove("a,b,,c", ","), "abc");
}

TEST(StringConversions, Utf16ToUtf8ByteTextAndBack) {
  const std::u16string text = u"A\u00E9\u9556";
  const std::string bytes = S::utf16to8(text);
  // U+00E9 takes two bytes, C3 A9, and U+9556 takes three, E9 95 96.
  EXPECT_EQ(bytes, "A\xC3\xA9\xE9\x95\x96");
  EXPECT_EQ(S::utf8to16(bytes), text);
  // The zero character becomes two bytes, so the result holds no zero byte that could end a C
  // string early.
  EXPECT_EQ(S::utf16to8(std::u16string(1, u'\0')), "\xC0\x80");
  // Each half of a surrogate pair by itself, in three bytes.
  EXPECT_EQ(S::utf16to8(u"\U0001F600").size(), 6u);
  // A stray continuation byte is skipped; a byte missing at the end counts as 0.
  EXPECT_EQ(S::utf8to16("\x80" "A"), u"A");
  // With the missing byte as 0, the parts are 9 << 12 = 0x9000 and 0x15 << 6 = 0x540, together
  // 0x9540.
  EXPECT_EQ(S::utf8to16("\xE9\x95"), std::u16string(1, static_cast<char16_t>(0x9540)));
}

}  // namespace
}  // namespace dorvane
