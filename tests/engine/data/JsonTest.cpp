/*
 * Pins down how JSON text is parsed, read as typed values and written back, and how doubles become
 * text. Parsing yields an optional, with an overload that also fills in an error string, and the
 * typed reads take the parsed value and a default instead of failing. Most checks are tables of
 * input and expected result, run in a loop with SCOPED_TRACE so that a failure names its row. The
 * reads come in two forms, on a value itself and on a key within a holder, and both must convert
 * alike.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/data/Json.h"
#include "engine/data/TextConvert.h"

namespace engine {
namespace {

// One value as it may arrive from a server or a file, and what each typed read makes of it.
// An empty expectation means "the caller's default".
struct ValueCase {
  const char* json;
  std::optional<int> asInt;
  std::optional<double> asDouble;
  std::optional<bool> asBool;
  std::optional<std::string> asString;
};

// Integer reads cut toward zero, so "3.5" gives 3 and -3.7 gives -3. Text converts only if all of
// it is a number, apart from surrounding whitespace: "\t7\n" gives 7, but "12abc" gives the
// default. 4294967296 does not fit an int, so only the int read falls back; the double and bool
// reads still succeed.
const ValueCase kValueCases[] = {
    {"12", 12, 12.0, true, "12"},
    {"\"12\"", 12, 12.0, true, "12"},
    {"\" 7\"", 7, 7.0, true, " 7"},
    {"\"\\t7\\n\"", 7, 7.0, true, "\t7\n"},
    {"\"+5\"", 5, 5.0, true, "+5"},
    {"\"3.5\"", 3, 3.5, true, "3.5"},
    {"-3.7", -3, -3.7, true, "-3.7"},
    {"3.0", 3, 3.0, true, "3"},
    {"0.1", 0, 0.1, true, "0.1"},
    {"\"1e3\"", 1000, 1000.0, true, "1e3"},
    {"0", 0, 0.0, false, "0"},
    {"\"0\"", 0, 0.0, false, "0"},
    {"\"1\"", 1, 1.0, true, "1"},
    {"true", 1, 1.0, true, "true"},
    {"false", 0, 0.0, false, "false"},
    {"\"true\"", std::nullopt, std::nullopt, true, "true"},
    {"\"FALSE\"", std::nullopt, std::nullopt, false, "FALSE"},
    {"\"abc\"", std::nullopt, std::nullopt, std::nullopt, "abc"},
    {"\"\"", std::nullopt, std::nullopt, std::nullopt, ""},
    {"\"12abc\"", std::nullopt, std::nullopt, std::nullopt, "12abc"},
    {"\"0x10\"", std::nullopt, std::nullopt, std::nullopt, "0x10"},
    {"\"nan\"", std::nullopt, std::nullopt, std::nullopt, "nan"},
    {"\"inf\"", std::nullopt, std::nullopt, std::nullopt, "inf"},
    {"\"- 3\"", std::nullopt, std::nullopt, std::nullopt, "- 3"},
    {"4294967296", std::nullopt, 4294967296.0, true, "4294967296"},
    {"1e300", std::nullopt, 1e300, true, "1e+300"},
    {"null", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    {"[1]", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    {"{\"a\":1}", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
};

TEST(JsonRead, EachValueFormGivesTheConvertedValueOrTheDefault) {
  for (const ValueCase& c : kValueCases) {
    SCOPED_TRACE(c.json);
    auto v = parseJson(c.json);
    ASSERT_TRUE(v.has_value());
    // -77 and -1.5 appear nowhere in the table, so a fallback cannot be mistaken for a converted
    // value.
    EXPECT_EQ(asInt(*v, -77), c.asInt.value_or(-77));
    EXPECT_DOUBLE_EQ(asDouble(*v, -1.5), c.asDouble.value_or(-1.5));
    // Both defaults are tried because one alone could hide a fallback: "abc" follows the default
    // each time, while "true" stays true under both.
    EXPECT_EQ(asBool(*v, true), c.asBool.value_or(true));
    EXPECT_EQ(asBool(*v, false), c.asBool.value_or(false));
    EXPECT_EQ(asString(*v, "def"), c.asString.value_or("def"));

    // The keyed reads agree with the value reads.
    json holder = {{"k", *v}};
    EXPECT_EQ(readInt(holder, "k", -77), c.asInt.value_or(-77));
    EXPECT_DOUBLE_EQ(readDouble(holder, "k", -1.5), c.asDouble.value_or(-1.5));
    EXPECT_EQ(readBool(holder, "k", true), c.asBool.value_or(true));
    EXPECT_EQ(readString(holder, "k", "def"), c.asString.value_or("def"));
  }
}

TEST(JsonRead, Int64KeepsLargeIdsExactAndRefusesWhatDoesNotFit) {
  struct Case {
    const char* json;
    std::int64_t expected;
  };
  // -1 marks a refusal. The range ends are exact: INT64_MIN is accepted, while
  // 9223372036854775808, one above the maximum, is not. A fraction is cut off, so "4294967296.9"
  // gives 4294967296.
  const Case cases[] = {
      {"9007199254740993", 9007199254740993},  // not exact as a double
      {"\"9007199254740993\"", 9007199254740993},
      {"-9223372036854775808", INT64_MIN},
      {"\"9223372036854775808\"", -1},  // one past the top
      {"18446744073709551615", -1},
      {"1e19", -1},
      {"\"4294967296.9\"", 4294967296},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    auto v = parseJson(c.json);
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(asInt64(*v, -1), c.expected);
  }
  // This number is too large for int64 but still keeps all its digits as text, so the text read
  // does not go through a signed integer or a double.
  EXPECT_EQ(asString(*parseJson("18446744073709551615")), "18446744073709551615");
}

TEST(JsonRead, MissingKeysAndNonObjectsGiveDefaults) {
  // Covers an absent key, a key holding null, and holders that are not objects at all, including a
  // string whose text equals the key.
  const char* holders[] = {"{}", "{\"k\":null}", "{\"other\":5}", "[1,2]", "\"k\"", "5", "null", "true"};
  for (const char* text : holders) {
    SCOPED_TRACE(text);
    json j = *parseJson(text);
    EXPECT_EQ(readInt(j, "k", 9), 9);
    EXPECT_EQ(readInt64(j, "k", 9), 9);
    EXPECT_DOUBLE_EQ(readDouble(j, "k", 2.5), 2.5);
    EXPECT_TRUE(readBool(j, "k", true));
    EXPECT_EQ(readString(j, "k", "def"), "def");
    // The fallback is an empty container of the requested kind, so a caller can loop over it
    // without checking first.
    EXPECT_TRUE(readArray(j, "k").is_array());
    EXPECT_TRUE(readArray(j, "k").empty());
    EXPECT_TRUE(readObject(j, "k").is_object());
    EXPECT_TRUE(readObject(j, "k").empty());
    // A key that holds null counts as missing here too, as {"k":null} is among the holders.
    EXPECT_FALSE(hasKey(j, "k"));
  }
}

TEST(JsonRead, ArrayAndObjectReadsHandBackOnlyTheirOwnKind) {
  json j = *parseJson(R"({"list":[1,2,3],"map":{"a":1},"text":"[1]"})");
  EXPECT_EQ(readArray(j, "list").size(), 3u);
  // The result refers into j, so it is good only while j lives and that element stays in place.
  EXPECT_EQ(&readArray(j, "list"), &j["list"]);  // no copy
  EXPECT_TRUE(readArray(j, "map").empty());
  // Text that looks like an array is not parsed a second time.
  EXPECT_TRUE(readArray(j, "text").empty());
  EXPECT_EQ(readObject(j, "map").size(), 1u);
  EXPECT_TRUE(readObject(j, "list").empty());
  EXPECT_TRUE(hasKey(j, "text"));
  ASSERT_NE(findKey(j, "map"), nullptr);
  EXPECT_EQ(findKey(j, "missing"), nullptr);
}

TEST(JsonParse, MalformedTextIsRefusedWithAReason) {
  // Trailing commas, single quotes, comments, text after the value and bytes that are not valid
  // UTF-8 are all refused, with no lenient mode.
  const char* cases[] = {"", "   ", "{", "{\"a\":1,}", "[1] x", "nul", "{'a':1}", "\"\xff\"", "[1,]", "// c\n1"};
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    std::string error;
    EXPECT_FALSE(parseJson(text, error).has_value());
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(parseJson(text).has_value());
  }
}

TEST(JsonParse, AcceptsAByteOrderMarkAndClearsTheError) {
  // Starts out filled so that the last check can show a successful parse clears it.
  std::string error = "stale";
  auto v = parseJson("\xEF\xBB\xBF{\"a\":1}", error);
  ASSERT_TRUE(v.has_value());
  EXPECT_EQ(readInt(*v, "a"), 1);
  EXPECT_TRUE(error.empty());
}

TEST(JsonParse, DeepNestingIsRefusedButBracketsInStringsDoNotCount) {
  std::string deep(100000, '[');
  std::string error;
  EXPECT_FALSE(parseJson(deep, error).has_value());
  // The brackets are also unclosed, so the wording of the error is what shows that depth was the
  // reason for the refusal.
  EXPECT_NE(error.find("nested"), std::string::npos);

  // The limit is inclusive: kMaxJsonDepth levels parse, and one more pair around them does not.
  std::string ok = std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']');
  EXPECT_TRUE(parseJson(ok).has_value());
  EXPECT_FALSE(parseJson("[" + ok + "]").has_value());

  // The escaped quote sits between the two runs of brackets. A depth check that took it for the
  // end of the string would count the '{' characters after it as nesting. The decoded string has
  // 1000 + 1 + 1000 = 2001 characters.
  std::string inString = "[\"" + std::string(1000, '[') + "\\\"" + std::string(1000, '{') + "\"]";
  auto v = parseJson(inString);
  ASSERT_TRUE(v.has_value());
  EXPECT_EQ((*v)[0].get<std::string>().size(), 2001u);
}

TEST(JsonDump, InvalidUtf8IsReplacedInsteadOfThrown) {
  // The literal is split because a hex escape takes in every hex digit that follows, and "b" is
  // one.
  json j = {{"name", std::string("a\xff" "b")}, {"n", 3}};
  std::string text;
  EXPECT_NO_THROW(text = dumpJson(j));
  auto back = parseJson(text);
  ASSERT_TRUE(back.has_value());
  // The bad byte comes back as U+FFFD, which is EF BF BD in UTF-8, and its neighbours are kept.
  EXPECT_EQ(readString(*back, "name"), "a\xEF\xBF\xBD" "b");
  EXPECT_EQ(readInt(*back, "n"), 3);
  EXPECT_EQ(dumpJson(json::parse(R"({"a":[1,2]})")), R"({"a":[1,2]})");
  // The second argument is the indent width; without it the output is compact, as in the check
  // above.
  EXPECT_EQ(dumpJson(json::parse(R"({"a":1})"), 2), "{\n  \"a\": 1\n}");
}

TEST(TextConvert, NumberTextDropsTheFractionOnlyWhenThereIsNone) {
  struct Case {
    double value;
    const char* text;
  };
  // Negative zero loses its sign. Whole numbers are not always written out in full: 1e15 is, while
  // 1e20 keeps its exponent.
  const Case cases[] = {{12.0, "12"}, {-3.0, "-3"}, {-0.0, "0"}, {3.5, "3.5"},  {0.1, "0.1"},
                        {1e15, "1000000000000000"}, {1e20, "1e+20"}, {-2.25, "-2.25"}};
  for (const Case& c : cases) EXPECT_EQ(numberToText(c.value), c.text) << c.value;
  EXPECT_EQ(numberToText(std::numeric_limits<double>::quiet_NaN()), "");
  EXPECT_EQ(numberToText(std::numeric_limits<double>::infinity()), "");
}

}  // namespace
}  // namespace engine
