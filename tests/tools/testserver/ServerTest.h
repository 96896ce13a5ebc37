#pragma once
// A server started on a free port for each test, and a plain HTTP client that signs bodies the
// way the game client does, written out here on its own so a fault in the server's key rule
// cannot hide behind the same fault in the test.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <httplib.h>

#include "engine/data/Json.h"
#include "engine/data/Md5.h"
#include "tools/testserver/TestGameServer.h"

namespace testserver::test {

using engine::json;

inline constexpr std::int64_t kServerTime = 1700000000;
inline constexpr const char* kDevKey = "dorvane-dev-key-local-test-server";
inline constexpr const char* kJsonType = "application/json;charset=UTF-8";

// Key fields in the order the request signs them; every one is also sent.
using Fields = std::vector<std::pair<std::string, json>>;

// Text forms of the values these tests sign: texts as they are, whole numbers in decimal.
inline std::string signText(const json& v) {
    return v.is_string() ? v.get<std::string>() : std::to_string(v.get<std::int64_t>());
}

inline json signedBody(const Fields& keyFields, const json& unsignedFields = json::object(),
                       const std::string& signingKey = kDevKey) {
    json body = unsignedFields;
    std::string material;
    for (const auto& [name, value] : keyFields) {
        body[name] = value;
        material += signText(value);
    }
    body["key"] = engine::md5Hex(material + signingKey);
    return body;
}

struct Answer {
    int status = 0;           // 0 when the exchange failed
    httplib::Error error = httplib::Error::Success;
    std::string text;         // the raw body
    json reply;               // the parsed body, null when it is no JSON

    int result() const { return reply.value("result", -12345); }
    const json& data() const { return reply.at("data"); }
};

class ServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.setTime(kServerTime);
        ASSERT_TRUE(server.start(0)) << server.lastError();
    }

    Answer toAnswer(const httplib::Result& res) const {
        Answer a;
        if (!res) {
            a.error = res.error();
            return a;
        }
        a.status = res->status;
        a.text = res->body;
        a.reply = json::parse(res->body, nullptr, false);
        if (a.reply.is_discarded()) a.reply = nullptr;
        return a;
    }

    httplib::Client client() const {
        httplib::Client c("127.0.0.1", server.port());
        c.set_connection_timeout(5);
        c.set_read_timeout(10);
        return c;
    }

    Answer postText(const std::string& name, const std::string& body) const {
        auto c = client();
        return toAnswer(c.Post(("/dorvane/" + name).c_str(), body, kJsonType));
    }

    Answer post(const std::string& name, const json& body) const { return postText(name, body.dump()); }

    Answer get(const std::string& path) const {
        auto c = client();
        return toAnswer(c.Get(path.c_str()));
    }

    // Logs in to the fixture account and enters server area 8001, where it has its role.
    json enterFixtureRole() {
        Answer a = post("selServer", signedBody({{"accId", 1001}, {"serverId", 8001}}));
        EXPECT_EQ(a.result(), 0) << a.text;
        return a.reply;
    }

    TestGameServer server{TestGameServer::sourceDataDir()};
};

}  // namespace testserver::test
