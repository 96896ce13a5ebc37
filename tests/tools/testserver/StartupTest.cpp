/*
 * Checks the version reply, the channel list and the table and page files fetched by GET. Expected
 * texts are read straight from the source data folder and addresses are built from the running
 * server's port and base URL, so the tests hold on whichever free port it took. The version
 * arithmetic needs no server and is tested by a direct call.
 */
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "tests/tools/testserver/ServerTest.h"
#include "tools/testserver/VersionInterface.h"

namespace testserver::test {
namespace {

json versionBody(const std::string& version) {
    // The version is signed before the app id: "1.0.0" and 11 give "1.0.011", followed by kDevKey.
    return signedBody({{"version", version}, {"openAppId", 11}});
}

std::string sourceFile(const std::string& relative) {
    // Binary mode keeps line endings as they are, for a byte-for-byte comparison. A file that
    // cannot be opened yields an empty string.
    std::ifstream in(TestGameServer::sourceDataDir() / relative, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

TEST_F(ServerTest, VersionReplyListsTheServersTables) {
    Answer a = post("version", versionBody("1.0.0"));
    ASSERT_EQ(a.result(), 0) << a.text;
    EXPECT_EQ(a.data().at("urlArr"), server.fixture("version").at("urlArr"));
    EXPECT_FALSE(a.data().contains("versionUrl"));
}

TEST_F(ServerTest, VersionReplyOffersANewerPackageOnly) {
    // The base URL put in for {{server}} ends in a slash, so none stands before the file name.
    server.setFixture("version", {{"packageVersion", "1.2.0"}, {"versionUrl", "{{server}}dorvane.pkg"}});
    struct Case {
        const char* client;
        bool offered;
    };
    // 1.10 counts as 1 * 1000 + 10, far below 1.2.0.
    for (const auto& c : {Case{"1.0.0", true}, Case{"1.1.999", true}, Case{"1.2.0", false},
                          Case{"1.3.0", false}, Case{"1.10", true}}) {
        Answer a = post("version", versionBody(c.client));
        ASSERT_EQ(a.result(), 0) << a.text;
        // 1.1.999 weighs 1001999, just below the 1002000 of 1.2.0, and is still offered the
        // package; an equal version is not.
        EXPECT_EQ(a.data().contains("versionUrl"), c.offered) << c.client;
        if (c.offered) {
            EXPECT_EQ(a.data().at("versionUrl"), server.baseUrl() + "dorvane.pkg");
        }
    }
}

TEST(VersionNumber, WeighsThePiecesByThousands) {
    // Each piece is added to the sum so far times 1000: 1, then 1002, then 1002003. A piece that
    // is no number counts as 0 but keeps its place, while a missing one is not filled in.
    EXPECT_EQ(VersionInterface::versionNumber("1.2.3"), 1002003);
    EXPECT_EQ(VersionInterface::versionNumber("1.2"), 1002);
    EXPECT_EQ(VersionInterface::versionNumber("1.x.3"), 1000003);
    EXPECT_EQ(VersionInterface::versionNumber(""), 0);
    // Wraps in 32 bits as the client's sum does: 5 * 1000^4 mod 2^32, read as signed.
    EXPECT_EQ(VersionInterface::versionNumber("5.0.0.0.0"), static_cast<std::int32_t>(5000000000000ull % 4294967296ull));
}

TEST_F(ServerTest, VersionListHasOneEntryPerChannelPointingHere) {
    Answer a = get("/versionList");
    ASSERT_EQ(a.status, 200);
    ASSERT_TRUE(a.reply.is_array()) << a.text;
    std::set<int> channels;
    for (const auto& entry : a.reply) {
        channels.insert(entry.at("channelId").get<int>());
        EXPECT_EQ(entry.at("loginIp"), "127.0.0.1");
        EXPECT_EQ(entry.at("loginPort"), server.port());
        EXPECT_TRUE(entry.at("clientVersionCode").is_string());
        EXPECT_EQ(entry.at("noticeUrl"), server.baseUrl() + "notice.html");
    }
    // The set drops duplicates, so equal sizes mean that no channel is listed twice.
    EXPECT_EQ(channels.size(), a.reply.size());
    EXPECT_EQ(channels, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(server.versionListUrl(), "http://127.0.0.1:" + std::to_string(server.port()) + "/versionList");
}

TEST_F(ServerTest, ServesTableFilesByNameWithOrWithoutTheirType) {
    const std::string shipped = sourceFile("tables/language.xml");
    // Guards the comparison below, which would mean little against an empty text.
    ASSERT_FALSE(shipped.empty());
    for (const char* path : {"/dorvane/language", "/dorvane/language.xml"}) {
        Answer a = get(path);
        EXPECT_EQ(a.status, 200) << path;
        EXPECT_EQ(a.text, shipped) << path;
    }
    // A wrong type is not swapped for the one that exists.
    EXPECT_EQ(get("/dorvane/language.json").status, 404);
    EXPECT_EQ(get("/dorvane/nosuchtable").status, 404);

    Answer notice = get("/dorvane/notice.html");
    EXPECT_EQ(notice.status, 200);
    EXPECT_EQ(notice.text, sourceFile("pages/notice.html"));
}

TEST_F(ServerTest, RefusesFileNamesThatCouldLeaveTheTablesFolder) {
    // %2F decodes to a slash, so "..%2Fplayer.json" becomes "../player.json". The other names try
    // a folder prefix, an absolute path, a foreign or doubled type, a leading dot and no name at
    // all.
    const char* refused[] = {
        "/dorvane/..%2Fplayer.json",       // the fixture one folder up
        "/dorvane/../tables/language.xml",
        "/dorvane/tables%2Flanguage.xml",
        "/dorvane/%2Fetc%2Fpasswd",
        "/dorvane/language.exe",
        "/dorvane/language.xml.txt",
        "/dorvane/.hidden",
        "/dorvane/",
    };
    for (const char* path : refused) {
        Answer a = get(path);
        EXPECT_TRUE(a.status == 400 || a.status == 404) << path << " gave " << a.status;
        // The status alone would not reveal file content sent along with it, so the body is
        // searched as well.
        EXPECT_EQ(a.text.find("accounts"), std::string::npos) << path;
        EXPECT_EQ(a.text.find("<languages>"), std::string::npos) << path;
    }
}

}  // namespace
}  // namespace testserver::test
