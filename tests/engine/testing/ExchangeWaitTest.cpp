// The driver's frames against a loopback server that answers late: the clock stands still while a
// reply is on its way, a reply held back on purpose lets time run for the time-out, and a server
// that never answers fails the wait with a message instead of hanging the test.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <utility>

#include "engine/net/HttpClient.h"
#include "engine/testing/TestDriver.h"
#include "engine/time/Time.h"
#include "tests/engine/net/NetTestSupport.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

struct Outcome {
  int completes = 0;
  int timeouts = 0;
  int errors = 0;
  bool ended() const { return completes + timeouts + errors > 0; }
};

class ExchangeWait : public ::testing::Test {
 protected:
  HttpRequest get(const std::string& path, int timeoutMs) {
    HttpHandlers h;
    h.onComplete = [this](const HttpResponse&) { ++outcome.completes; };
    h.onError = [this](const HttpError&) { ++outcome.errors; };
    h.onTimeout = [this] { ++outcome.timeouts; };
    return client.get(server.url(path), std::move(h), timeoutMs);
  }
  long frames() const { return Time::getInstance().frameCount(); }

  // Requests the server holds back; it outlives the server, whose threads count it down when
  // they are let go at its end.
  std::atomic<int> held{0};
  TestDriver driver;
  nettest::HttpServer server;
  HttpClient client;
  Outcome outcome;
};

TEST_F(ExchangeWait, AReplySlowerInRealTimeThanItsTimeOutArrivesInTheNextFrame) {
  server.server.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
    std::this_thread::sleep_for(300ms);
    res.set_content("late", "text/plain");
  });
  for (int timeoutMs : {100, 0}) {
    outcome = {};
    auto request = get("/slow", timeoutMs);
    const long before = frames();
    ASSERT_TRUE(driver.runUntil([&] { return outcome.ended(); }, 5)) << timeoutMs;
    EXPECT_EQ(outcome.completes, 1) << timeoutMs;
    EXPECT_EQ(frames() - before, 1) << "the clock stood still while the server took its time";
  }
}

TEST_F(ExchangeWait, ARequestHeldOnPurposeLetsTheClockRunToItsTimeOut) {
  server.server.Get("/held", [this](const httplib::Request&, httplib::Response& res) {
    held++;
    server.release.wait();
    held--;
    res.set_content("too late", "text/plain");
  });
  driver.setHeldExchanges([this] { return static_cast<std::size_t>(held.load()); });
  auto request = get("/held", 200);
  const long before = frames();
  ASSERT_TRUE(driver.runUntil([&] { return outcome.ended(); }, 60));
  EXPECT_EQ(outcome.timeouts, 1);
  EXPECT_GE(frames() - before, 12) << "200 ms on the fixed clock";
  EXPECT_LE(frames() - before, 14);
}

TEST_F(ExchangeWait, AServerThatNeverAnswersFailsTheWaitWithAMessageAndTheTimeOutStillEndsIt) {
  server.server.Get("/hung", [&](const httplib::Request&, httplib::Response& res) {
    server.release.wait();
    res.set_content("never seen", "text/plain");
  });
  driver.setExchangeCeiling(0.2);
  auto request = get("/hung", 500);
  ::testing::internal::CaptureStderr();
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(driver.runUntil([&] { return outcome.ended(); }, 600, 60.0));
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_LT(std::chrono::steady_clock::now() - start, 20s);
  EXPECT_NE(said.find("unanswered"), std::string::npos) << said;
  EXPECT_FALSE(outcome.ended());

  // Given up on, the exchange no longer stops the clock: its own time-out ends it.
  const long before = frames();
  ASSERT_TRUE(driver.runUntil([&] { return outcome.ended(); }, 60));
  EXPECT_EQ(outcome.timeouts, 1);
  EXPECT_LE(frames() - before, 31);
}

}  // namespace
}  // namespace engine
