/*
 * Fetches pages over real HTTP from a server on the loopback interface and judges them through
 * WebView. The fixture installs the fetcher in the WebServices singleton, opening a view starts a
 * load, and the driver then runs until the view leaves its loading state. The singleton outlives
 * each test, so the fetcher is taken out again afterwards.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/testing/TestDriver.h"
#include "engine/web/HttpPageFetcher.h"
#include "engine/web/WebServices.h"
#include "engine/web/WebView.h"

using namespace engine;

namespace {

// A notice server on a loopback port of its own, for the length of one test.
class NoticeServer {
 public:
  // The routes are registered before the thread starts, so no request can meet a half-built
  // server.
  NoticeServer() {
    server.Get("/notice.html", [](const httplib::Request&, httplib::Response& res) {
      // "公告" in GBK, as many Chinese notice pages are still served.
      res.set_content("<title>\xB9\xAB\xB8\xE6</title><p>\xB9\xAB\xB8\xE6</p><p><a href=\"/next.html\">next</a></p>",
                      "text/html; charset=gbk");
    });
    server.Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/notice.html"); });
    // The 404 carries a body, so the view has to fail on the status and not for want of content.
    server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("not here", "text/plain");
    });
    // Binding here and not in the thread means the port is known before url() is first called.
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
    // The port listens from the bind on; this only waits for the accept loop, capped.
    for (int i = 0; i < 2000 && !server.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // stop() makes the listening call return so that join() can finish; destroying a thread that is
  // still joinable would terminate the program.
  ~NoticeServer() {
    server.stop();
    thread.join();
  }
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

  httplib::Server server;
  int port = 0;
  std::thread thread;
};

// A loopback port where nothing listens.
int closedPort() {
  // The zeroed address asks for port 0, so the system picks a free one, which getsockname reads
  // back. The socket never listens, so a connection to that port is refused.
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t len = sizeof a;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  ::close(fd);
  return ntohs(a.sin_port);
}

class HttpPageFetcherTest : public ::testing::Test {
 protected:
  void SetUp() override { WebServices::getInstance().setFetcher(pages->fetcher()); }
  void TearDown() override { WebServices::getInstance().setFetcher(nullptr); }
  // True means only that loading ended. A failed view settles too, so callers check the state
  // themselves.
  bool settle(const WebViewPtr& view) {
    return driver.runUntil([&] { return view->state() != WebView::State::Loading; }, 6000, 10.0);
  }

  TestDriver driver;
  NoticeServer server;
  std::shared_ptr<HttpPageFetcher> pages = HttpPageFetcher::create(3000);
};

}  // namespace

TEST_F(HttpPageFetcherTest, ThePageComesOverHttpInItsOwnCharset) {
  auto view = WebView::open(server.url("/notice.html"), {0, 0, 600, 600});
  ASSERT_TRUE(settle(view));
  ASSERT_EQ(view->state(), WebView::State::Loaded) << view->message();
  EXPECT_EQ(view->document().title, "公告");
  ASSERT_EQ(view->document().links.size(), 1u);
  // The page's root-relative link must keep the server's port, which differs from run to run.
  EXPECT_EQ(view->document().links[0].url, server.url("/next.html"));
  EXPECT_EQ(pages->pending(), 0u);

  // The /moved route sends no page of its own, so this title can only come from following the
  // redirect.
  auto moved = WebView::open(server.url("/moved"), {0, 0, 600, 600});
  ASSERT_TRUE(settle(moved));
  EXPECT_EQ(moved->document().title, "公告");
}

TEST_F(HttpPageFetcherTest, ErrorsAndRefusedConnectionsBecomeTheFailureMessage) {
  auto missing = WebView::open(server.url("/missing"), {0, 0, 600, 600});
  ASSERT_TRUE(settle(missing));
  EXPECT_EQ(missing->state(), WebView::State::Failed);
  EXPECT_NE(missing->message().find("404"), std::string::npos);

  auto refused = WebView::open("http://127.0.0.1:" + std::to_string(closedPort()) + "/notice.html", {0, 0, 600, 600});
  ASSERT_TRUE(settle(refused));
  EXPECT_EQ(refused->state(), WebView::State::Failed);
  EXPECT_NE(refused->message().find("网络错误"), std::string::npos);
  // Failed requests must leave the pending count just as answered ones do.
  EXPECT_EQ(pages->pending(), 0u);
}

TEST_F(HttpPageFetcherTest, AFetchFunctionThatOutlivesItsFetcherSaysNoNetwork) {
  // The function is taken while the fetcher lives and called after its release, so it must notice
  // that the fetcher is gone. The callback has to run inside the call, since the flag is checked
  // straight after it.
  auto fn = pages->fetcher();
  pages.reset();
  bool answered = false;
  fn("http://127.0.0.1/", [&](const WebResponse& r) {
    answered = true;
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "no network");
  });
  EXPECT_TRUE(answered);
}
