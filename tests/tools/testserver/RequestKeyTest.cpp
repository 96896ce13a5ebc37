/*
 * Checks how a request is signed: the listed fields are turned into text, joined in list order
 * without separators, followed by the key, and hashed with MD5. The cases go from the text form of
 * one value, through the digest of a whole body, to the comparison with the body's own "key".
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/data/Md5.h"
#include "tools/testserver/RequestKey.h"

namespace testserver {
namespace {

using engine::json;

TEST(RequestKey, WritesEachFieldInTheClientsTextForm) {
    struct Case {
        json value;
        std::string text;
    };
    const Case cases[] = {
        {7, "7"},
        {-3, "-3"},
        {json(18446744073709551615ull), "18446744073709551615"},
        {3.0, "3"},          // a whole number has no fraction
        {-0.0, "0"},
        {1.5, "1.5"},
        {0.1, "0.1"},
        {123456789012.0, "123456789012"},
        {"名字 text", "名字 text"},
        {"", ""},
        {true, "true"},
        {false, "false"},
        {nullptr, "null"},
        {"[1,2]", "[1,2]"},  // lists travel as JSON text
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RequestKey::text(&c.value), c.text) << c.value.dump();
    }
    // A null pointer stands for an absent field and differs from a JSON null, which is written
    // "null".
    EXPECT_EQ(RequestKey::text(nullptr), "undefined");
}

TEST(RequestKey, SignsTheFieldsInTheirOrderThenTheKey) {
    const json body = {{"pwd", "secret01"}, {"name", "tester01"}, {"n", 5}};
    // The list decides the order, not the body, and the unlisted "n" does not enter the digest.
    EXPECT_EQ(RequestKey::compute(body, {"name", "pwd"}, "K"), engine::md5Hex("tester01secret01K"));
    EXPECT_EQ(RequestKey::compute(body, {"pwd", "name"}, "K"), engine::md5Hex("secret01tester01K"));
    // A field the body lacks signs as "undefined".
    EXPECT_EQ(RequestKey::compute(body, {"n", "gone"}, "K"), engine::md5Hex("5undefinedK"));
}

TEST(RequestKey, AcceptsOnlyTheExactLowercaseDigest) {
    json body = {{"name", "a"}};
    const std::string good = engine::md5Hex("aK");
    // Adding "key" leaves the digest valid because it is not among the signed fields.
    body["key"] = good;
    EXPECT_TRUE(RequestKey::matches(body, {"name"}, "K"));
    EXPECT_FALSE(RequestKey::matches(body, {"name"}, "other"));

    std::string upper = good;
    for (auto& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Values that are not strings must be refused without an exception.
    for (const json& bad : {json(upper), json(good + " "), json(nullptr), json(42)}) {
        body["key"] = bad;
        EXPECT_FALSE(RequestKey::matches(body, {"name"}, "K")) << bad.dump();
    }
    body.erase("key");
    EXPECT_FALSE(RequestKey::matches(body, {"name"}, "K"));
}

}  // namespace
}  // namespace testserver
