// The test server's chat socket, spoken to by hand over loopback: logins, relayed world and
// private lines, commands turned into notices, notices on a test's command, framing across reads,
// refused frames, and stopping and starting again on the same port.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/tools/testserver/ChatWire.h"
#include "tests/tools/testserver/ServerTest.h"
#include "tools/testserver/ChatSocketServer.h"

namespace testserver::test {
namespace {

using namespace std::chrono_literals;

// The tests talk to the server's real socket through RawClient. Whatever should arrive is waited
// for up to `kCap`, and whatever should not arrive is given a short wait to show up.
class ChatSocket : public ServerTest {
protected:
    ChatSocketServer& chat() { return server.chat(); }

    // A client connected and logged in as the player, once the server has taken the login.
    std::unique_ptr<RawClient> loggedIn(int userID) {
        // Old logins stay in the list, so the wait must be for one more than there were. A fixed
        // count of 1 would let a second client go on before its own login was taken.
        const std::size_t before = chat().logins().size();
        auto c = std::make_unique<RawClient>(chat().port());
        EXPECT_TRUE(c->connected());
        c->send(loginFrame(userID));
        EXPECT_TRUE(chat().waitForLogins(before + 1, kCap));
        return c;
    }
};

// `sHost` joins address and port with a semicolon. The port is asked of the running socket, so a
// client that follows the area list ends up at this very server.
TEST_F(ChatSocket, ServerAreasNameTheChatSocketUnlessATestSetsAnother) {
    ASSERT_TRUE(chat().running());
    Answer a = post("login", signedBody({{"name", "tester01"}, {"pwd", "secret01"}}));
    ASSERT_EQ(a.result(), 0) << a.text;
    for (const auto& area : a.data().at("showServ"))
        EXPECT_EQ(area.at("sHost"), "127.0.0.1;" + std::to_string(chat().port()));
}

TEST_F(ChatSocket, AWorldLineGoesToEveryLoggedInClientWithItsFields) {
    auto alice = loggedIn(80011);
    auto bob = loggedIn(80012);
    RawClient stranger(chat().port());  // connected, never logged in
    ASSERT_EQ(chat().logins()[0].userID, 80011);
    // The type is the second integer of the login frame, which `loginFrame` always writes as 1.
    EXPECT_EQ(chat().logins()[0].userType, 1);

    alice->send(chatFrame(80011, "<b>阿</b>", 0, "", 2, "大家好"));
    // The sender is in the loop too, as it gets its own line back from the server.
    for (RawClient* c : {alice.get(), bob.get()}) {
        auto f = c->next();
        ASSERT_TRUE(f);
        // The relayed line has an id of its own: clients send 30977 and receive 30978.
        EXPECT_EQ(f->id, 30978);
        // Starts behind the four bytes of the user id. `textAt` moves the offset by itself but
        // `intAt` does not, so integers are stepped over by hand: 4 for one, 12 for the three
        // before the message.
        std::size_t at = 4;
        EXPECT_EQ(f->intAt(0), 80011);
        EXPECT_EQ(f->textAt(at), "<b>阿</b>");
        EXPECT_EQ(f->intAt(at), 0);
        at += 4;
        EXPECT_EQ(f->textAt(at), "");
        EXPECT_EQ(f->intAt(at), 2);
        // The 3 and the 9001 are the VIP level and head icon that `chatFrame` puts into each line.
        EXPECT_EQ(f->intAt(at + 4), 3);
        EXPECT_EQ(f->intAt(at + 8), 9001);
        at += 12;
        EXPECT_EQ(f->textAt(at), "大家好");
    }
    EXPECT_FALSE(stranger.next(200ms));
    // One entry, although the line went out to two clients: the list counts lines received, not
    // copies sent.
    ASSERT_EQ(chat().lines().size(), 1u);
    EXPECT_EQ(chat().lines()[0].message, "大家好");
}

// Alice writes to user 2, who is bob. Carol is logged in as well, so being logged in is not enough
// to see a private line.
TEST_F(ChatSocket, APrivateLineReachesOnlyTheAddresseeAndTheSender) {
    auto alice = loggedIn(1);
    auto bob = loggedIn(2);
    auto carol = loggedIn(3);
    alice->send(chatFrame(1, "alice", 2, "bob", 3, "悄悄话"));
    // The two expected copies are read first, so that the relay has taken place before carol's
    // silence is judged.
    EXPECT_TRUE(alice->next());
    EXPECT_TRUE(bob->next());
    EXPECT_FALSE(carol->next(200ms));
}

// The three numbers after "/comm" become the notice's integers at offsets 0, 4 and 8, and the rest
// its text at 12, with the markup kept as typed.
TEST_F(ChatSocket, ACommandLineBecomesANoticeToEveryone) {
    auto alice = loggedIn(1);
    auto bob = loggedIn(2);
    alice->send(chatFrame(1, "alice", 0, "", 2, "/comm:8001:1:0:恭喜<font color='#00ff00'>alice</font>"));
    auto f = bob->next();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->id, 30980);
    EXPECT_EQ(f->intAt(0), 8001);
    EXPECT_EQ(f->intAt(4), 1);
    EXPECT_EQ(f->intAt(8), 0);
    std::size_t at = 12;
    EXPECT_EQ(f->textAt(at), "恭喜<font color='#00ff00'>alice</font>");
}

TEST_F(ChatSocket, ANoticeOnCommandHasTheFrameBytesOfTheFormat) {
    // The length 0x19 is 25: 9 for the header rest and id, 12 for three integers, 2 for the text's
    // length and 2 for "ab". The id 0x7904 is 30980 and 0x1F42 is 8002.
    EXPECT_EQ(ChatSocketServer::noticeFrame({8002, 0, 0, "ab"}),
              (Bytes{0x00, 0x00, 0xAB, 0xCD, 0x00, 0x00, 0x00, 0x19, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00,
                     0x79, 0x04, 0x00, 0x00, 0x1F, 0x42, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                     0x02, 0x61, 0x62}));
    auto alice = loggedIn(1);
    auto bob = loggedIn(2);
    // The second argument limits the notice to user 2.
    chat().sendNotice({8005, 0, 0, "870001##0##60"}, 2);
    auto f = bob->next();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->intAt(0), 8005);
    EXPECT_FALSE(alice->next(200ms));
}

TEST_F(ChatSocket, AFrameInPiecesIsTakenOnceWhole) {
    auto alice = loggedIn(1);
    const Bytes line = chatFrame(1, "alice", 0, "", 2, "分开发送");
    // Ten bytes hold the flag and the length but stop short of the id at offset 15, so the server
    // knows how much is to come and must keep the piece.
    alice->send(Bytes(line.begin(), line.begin() + 10));
    EXPECT_FALSE(chat().waitForLines(1, 100ms));
    alice->send(Bytes(line.begin() + 10, line.end()));
    ASSERT_TRUE(chat().waitForLines(1, kCap));
    EXPECT_EQ(chat().lines()[0].message, "分开发送");
}

TEST_F(ChatSocket, AFrameTheServerCannotTrustClosesThatClient) {
    struct Case {
        const char* label;
        Bytes bytes;
    };
    Bytes badFlag = loginFrame(1);
    // The rest of the frame is a proper login, so the empty login list at the end shows that the
    // flag alone was enough to refuse it.
    badFlag[3] = 0xCE;
    // A length of 8 is one less than the smallest frame, whose seven header bytes and two id bytes
    // make 9.
    Bytes tooShort = {0x00, 0x00, 0xAB, 0xCD, 0x00, 0x00, 0x00, 0x08, 1, 1, 0, 0, 0, 0, 0, 0, 0};
    // The length says 0x00100000, which is 1048576 bytes, while only 17 bytes are sent in all. The
    // server has to close on the length alone and not wait for the rest.
    Bytes tooLong = {0x00, 0x00, 0xAB, 0xCD, 0x00, 0x10, 0x00, 0x00, 1, 1, 0, 0, 0, 0, 0, 0x79, 0x01};
    for (const Case& c : {Case{"wrong flag", badFlag}, Case{"no room for an id", tooShort}, Case{"over 1 MiB", tooLong}}) {
        RawClient client(chat().port());
        client.send(c.bytes);
        EXPECT_TRUE(client.closedByPeer()) << c.label;
    }
    EXPECT_TRUE(chat().logins().empty());
}

TEST_F(ChatSocket, RawBytesGoOutAsGivenAndDroppedClientsSeeThePeerClose) {
    auto alice = loggedIn(1);
    RawClient stranger(chat().port());
    // A connect can succeed before the server has accepted the client, so without this wait the
    // raw frame could go out before the stranger is counted.
    ASSERT_TRUE(chat().waitForClients(2, kCap));
    Bytes fields;
    putInt(fields, 7);
    chat().sendRaw(frameOf(0x1234, fields));
    // Unlike a relayed chat line, a raw frame also reaches the client that never logged in.
    for (RawClient* c : {alice.get(), &stranger}) {
        auto f = c->next();
        ASSERT_TRUE(f);
        EXPECT_EQ(f->id, 0x1234);
        EXPECT_EQ(f->intAt(0), 7);
    }
    chat().dropClients();
    EXPECT_TRUE(alice->closedByPeer());
    EXPECT_TRUE(stranger.closedByPeer());
}

// The port is noted before the stop, since clients were told it in the area list and must find the
// server there again.
TEST_F(ChatSocket, StartedAgainItKeepsItsPortAndTakesNewLogins) {
    const int port = chat().port();
    auto alice = loggedIn(1);
    chat().stop();
    EXPECT_TRUE(alice->closedByPeer());
    EXPECT_FALSE(chat().running());
    ASSERT_TRUE(chat().start()) << chat().lastError();
    EXPECT_EQ(chat().port(), port);
    auto again = loggedIn(1);
    // The list of logins outlasts the restart and holds both, while the count of those logged in
    // covers just the live connection.
    EXPECT_EQ(chat().logins().size(), 2u);
    EXPECT_EQ(chat().loggedInCount(), 1u);
}

}  // namespace
}  // namespace testserver::test
