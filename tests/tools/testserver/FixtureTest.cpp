/*
 * Checks how the test server gets its data and settings: placeholders in fixtures, the fixture
 * folder read at start, fixtures and state changed while it runs, and the command line. Tests of
 * starting and stopping build their own servers, on port 0 so that the system picks a free port,
 * and often on a temporary folder. The tests of overrides and state use the server that ServerTest
 * already has running.
 */
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "tests/tools/testserver/ServerTest.h"
#include "tools/testserver/Placeholders.h"
#include "tools/testserver/ServerOptions.h"

namespace testserver::test {
namespace {

namespace fs = std::filesystem;

// Starts out empty, so a test decides exactly which fixture files the server finds. The folder and
// its contents are removed when the object goes out of scope.
class TempFolder {
public:
    TempFolder() {
        path_ = fs::temp_directory_path() / ("testserver-" + std::to_string(std::random_device{}()));
        fs::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    void write(const std::string& name, const std::string& text) const {
        std::ofstream(path_ / name, std::ios::binary) << text;
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

TEST(Placeholders, FillInThisServersAddressAndTime) {
    Placeholders p({"http://127.0.0.1:4000/dorvane/", "127.0.0.1", 4000, "10.0.0.2", 4100, 1000});
    // A string that is nothing but a port or time placeholder becomes a number, so "{{now-600}}"
    // with now at 1000 gives 400. Inside longer text the value is written as text. An unknown
    // name, a malformed offset and an unclosed brace are left as they stand.
    const json in = {
        {"sIP", "{{server}}"},
        {"sHost", "{{chatHost}};{{chatPort}}"},
        {"port", "{{port}}"},
        {"cTime", "{{now-600}}"},
        {"later", "{{now+5}}"},
        {"now", "{{now}}"},
        {"text", "at {{now}} on {{host}}:{{port}}"},
        {"other", "{{unknown}} and {{now-x}} stay"},
        {"open", "{{server"},
        {"list", {"{{port}}", 3, nullptr}},
    };
    const json out = p.apply(in);
    EXPECT_EQ(out["sIP"], "http://127.0.0.1:4000/dorvane/");
    EXPECT_EQ(out["sHost"], "10.0.0.2;4100");
    EXPECT_EQ(out["port"], 4000);
    EXPECT_EQ(out["cTime"], 400);
    EXPECT_EQ(out["later"], 1005);
    EXPECT_EQ(out["now"], 1000);
    EXPECT_EQ(out["text"], "at 1000 on 127.0.0.1:4000");
    EXPECT_EQ(out["other"], "{{unknown}} and {{now-x}} stay");
    EXPECT_EQ(out["open"], "{{server");
    EXPECT_EQ(out["list"], (json{4000, 3, nullptr}));
}

// The JSON is cut off on purpose. Returning false is not enough: the error must name the file or
// folder at fault, and the server must not be left running.
TEST(TestGameServerStart, FailsClearlyOnABadFixtureFolder) {
    TempFolder folder;
    folder.write("accounts.json", R"({"accounts": [)");
    TestGameServer broken(folder.path());
    EXPECT_FALSE(broken.start(0));
    EXPECT_NE(broken.lastError().find("accounts.json"), std::string::npos) << broken.lastError();
    EXPECT_FALSE(broken.running());

    TestGameServer missing(folder.path() / "nowhere");
    EXPECT_FALSE(missing.start(0));
    EXPECT_NE(missing.lastError().find("nowhere"), std::string::npos) << missing.lastError();
}

// No fixture file is required. With no accounts, a signed login still gets an ordinary reply with
// an error result, and the version list is still served.
TEST(TestGameServerStart, ServesAnEmptyFolderWithoutCrashing) {
    TempFolder folder;
    TestGameServer bare(folder.path());
    ASSERT_TRUE(bare.start(0)) << bare.lastError();
    httplib::Client c("127.0.0.1", bare.port());
    auto res = c.Post("/dorvane/login", signedBody({{"name", "a"}, {"pwd", "b"}}).dump(), kJsonType);
    ASSERT_TRUE(res);
    EXPECT_EQ(json::parse(res->body).at("result"), 100005);
    auto list = c.Get("/versionList");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->status, 200);
}

TEST(TestGameServerStart, RefusesABusyPortAndRestarts) {
    TestGameServer first(TestGameServer::sourceDataDir());
    ASSERT_TRUE(first.start(0));
    TestGameServer second(TestGameServer::sourceDataDir());
    // The second server asks for the port the first one really got, which port() reports after a
    // start on 0.
    EXPECT_FALSE(second.start(first.port()));
    EXPECT_NE(second.lastError().find(std::to_string(first.port())), std::string::npos);
    EXPECT_FALSE(first.start(0));  // already running

    first.stop();
    EXPECT_FALSE(first.running());
    ASSERT_TRUE(first.start(0)) << first.lastError();
    // The port is read again because a restart on port 0 may be given a different one.
    httplib::Client c("127.0.0.1", first.port());
    EXPECT_TRUE(c.Get("/versionList"));
}

// The override is set while the server is running and applies to the next login. Its placeholders
// are filled in for the reply, so sIP comes back as the server's own base URL and cTime as its set
// time.
TEST_F(ServerTest, AFixtureOverrideIsServedAndKeepsPlaceholders) {
    server.setFixture("servers", {{"servers", json::array({{{"sId", 5}, {"sName", "测试"}, {"sIP", "{{server}}"},
                                                            {"sHost", "{{host}};{{chatPort}}"}, {"order", 1},
                                                            {"stat", 0}, {"load", 0}, {"cTime", "{{now}}"},
                                                            {"uTime", 0}}})}});
    Answer a = post("login", signedBody({{"name", "tester01"}, {"pwd", "secret01"}}));
    ASSERT_EQ(a.data().at("showServ").size(), 1u);
    const json& area = a.data().at("showServ")[0];
    EXPECT_EQ(area.at("sId"), 5);
    EXPECT_EQ(area.at("sIP"), server.baseUrl());
    EXPECT_EQ(area.at("cTime"), kServerTime);
}

TEST_F(ServerTest, TestsCanReadAndChangeTheState) {
    server.withState([](GameState& state) { state.addAccount("fromatest", "password9"); });
    EXPECT_EQ(post("login", signedBody({{"name", "fromatest"}, {"pwd", "password9"}})).result(), 0);
    bool found = false;
    // Only a bool is carried out of the callback, so nothing that belongs to the state is used
    // after withState has returned.
    server.withState([&](GameState& state) { found = state.findAccountByName("fromatest").has_value(); });
    EXPECT_TRUE(found);
}

TEST(ServerOptions, ReadsTheCommandLine) {
    std::string error;
    auto defaults = ServerOptions::parse({}, error);
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->port, 18080);
    EXPECT_EQ(defaults->dataDir, TestGameServer::sourceDataDir());
    EXPECT_EQ(defaults->signingKey, kDevKey);

    // Port 0 is valid for --port, where it lets the system choose, but the list below refuses it
    // for --chat, since clients need a real port to connect to.
    auto set = ServerOptions::parse({"--port", "0", "--data", "/tmp/x", "--key", "k", "--chat", "10.0.0.1:9000",
                                     "--seed", "7"}, error);
    ASSERT_TRUE(set) << error;
    EXPECT_EQ(set->port, 0);
    EXPECT_EQ(set->dataDir, "/tmp/x");
    EXPECT_EQ(set->signingKey, "k");
    EXPECT_EQ(set->chatHost, "10.0.0.1");
    EXPECT_EQ(set->chatPort, 9000);
    EXPECT_EQ(set->seed, 7u);
    // Without --seed the option stays unset, which is not the same as a seed of 0.
    EXPECT_FALSE(defaults->seed);

    // A number must fill the whole argument, so "80x" and "7s" fail, and a port must fit in 16
    // bits, so 70000 fails.
    const std::vector<std::vector<std::string>> bad = {
        {"--port"}, {"--port", "70000"}, {"--port", "-1"}, {"--port", "80x"}, {"--key", ""},
        {"--chat", "nohost"}, {"--chat", "h:0"}, {"--chat", ":9000"}, {"--verbose"},
        {"--seed", "x"}, {"--seed", "-1"}, {"--seed", "7s"},
    };
    for (const auto& args : bad) {
        EXPECT_FALSE(ServerOptions::parse(args, error)) << args[0];
        EXPECT_FALSE(error.empty()) << args[0];
    }
    // Help also returns no options, and only the empty error tells it apart from a mistake. The
    // loop above left a message in error, so parse has to clear it.
    EXPECT_FALSE(ServerOptions::parse({"--help"}, error));
    EXPECT_TRUE(error.empty());
}

}  // namespace
}  // namespace testserver::test
