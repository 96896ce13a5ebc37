// The chat connection over loopback against the test server's chat socket: frames cut from the
// stream whatever the reads, frames it cannot trust, the send queue and its order around the
// login, and the retry rule on the engine clock.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "halvoret/common/net/CppData.h"
#include "halvoret/common/net/MessgUtil.h"
#include "halvoret/common/net/PackageProcesser.h"
#include "halvoret/common/net/QLTSocket.h"
#include "halvoret/common/vo/ChatRequest.h"
#include "halvoret/common/vo/LoginRequest.h"
#include "tests/client/chat/ChatTestSupport.h"
#include "tools/testserver/ChatSocketServer.h"

namespace dorvane {
namespace {

using namespace dorvane::testing;
using Bytes = std::vector<std::uint8_t>;
using testserver::ChatSocketServer;

constexpr const char* kHost = "127.0.0.1";

CppData frameOf(const IMessage& msg) {
  MessgUtil codec;
  auto frame = codec.writeMsg(msg);
  EXPECT_TRUE(frame);
  PackageProcesser::finishFrame(*frame);
  return *frame;
}

CppData loginFrame(int userID) {
  LoginRequest login;
  login.userID = userID;
  return frameOf(login);
}

CppData lineFrame(const std::string& message) {
  ChatRequest line;
  line.userID = 80011;
  line.chatType = 2;
  line.message = message;
  return frameOf(line);
}

// A frame of the wire format with a body of `fieldBytes` zero bytes, from the server's writer.
Bytes serverFrame(std::uint16_t id, std::size_t fieldBytes = 0) { return ChatSocketServer::frame(id, Bytes(fieldBytes, 0)); }

class ChatConnection : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(server.start()) << server.lastError(); }

  // A connection that records what it reports, with the time of each report on the engine clock,
  // and logs in at every opening as the chat proxy does.
  std::unique_ptr<QLTSocket> makeSocket() {
    QLTSocket::Handlers h;
    h.connected = [this](bool byRetry) {
      (byRetry ? reconnects : connects).push_back(clock.now());
      if (loginOnConnect) socket->sendData(loginFrame(80011));
    };
    h.disconnected = [this] { disconnects.push_back(clock.now()); };
    h.frame = [this](const PackageHead& head, CppData& body) {
      body.setPosition(0);
      frameIds.push_back(body.readShort());
      bodySizes.push_back(head.bodySize);
    };
    return std::make_unique<QLTSocket>(std::move(h));
  }

  // Open once the server holds this connection alone: a connection replaced here may still be
  // its one client until it sees it closed, and what it is sent then is lost.
  void connect() {
    const std::size_t accepted = server.acceptedCount();
    socket = makeSocket();
    socket->startUp(kHost, server.port());
    ASSERT_TRUE(clock.pollUntil([&] {
      return socket->isOpen() && server.acceptedCount() == accepted + 1 && server.clientCount() == 1;
    }));
  }

  // Frames of the clock until `seconds` have passed, letting each connection attempt finish
  // (refused at once on loopback) before the clock moves on.
  void runFor(double seconds) {
    const double end = clock.now() + seconds;
    while (clock.now() < end - 1e-9) {
      clock.frame();
      clock.pollUntil([&] { return !socket->connecting(); });
    }
  }

  static void expectSteps(const std::vector<double>& times, double step) {
    for (std::size_t i = 1; i < times.size(); ++i) EXPECT_DOUBLE_EQ(times[i] - times[i - 1], step) << "report " << i;
  }

  ChatClock clock{0.5};
  ChatSocketServer server;
  std::unique_ptr<QLTSocket> socket;
  bool loginOnConnect = false;
  std::vector<double> connects;
  std::vector<double> reconnects;
  std::vector<double> disconnects;
  std::vector<int> frameIds;
  std::vector<int> bodySizes;
};

TEST_F(ChatConnection, AFrameSplitOverTwoReadsIsDeliveredOnceAfterTheSecond) {
  connect();
  const Bytes frame = serverFrame(30979, 8);  // 25 bytes, as a login would be
  ASSERT_EQ(frame.size(), 25u);
  server.sendRaw(Bytes(frame.begin(), frame.begin() + 10));
  ASSERT_TRUE(clock.pollUntil([&] { return socket->bufferedBytes() == 10; }));
  EXPECT_TRUE(frameIds.empty());
  server.sendRaw(Bytes(frame.begin() + 10, frame.end()));
  ASSERT_TRUE(clock.pollUntil([&] { return !frameIds.empty(); }));
  clock.frames(5);
  EXPECT_EQ(frameIds, std::vector<int>{30979});
  EXPECT_EQ(bodySizes, std::vector<int>{17});
}

TEST_F(ChatConnection, TwoFramesInOneReadAreDeliveredInOrder) {
  connect();
  Bytes both = serverFrame(30978, 3);
  const Bytes second = serverFrame(30980, 0);
  both.insert(both.end(), second.begin(), second.end());
  server.sendRaw(both);
  ASSERT_TRUE(clock.pollUntil([&] { return frameIds.size() == 2; }));
  EXPECT_EQ(frameIds, (std::vector<int>{30978, 30980}));
}

TEST_F(ChatConnection, AFrameOfExactly1MiBIsDelivered) {
  connect();
  server.sendRaw(serverFrame(30980, QLTSocket::kMaxFrameBytes - 17));
  ASSERT_TRUE(clock.pollUntil([&] { return !frameIds.empty(); }, 5000ms));
  EXPECT_TRUE(socket->isOpen());
  EXPECT_TRUE(disconnects.empty());
}

TEST_F(ChatConnection, AFrameItCannotTrustClosesTheConnectionAndTheRetryBringsANewOne) {
  struct Case {
    const char* label;
    Bytes bytes;
  };
  Bytes wrongFlag = serverFrame(30978, 4);
  wrongFlag[2] = 0x12;
  Bytes noId = {0x00, 0x00, 0xAB, 0xCD, 0x00, 0x00, 0x00, 0x08, 1, 1, 0, 0, 0, 0, 0};
  // The head of a frame one byte over 1 MiB; the body never has to arrive.
  Bytes overMiB = {0x00, 0x00, 0xAB, 0xCD, 0x00, 0x0F, 0xFF, 0xF9, 1, 1, 0, 0, 0, 0, 0};
  Bytes hugeLength = {0x00, 0x00, 0xAB, 0xCD, 0x7F, 0xFF, 0xFF, 0xFF, 1, 1, 0, 0, 0, 0, 0};
  for (const Case& c : {Case{"wrong flag", wrongFlag}, Case{"no room for an id", noId},
                        Case{"over 1 MiB", overMiB}, Case{"2 GiB announced", hugeLength}}) {
    SCOPED_TRACE(c.label);
    disconnects.clear();
    reconnects.clear();
    frameIds.clear();
    connect();
    const std::size_t accepted = server.acceptedCount();
    server.sendRaw(c.bytes);
    ASSERT_TRUE(clock.pollUntil([&] { return !disconnects.empty(); }));
    EXPECT_FALSE(socket->isOpen());
    EXPECT_TRUE(socket->retryPending());
    EXPECT_TRUE(frameIds.empty());
    runFor(QLTSocket::RECONNECT_TIME_INTERVAL / 1000.0);
    ASSERT_TRUE(clock.pollUntil([&] { return socket->isOpen(); }));
    EXPECT_EQ(reconnects.size(), 1u);
    EXPECT_TRUE(clock.pollUntil([&] { return server.acceptedCount() == accepted + 1; }));
    EXPECT_EQ(disconnects.size(), 1u);
  }
}

TEST_F(ChatConnection, ALineSentWhileConnectingGoesOutAfterTheLogin) {
  loginOnConnect = true;
  socket = makeSocket();
  socket->startUp(kHost, server.port());
  socket->sendData(lineFrame("早"));
  EXPECT_EQ(socket->queuedFrames(), 1u);
  ASSERT_TRUE(clock.pollUntil([&] { return server.frameIds().size() == 2; }));
  EXPECT_EQ(server.frameIds(), (std::vector<int>{30979, 30977}));
  EXPECT_EQ(socket->queuedFrames(), 0u);
  EXPECT_EQ(connects.size(), 1u);
}

TEST_F(ChatConnection, TheQueueKeepsTheNewest100Frames) {
  socket = makeSocket();
  socket->startUp(kHost, server.port());
  for (int i = 1; i <= 101; ++i) socket->sendData(lineFrame(std::to_string(i)));
  EXPECT_EQ(socket->queuedFrames(), QLTSocket::kMaxQueuedFrames);
  ASSERT_TRUE(clock.pollUntil([&] { return server.lines().size() == 100; }));
  EXPECT_EQ(server.lines().front().message, "2");
  EXPECT_EQ(server.lines().back().message, "101");
}

TEST_F(ChatConnection, AfterAFailedFirstConnection50RetriesFollow10SecondsApart) {
  const int port = server.port();
  server.stop();
  socket = makeSocket();
  const double start = clock.now();
  socket->startUp(kHost, port);
  ASSERT_TRUE(clock.pollUntil([&] { return !socket->connecting(); }));
  runFor(700);
  ASSERT_EQ(disconnects.size(), 51u);  // the first attempt and 50 retries, each an I/O error
  EXPECT_DOUBLE_EQ(disconnects.front(), start);
  expectSteps(disconnects, 10.0);
  EXPECT_FALSE(socket->needReconnect());
  EXPECT_FALSE(socket->retryPending());
  EXPECT_TRUE(connects.empty());
  EXPECT_TRUE(reconnects.empty());
}

TEST_F(ChatConnection, ThePeersCloseIsReportedAnd51RetriesFollow) {
  connect();
  server.stop();
  ASSERT_TRUE(clock.pollUntil([&] { return !socket->isOpen(); }));
  const double closedAt = clock.now();
  ASSERT_EQ(disconnects.size(), 1u);
  EXPECT_DOUBLE_EQ(disconnects.front(), closedAt);
  EXPECT_TRUE(socket->retryPending());
  runFor(700);
  ASSERT_EQ(disconnects.size(), 1u + 51u);
  EXPECT_DOUBLE_EQ(disconnects[1], closedAt + 10.0);
  expectSteps(disconnects, 10.0);
  EXPECT_FALSE(socket->needReconnect());
}

TEST_F(ChatConnection, AGoodConnectionStartsTheRetryAllowanceAgain) {
  connect();
  server.stop();
  ASSERT_TRUE(clock.pollUntil([&] { return !socket->isOpen(); }));
  runFor(300);  // 30 retries used
  EXPECT_EQ(disconnects.size(), 1u + 30u);  // the close, then each refused retry
  ASSERT_TRUE(server.start()) << server.lastError();
  runFor(10);
  ASSERT_TRUE(clock.pollUntil([&] { return socket->isOpen() && server.clientCount() == 1; }));
  EXPECT_EQ(reconnects.size(), 1u);
  EXPECT_EQ(socket->reConnectTime(), 0);

  // The next loss, this time an I/O error on the open connection, gets the whole allowance again.
  disconnects.clear();
  server.sendRaw({0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 9, 1, 1, 0, 0, 0, 0, 0});
  ASSERT_TRUE(clock.pollUntil([&] { return disconnects.size() == 1; }));
  server.stop();
  runFor(700);
  EXPECT_EQ(disconnects.size(), 1u + 51u);
}

TEST_F(ChatConnection, AStartUpCancelsThePendingRetryAndOpensAsAFirstConnection) {
  const int port = server.port();
  server.stop();
  socket = makeSocket();
  socket->startUp(kHost, port);
  ASSERT_TRUE(clock.pollUntil([&] { return disconnects.size() == 1; }));
  ASSERT_TRUE(socket->retryPending());
  ASSERT_TRUE(server.start()) << server.lastError();
  socket->startUp(kHost, port);
  EXPECT_FALSE(socket->retryPending());
  ASSERT_TRUE(clock.pollUntil([&] { return socket->isOpen(); }));
  runFor(30);
  EXPECT_EQ(connects.size(), 1u);
  EXPECT_TRUE(reconnects.empty());
  EXPECT_TRUE(socket->isOpen());
  ASSERT_TRUE(clock.pollUntil([&] { return server.acceptedCount() >= 1; }));
  EXPECT_EQ(server.acceptedCount(), 1u);
}

TEST_F(ChatConnection, ClosingCancelsTheRetryAndForgetsTheQueue) {
  const int port = server.port();
  server.stop();
  socket = makeSocket();
  socket->startUp(kHost, port);
  socket->sendData(lineFrame("旧"));
  ASSERT_TRUE(clock.pollUntil([&] { return disconnects.size() == 1; }));
  socket->close();
  EXPECT_EQ(socket->queuedFrames(), 0u);
  EXPECT_FALSE(socket->retryPending());
  runFor(60);
  EXPECT_EQ(disconnects.size(), 1u);
}

}  // namespace
}  // namespace dorvane
