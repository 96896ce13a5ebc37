// The wire form of a request: body encoding and the request key the server checks.

#include <gtest/gtest.h>

#include "application/utils/connection/RequestKey.h"
#include "tools/testserver/RequestKey.h"

namespace dorvane {
namespace {

using json = nlohmann::json;

TEST(RequestKeyText, EachValueHasOneTextForm) {
  struct Case {
    json value;
    const char* text;
  };
  const Case cases[] = {
      {80011, "80011"},        {-3, "-3"},         {3.0, "3"},          {1.5, "1.5"},     {0.1, "0.1"},
      {"abc", "abc"},          {"", ""},           {true, "true"},      {false, "false"}, {nullptr, "null"},
      {"[1,2]", "[1,2]"},      {1700000000123LL, "1700000000123"},
  };
  for (const auto& c : cases) EXPECT_EQ(RequestKey::text(&c.value), c.text) << c.value;
  EXPECT_EQ(RequestKey::text(nullptr), "undefined");
}

TEST(RequestKeyBody, ListsObjectsAndNullTravelAsJsonText) {
  const json body = RequestKey::encodeBody({{"ids", {1, 2}}, {"o", {{"a", 1}}}, {"z", nullptr}, {"n", 2}, {"t", "x"}});
  EXPECT_EQ(body, json({{"ids", "[1,2]"}, {"o", "{\"a\":1}"}, {"z", "null"}, {"n", 2}, {"t", "x"}}));
  EXPECT_EQ(RequestKey::encodeBody(json::array({1})), json::object());
}

TEST(RequestKeyDigest, TheKeyIsTheMd5OfTheFieldTextsThenTheSigningKey) {
  const json body =
      RequestKey::encodeBody({{"n", 1.5}, {"f", true}, {"ids", {1, 2}}, {"z", nullptr}, {"w", 3}, {"c", "镖"}});
  const std::vector<std::string> fields = {"n", "f", "ids", "z", "absent", "w", "c"};
  const char* signingKey = "0123456789abcdef0123456789abcdef";
  // printf '%s' '1.5true[1,2]nullundefined3镖0123456789abcdef0123456789abcdef' | md5sum
  EXPECT_EQ(RequestKey::compute(body, fields, signingKey), "afd4f0305b53c8ec5d9e788e6ce7adf4");
  // The test server's rule, written apart from ours, agrees.
  EXPECT_EQ(RequestKey::compute(body, fields, signingKey), testserver::RequestKey::compute(body, fields, signingKey));
  // The order of the fields is part of the key.
  EXPECT_NE(RequestKey::compute(body, {"f", "n"}, signingKey), RequestKey::compute(body, {"n", "f"}, signingKey));
}

// The body and key written straight from the fields are the ones the encoded body gives, for
// every kind of value a request class puts in.
TEST(RequestKeyBody, TheTextWrittenFromTheFieldsIsTheEncodedBodysText) {
  const json fields = {
      {"i", 80011},
      {"neg", -3},
      {"big", 18446744073709551615ULL},
      {"whole", 4101.0},
      {"huge", 1e300},
      {"frac", 0.1},
      {"t", "镖局 \"quoted\" \\ back\nline\t\x01" "\x7f"},
      {"bad", std::string("a\xff\xc3" "b")},
      {"empty", ""},
      {"yes", true},
      {"none", nullptr},
      {"ids", {1, 2.0, 3.5}},
      {"obj", {{"k", {{"deep", 7.0}}}, {"s", "镖"}}},
      {"emptyList", json::array()},
      {"emptyObject", json::object()},
      {"odd key \"x\"", 1},
      {"key", "afd4f0305b53c8ec5d9e788e6ce7adf4"},
  };
  const json samples[] = {fields, json::object(), json{{"only", 1}}, json::array({1}), json(3), json()};
  std::vector<std::string> names;
  for (auto it = fields.begin(); it != fields.end(); ++it) names.push_back(it.key());
  names.push_back("absent");
  for (const json& f : samples) {
    SCOPED_TRACE(f.dump(-1, ' ', false, json::error_handler_t::replace));
    const json body = RequestKey::encodeBody(f);
    EXPECT_EQ(RequestKey::bodyText(f), body.dump(-1, ' ', false, json::error_handler_t::replace));
    EXPECT_EQ(RequestKey::sign(f, names, "K"), RequestKey::compute(body, names, "K"));
    EXPECT_EQ(RequestKey::sign(f, {"whole", "ids", "none", "absent"}, "K"),
              RequestKey::compute(body, {"whole", "ids", "none", "absent"}, "K"));
  }
}

}  // namespace
}  // namespace dorvane
