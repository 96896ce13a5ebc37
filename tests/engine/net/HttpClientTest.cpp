/*
 * Checks HttpClient over real loopback sockets while FramePump steps the engine clock. A request
 * is started with a set of handlers, and its results are reported from later polls, so the tests
 * pump frames until an outcome is there. Server handlers run on the server's own thread, which is
 * why some tests share data under a lock or hold a reply back with a gate. The HttpRequest handle
 * controls the exchange: cancelling, dropping or reassigning it ends its callbacks.
 */
#include "engine/net/HttpClient.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/engine/net/NetTestSupport.h"

namespace engine {
namespace {

using nettest::FramePump;
using nettest::HttpServer;

// What one exchange reported, in order.
struct Outcome {
  // The callbacks by name, in order of arrival, with a run of progress calls kept as one entry.
  std::vector<std::string> events;
  std::optional<HttpResponse> response;
  std::optional<HttpError> error;
  int status = 0;
  bool timedOut = false;

  // Status and progress do not count as an ending; a reply, an error or a time-out does.
  bool ended() const { return response || error || timedOut; }

  // The callbacks hold a pointer to this object, so it has to stay in place for as long as the
  // request may still report.
  HttpHandlers handlers() {
    HttpHandlers h;
    h.onStatus = [this](int s) {
      status = s;
      events.push_back("status");
    };
    h.onProgress = [this](std::uint64_t, std::optional<std::uint64_t>) {
      // The number of progress calls depends on how the body is split on its way, so repeats are
      // folded to keep the expected list the same from run to run.
      if (events.empty() || events.back() != "progress") events.push_back("progress");
    };
    h.onComplete = [this](const HttpResponse& r) {
      response = r;
      events.push_back("complete");
    };
    h.onError = [this](const HttpError& e) {
      error = e;
      events.push_back("error");
    };
    h.onTimeout = [this] {
      timedOut = true;
      events.push_back("timeout");
    };
    return h;
  }
};

// Members are built in this order and destroyed in reverse: the pump installs the fixed clock
// before the client exists, and the client is gone before the server stops.
class HttpClientTest : public ::testing::Test {
 protected:
  FramePump pump;
  HttpServer server;
  HttpClient client;
};

TEST_F(HttpClientTest, PostedJsonArrivesAsSentAndTheReplyComesOnALaterPoll) {
  std::mutex m;
  std::string gotBody, gotType;
  server.server.Post("/api/login", [&](const httplib::Request& req, httplib::Response& res) {
    {
      // This runs on the server's thread. The lock ends with the inner block, before the reply is
      // set, and the test takes the same lock to read the values.
      std::lock_guard<std::mutex> l(m);
      gotBody = req.body;
      gotType = req.get_header_value("Content-Type");
    }
    res.set_content(R"({"result":0,"data":{"tId":"t1"}})", "application/json");
  });

  // Text outside ASCII and a quoted list inside a string would both show if the body were encoded
  // again on the way.
  const std::string body = R"({"name":"李逍遥","uid":100001,"list":"[1,2]"})";
  Outcome out;
  HttpRequest req = client.post(server.url("/api/login"), body, "application/json;charset=UTF-8", out.handlers());
  EXPECT_TRUE(out.events.empty()) << "nothing may be delivered inside the call that starts the request";
  EXPECT_TRUE(req.pending());

  ASSERT_TRUE(pump.until([&] { return out.ended(); }));
  EXPECT_GT(pump.frames(), 0);
  ASSERT_TRUE(out.response);
  EXPECT_EQ(out.response->status, 200);
  EXPECT_EQ(out.response->body, R"({"result":0,"data":{"tId":"t1"}})");
  EXPECT_EQ(out.response->contentType, "application/json");
  // This is the full order for a reply with a body: status first, then progress, then the
  // completed response.
  EXPECT_EQ(out.events, (std::vector<std::string>{"status", "progress", "complete"}));
  EXPECT_FALSE(req.pending());
  EXPECT_EQ(client.pendingCount(), 0u);

  std::lock_guard<std::mutex> l(m);
  EXPECT_EQ(gotBody, body);
  EXPECT_EQ(gotType, "application/json;charset=UTF-8");
}

TEST_F(HttpClientTest, GetCompletesWithAnyHttpStatus) {
  server.server.Get("/list", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("[1]", "application/json");
  });
  server.server.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
    res.status = 500;
    res.set_content("oops", "text/plain");
  });
  struct Case {
    std::string path;
    int status;
    std::string body;
  };
  // No handler is registered for the last path, so the server answers 404 itself. Like the 500, it
  // counts as a completed exchange and not as an error.
  const Case cases[] = {{"/list", 200, "[1]"}, {"/broken", 500, "oops"}, {"/missing", 404, ""}};
  for (const auto& c : cases) {
    Outcome out;
    HttpRequest req = client.get(server.url(c.path), out.handlers());
    ASSERT_TRUE(pump.until([&] { return out.ended(); })) << c.path;
    ASSERT_TRUE(out.response) << c.path;
    EXPECT_EQ(out.response->status, c.status) << c.path;
    EXPECT_EQ(out.status, c.status) << c.path;
    EXPECT_EQ(out.response->body, c.body) << c.path;
  }
}

TEST_F(HttpClientTest, UnreachablePortIsAnIoErrorWithText) {
  Outcome out;
  HttpRequest req = client.get("http://127.0.0.1:" + std::to_string(nettest::closedPort()) + "/x", out.handlers());
  ASSERT_TRUE(pump.until([&] { return out.ended(); }));
  ASSERT_TRUE(out.error);
  EXPECT_EQ(out.error->kind, HttpErrorKind::Io);
  EXPECT_FALSE(out.error->message.empty());
  // Without a connection there is no status to report, so the error stands alone.
  EXPECT_EQ(out.events, (std::vector<std::string>{"error"}));
}

TEST_F(HttpClientTest, TlsToAPlainServerIsAnIoError) {
  Outcome out;
  // The server speaks plain HTTP on this port, so the TLS handshake fails and no HTTP status is
  // ever received.
  HttpRequest req = client.get("https://127.0.0.1:" + std::to_string(server.port()) + "/x", out.handlers());
  ASSERT_TRUE(pump.until([&] { return out.ended(); }));
  ASSERT_TRUE(out.error);
  EXPECT_EQ(out.error->kind, HttpErrorKind::Io);
}

TEST_F(HttpClientTest, ServerThatDoesNotAnswerTimesOutOnTheEngineClock) {
  server.server.Post("/slow", [this](const httplib::Request&, httplib::Response& res) {
    server.release.wait();
    res.set_content(R"({"result":0})", "application/json");
  });
  Outcome out;
  // The 500 ms are counted in engine steps of 1/60 s, which the pump runs as fast as it can, so
  // they may pass in far less real time.
  HttpRequest req = client.post(server.url("/slow"), "{}", "application/json;charset=UTF-8", out.handlers(), 500);
  ASSERT_TRUE(pump.until([&] { return out.ended(); }));
  EXPECT_TRUE(out.timedOut);
  EXPECT_FALSE(out.error);
  // 500 ms at 60 frames a second, give or take the rounding of the step.
  EXPECT_GE(pump.frames(), 29);
  EXPECT_LE(pump.frames(), 31);

  // The late reply is never read.
  server.release.open();
  // The held reply now gets real time to arrive, so a callback after the time-out would be caught.
  pump.runFor(std::chrono::milliseconds(200));
  EXPECT_EQ(out.events, (std::vector<std::string>{"timeout"}));
}

TEST_F(HttpClientTest, OnlyHttpAndHttpsAddressesAreSent) {
  // Besides the other schemes, the list holds text that is no address, an empty one, and ports 0
  // and 70000, which lie outside the usable range of 1 to 65535.
  const std::string urls[] = {"ftp://127.0.0.1/file", "file:///etc/passwd", "gopher://127.0.0.1/", "not an address",
                              "", "http://127.0.0.1:0/x", "http://127.0.0.1:70000/x"};
  for (const auto& url : urls) {
    Outcome out;
    HttpRequest req = client.get(url, out.handlers());
    // Even a refusal found at once is not reported inside get(), so the caller already has its
    // handle when the error comes with the next frame.
    EXPECT_FALSE(out.ended()) << url;
    pump.frame();
    ASSERT_TRUE(out.error) << url;
    EXPECT_EQ(out.error->kind, HttpErrorKind::BadUrl) << url;
    EXPECT_EQ(out.events.size(), 1u) << url;
  }
}

TEST_F(HttpClientTest, CancelledOrDroppedRequestsNeverCallBack) {
  server.server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
    server.release.wait();
    res.set_content("late", "text/plain");
  });
  Outcome cancelled, dropped, reassigned, fresh;
  HttpRequest a = client.get(server.url("/slow"), cancelled.handlers());
  {
    // The handle leaves scope at the end of this block, which drops the request while the server
    // is still holding its reply.
    HttpRequest b = client.get(server.url("/slow"), dropped.handlers());
  }
  HttpRequest c = client.get(server.url("/slow"), reassigned.handlers());
  // get() runs before the assignment, so the new request already exists when the old one is
  // dropped. The new one is refused for its scheme and so needs no server.
  c = client.get("ftp://x/", fresh.handlers());
  a.cancel();
  EXPECT_FALSE(a.pending());
  // Only the last request is left: one was cancelled, one dropped and one replaced. Its refusal is
  // still waiting for a poll.
  EXPECT_EQ(client.pendingCount(), 1u);

  server.release.open();
  ASSERT_TRUE(pump.until([&] { return fresh.ended(); }));
  // Time for the released replies to arrive, should one of the three requests still be listening.
  pump.runFor(std::chrono::milliseconds(200));
  EXPECT_TRUE(cancelled.events.empty());
  EXPECT_TRUE(dropped.events.empty());
  EXPECT_TRUE(reassigned.events.empty());
}

TEST(HttpClientLifetime, DestroyingTheClientInsideACallbackSilencesTheRest) {
  FramePump pump;
  auto client = std::make_unique<HttpClient>();
  int calls = 0;
  HttpHandlers first;
  first.onError = [&](const HttpError&) {
    calls++;
    // Destroys the client while its own poll is still delivering; the second refusal, due in the
    // same round, must then be skipped.
    client.reset();
  };
  HttpHandlers second;
  second.onError = [&](const HttpError&) { calls++; };
  // Both refusals are delivered in the same poll.
  HttpRequest a = client->get("ftp://a/", first);
  HttpRequest b = client->get("ftp://b/", second);
  pump.frame();
  // The second frame would catch a delivery that was only postponed.
  pump.frame();
  EXPECT_EQ(calls, 1);
  // The handle outlives its client and has to notice that by itself.
  EXPECT_FALSE(b.pending());
  b.cancel();  // inert, the client is gone
}

TEST_F(HttpClientTest, RequestCancelledFromItsOwnStatusCallbackEndsThere) {
  server.server.Get("/a", [](const httplib::Request&, httplib::Response& res) { res.set_content("abc", "text/plain"); });
  std::vector<std::string> events;
  // Declared outside the handler, because the handler replaces it while the request is being
  // reported.
  HttpRequest req;
  HttpHandlers h;
  h.onStatus = [&](int) {
    events.push_back("status");
    req = HttpRequest();  // drops, and so cancels, the request being reported
  };
  h.onProgress = [&](std::uint64_t, std::optional<std::uint64_t>) { events.push_back("progress"); };
  h.onComplete = [&](const HttpResponse&) { events.push_back("complete"); };
  req = client.get(server.url("/a"), h);
  ASSERT_TRUE(pump.until([&] { return !events.empty(); }));
  pump.runFor(std::chrono::milliseconds(100));
  // The small reply would normally bring progress and completion as well; dropping the handle in
  // the first callback stops both.
  EXPECT_EQ(events, (std::vector<std::string>{"status"}));
  EXPECT_EQ(client.pendingCount(), 0u);
}

TEST_F(HttpClientTest, RequestStartedFromAnErrorHandlerGoesOut) {
  server.server.Get("/ok", [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
  // The retry pattern: the handler of a failed exchange sends again on the same handle.
  HttpRequest req;
  Outcome retry;
  int failures = 0;
  HttpHandlers h;
  h.onError = [&](const HttpError&) {
    failures++;
    // The handle is overwritten inside the callback of the request it still refers to, so the
    // failed exchange must not end the new one when the callback returns.
    req = client.get(server.url("/ok"), retry.handlers());
  };
  req = client.get("http://127.0.0.1:" + std::to_string(nettest::closedPort()) + "/", h);
  ASSERT_TRUE(pump.until([&] { return retry.ended(); }));
  // One failure only: the second request goes to the running server and does not use this handler
  // again.
  EXPECT_EQ(failures, 1);
  ASSERT_TRUE(retry.response);
  EXPECT_EQ(retry.response->body, "ok");
}

TEST_F(HttpClientTest, ReplyLargerThanTheLimitIsRefused) {
  server.server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(std::string(100000, 'x'), "application/octet-stream");
  });
  HttpRequestOptions o;
  o.url = server.url("/big");
  // The reply is 100000 bytes against a limit of 1000, so the exchange has to end in an error of
  // its own kind.
  o.maxBodyBytes = 1000;
  Outcome out;
  HttpRequest req = client.send(o, out.handlers());
  ASSERT_TRUE(pump.until([&] { return out.ended(); }));
  ASSERT_TRUE(out.error);
  EXPECT_EQ(out.error->kind, HttpErrorKind::TooLarge);
}

TEST_F(HttpClientTest, LargeBodyIsReceivedWhole) {
  std::string payload;
  // 7 and 256 share no factor, so i * 7 runs through each of the 256 byte values, zero included. A
  // body cut at a zero byte or treated as text would not come back equal.
  for (int i = 0; i < 300000; ++i) payload.push_back(static_cast<char>(i * 7));
  server.server.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
    res.set_content(req.body, "application/octet-stream");
  });
  Outcome out;
  HttpRequest req = client.post(server.url("/echo"), payload, "application/octet-stream", out.handlers());
  ASSERT_TRUE(pump.until([&] { return out.ended(); }));
  ASSERT_TRUE(out.response);
  EXPECT_EQ(out.response->body, payload);
}

}  // namespace
}  // namespace engine
