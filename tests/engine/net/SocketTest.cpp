/*
 * Checks a TCP socket against real loopback servers, from connecting and exchanging bytes to the
 * different ways a connection ends. A test's main thread turns frames with the pump until an
 * expected event has been counted, while the server's handler talks to the other end of the
 * connection. Gates and promises order the two sides, so that bytes or a close arrive at a chosen
 * moment. Many tests keep pumping after the expected event, because a duplicate or stray event
 * would show up only then.
 */
#include "engine/net/Socket.h"

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <string>
#include <vector>

#include "tests/engine/net/NetTestSupport.h"

namespace engine {
namespace {

using nettest::FramePump;
using nettest::Gate;
using nettest::TcpServer;
using Bytes = std::vector<std::uint8_t>;

// Counts every event of a socket.
struct Events {
  int connects = 0, datas = 0, closes = 0, errors = 0;
  SocketError lastError;
  std::vector<Connection> conns;

  // The callbacks capture this, so an Events must stay where it was built: a copied or moved one
  // would leave them counting into the old object.
  explicit Events(Socket& s) {
    conns.push_back(s.connectSignal.add([this] { connects++; }));
    conns.push_back(s.dataSignal.add([this](std::size_t) { datas++; }));
    conns.push_back(s.closeSignal.add([this] { closes++; }));
    conns.push_back(s.ioErrorSignal.add([this](const SocketError& e) {
      errors++;
      lastError = e;
    }));
  }
  int total() const { return connects + datas + closes + errors; }
};

// A 25-byte frame: a 15-byte head holding a flag and the length after it, a 2-byte id, two ints.
Bytes sampleFrame() {
  ByteArray b;
  b.writeInt(43981);
  // The length counts what follows it: the 7 head bytes still to come (three single bytes and an
  // int) plus the 10-byte body, 17 in all.
  b.writeInt(17);
  b.writeByte(1);
  b.writeByte(1);
  b.writeByte(0);
  b.writeInt(0);
  b.writeShort(30978);
  b.writeInt(100001);
  b.writeInt(0);
  return b.bytes();
}

class SocketTest : public ::testing::Test {
 protected:
  FramePump pump;
  Socket socket;
  // Declared after socket because it subscribes to the socket's signals while being built.
  Events ev{socket};
};

TEST_F(SocketTest, BytesWrittenArriveAtThePeerInOrder) {
  std::promise<Bytes> received;
  TcpServer server([&](int fd) { received.set_value(nettest::recvExactly(fd, 8)); });

  socket.connect("127.0.0.1", server.port());
  // Written while still connecting: held until the connection opens.
  const std::uint8_t early[] = {1, 2, 3, 4};
  EXPECT_TRUE(socket.write(early, sizeof early));
  EXPECT_EQ(ev.total(), 0) << "no event inside connect()";
  ASSERT_TRUE(pump.until([&] { return ev.connects == 1; }));

  ByteArray late;
  // The int goes out high byte first, as 5, 6, 7, 8, and so continues the four early bytes.
  late.writeInt(0x05060708);
  EXPECT_TRUE(socket.write(late));
  // The wait below blocks this thread and turns no frames, so the late bytes cannot count on a
  // later frame to send them.
  socket.flush();
  auto fut = received.get_future();
  ASSERT_EQ(fut.wait_for(nettest::kCap), std::future_status::ready);
  EXPECT_EQ(fut.get(), (Bytes{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(ev.errors, 0);
}

TEST_F(SocketTest, FrameSplitOverTwoReadsIsReadableWholeOnceBothAreIn) {
  const Bytes frame = sampleFrame();
  ASSERT_EQ(frame.size(), 25u);
  Gate secondPart;
  TcpServer server([&](int fd) {
    nettest::sendAll(fd, Bytes(frame.begin(), frame.begin() + 10));
    // Holds back the last 15 bytes until the client has looked at the first 10. Without the gate
    // both parts could arrive in a single read.
    secondPart.wait();
    nettest::sendAll(fd, Bytes(frame.begin() + 10, frame.end()));
    nettest::recvExactly(fd, 1);  // hold the connection until the client goes
  });
  socket.connect("127.0.0.1", server.port());
  ASSERT_TRUE(pump.until([&] { return socket.bytesAvailable() >= 10; }));
  EXPECT_EQ(socket.bytesAvailable(), 10u);

  // A reader that needs the whole 15-byte head finds it short and waits.
  ByteArray& in = socket.input();
  EXPECT_LT(in.bytesAvailable(), 15u);

  secondPart.open();
  ASSERT_TRUE(pump.until([&] { return socket.bytesAvailable() >= 25; }));
  EXPECT_EQ(in.readInt(), 43981);
  const std::int32_t bodySize = in.readInt();
  EXPECT_EQ(bodySize, 17);
  // Skips the rest of the head, three single bytes and an int, moving from position 8 to 15 where
  // the body starts.
  in.setPosition(in.position() + 7);
  ByteArray body;
  // 17 - 7 leaves 10 bytes: the short id and two ints, of which the second is not read here.
  ASSERT_TRUE(in.readBytes(body, static_cast<std::size_t>(bodySize - 7)));
  body.setPosition(0);
  EXPECT_EQ(body.readShort(), 30978);
  EXPECT_EQ(body.readInt(), 100001);
  EXPECT_FALSE(in.failed());
  // One event for the 10 bytes and one for the 15: data is announced as it arrives, whole frame or
  // not.
  EXPECT_EQ(ev.datas, 2);
  socket.close();
}

TEST_F(SocketTest, PeerCloseIsRaisedOnceAfterItsLastBytes) {
  TcpServer server([&](int fd) { nettest::sendAll(fd, Bytes{9, 9, 9}); });
  socket.connect("127.0.0.1", server.port());
  ASSERT_TRUE(pump.until([&] { return ev.closes > 0; }));
  // Further frames give a second close the chance to appear before the count is checked.
  pump.runFor(std::chrono::milliseconds(100));
  EXPECT_EQ(ev.closes, 1);
  EXPECT_EQ(ev.errors, 0);
  EXPECT_FALSE(socket.connected());
  // Bytes received before the close stay readable after it.
  EXPECT_EQ(socket.input().readBytes(3), (Bytes{9, 9, 9}));
  EXPECT_FALSE(socket.write(Bytes{1}.data(), 1)) << "nothing to write to after the close";
}

TEST_F(SocketTest, RefusedConnectionIsAnIoErrorAndNoClose) {
  socket.connect("127.0.0.1", nettest::closedPort());
  ASSERT_TRUE(pump.until([&] { return ev.errors > 0; }));
  pump.runFor(std::chrono::milliseconds(50));
  EXPECT_EQ(ev.errors, 1);
  EXPECT_EQ(ev.lastError.kind, SocketErrorKind::Connect);
  EXPECT_FALSE(ev.lastError.message.empty());
  EXPECT_EQ(ev.connects + ev.closes, 0);
}

TEST_F(SocketTest, BadAddressIsReportedOnTheNextPoll) {
  // Port 0 and port 70000 (above the 16-bit limit of 65535), an empty host, and a name under the
  // reserved .invalid domain. Each ends as a Resolve error, the bad ports included.
  const std::pair<std::string, int> cases[] = {{"127.0.0.1", 0}, {"127.0.0.1", 70000}, {"", 80}, {"no-such-host.invalid", 80}};
  for (const auto& [host, port] : cases) {
    // A fresh recorder per case starts from zero, while the fixture's ev goes on adding up over
    // the whole loop.
    Events e(socket);
    socket.connect(host, port);
    EXPECT_EQ(e.total(), 0) << host << ":" << port;
    ASSERT_TRUE(pump.until([&] { return e.errors > 0; })) << host << ":" << port;
    EXPECT_EQ(e.lastError.kind, SocketErrorKind::Resolve) << host << ":" << port;
  }
}

TEST_F(SocketTest, HostNameIsResolvedOffTheFrameAndConnects) {
  std::promise<Bytes> received;
  TcpServer server([&](int fd) { received.set_value(nettest::recvExactly(fd, 2)); });
  // localhost may offer ::1 first, where nothing listens; the next address is tried.
  socket.connect("localhost", server.port());
  EXPECT_TRUE(socket.connecting());
  // Waiting for an error as well ends the wait at once on failure, and the next line then prints
  // the reason.
  ASSERT_TRUE(pump.until([&] { return ev.connects + ev.errors > 0; }));
  ASSERT_EQ(ev.connects, 1) << ev.lastError.message;
  socket.write(Bytes{0xAB, 0xCD}.data(), 2);
  auto fut = received.get_future();
  // Nothing is flushed by hand here, so the wait polls the future with a zero timeout and keeps
  // turning frames that can send the bytes.
  ASSERT_TRUE(pump.until([&] { return fut.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
  EXPECT_EQ(fut.get(), (Bytes{0xAB, 0xCD}));
}

TEST_F(SocketTest, ConnectThatNeverCompletesTimesOutOnTheEngineClock) {
  // A listener whose accept queue is full drops further handshakes, so a connect hangs.
  TcpServer server(nullptr, 0);
  // The sockets stay in the vector to the end of the test, since destroying them could free places
  // in the queue.
  std::vector<std::unique_ptr<Socket>> fillers;
  for (int i = 0; i < 4; ++i) {
    fillers.push_back(std::make_unique<Socket>());
    fillers.back()->connect("127.0.0.1", server.port());
    pump.frame();
  }
  pump.runFor(std::chrono::milliseconds(50));

  Events e(socket);
  // 200 ms at 60 frames a second is 12 frames, which the bounds below allow to be off by one.
  socket.connect("127.0.0.1", server.port(), 200);
  const long start = pump.frames();
  ASSERT_TRUE(pump.until([&] { return e.errors + e.connects > 0; }));
  EXPECT_EQ(e.connects, 0);
  EXPECT_EQ(e.lastError.kind, SocketErrorKind::Timeout);
  EXPECT_GE(pump.frames() - start, 11);
  EXPECT_LE(pump.frames() - start, 13);
}

TEST_F(SocketTest, CloseFromThisSideRaisesNothing) {
  Gate done;
  TcpServer server([&](int fd) {
    nettest::sendAll(fd, Bytes{1});
    // Keeps the server's end open until the client has closed, so that the close under test comes
    // from this side.
    done.wait();
  });
  socket.connect("127.0.0.1", server.port());
  ASSERT_TRUE(pump.until([&] { return ev.connects == 1; }));
  socket.close();
  done.open();
  pump.runFor(std::chrono::milliseconds(100));
  EXPECT_EQ(ev.closes + ev.errors, 0);
  // The server's byte may or may not have been read before close(), so both counts are accepted.
  EXPECT_LE(ev.datas, 1);
}

TEST(SocketLifetime, ListenerMayDestroyTheSocketOnData) {
  FramePump pump;
  Gate done;
  TcpServer server([&](int fd) {
    nettest::sendAll(fd, Bytes{1, 2, 3});
    done.wait();
  });
  auto s = std::make_unique<Socket>();
  int datas = 0;
  Connection c = s->dataSignal.add([&](std::size_t) {
    datas++;
    // Frees the socket in the middle of raising its own signal, so the socket's code must not
    // touch its members once the handler returns. The handler does this last, as its own captures
    // may go with the signal.
    s.reset();
  });
  s->connect("127.0.0.1", server.port());
  ASSERT_TRUE(pump.until([&] { return s == nullptr; }));
  done.open();
  pump.runFor(std::chrono::milliseconds(50));
  EXPECT_EQ(datas, 1);
}

TEST_F(SocketTest, ReconnectFromTheCloseHandlerStartsAFreshConnection) {
  // Returns at once, which ends the first connection and sets off the close handler below.
  TcpServer first([&](int) {});
  std::promise<Bytes> received;
  Gate hold;
  TcpServer second([&](int fd) {
    received.set_value(nettest::recvExactly(fd, 1));
    // Keeps the second connection open; its end would raise another close and send the handler
    // round again.
    hold.wait();
  });
  Connection c = socket.closeSignal.add([&] {
    socket.connect("127.0.0.1", second.port());
    // Written while the new connection is still opening, so it has to be held back and must not be
    // lost with the old connection's state.
    socket.write(Bytes{7}.data(), 1);
  });
  socket.connect("127.0.0.1", first.port());
  auto fut = received.get_future();
  ASSERT_TRUE(pump.until([&] { return fut.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
  EXPECT_EQ(fut.get(), Bytes{7});
  EXPECT_EQ(ev.closes, 1);
  EXPECT_EQ(ev.connects, 2);
  EXPECT_TRUE(socket.connected());
  // Removed before the gate opens, because the second server's end could otherwise start a third
  // connection.
  c.disconnect();
  hold.open();
}

}  // namespace
}  // namespace engine
