// A request that asked for https never follows a redirect to plain http, against a local TLS
// server with a throwaway certificate; a redirect that stays on https is followed.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "engine/net/HttpCore.h"
#include "tests/engine/net/NetTestSupport.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using nettest::FramePump;
using nettest::HttpServer;

// A self-signed certificate for 127.0.0.1 in a folder of its own; empty when openssl cannot make
// one.
struct ThrowawayCert {
  ThrowawayCert() {
    // The process id keeps test processes that run at the same time out of each other's folder.
    dir = fs::temp_directory_path() / ("dorvane-tls-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    cert = (dir / "cert.pem").string();
    key = (dir / "key.pem").string();
    // -nodes leaves the key without a passphrase, so the server can load it unattended. The
    // address is also given as a subjectAltName, since the client connects by IP address and
    // checks the certificate against it.
    const std::string cmd = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
                            "-addext subjectAltName=IP:127.0.0.1 -keyout '" + key + "' -out '" + cert +
                            "' >/dev/null 2>&1";
    // The exit status and both files are checked, so a missing openssl or a failed run just leaves
    // made false and the test is skipped.
    made = std::system(cmd.c_str()) == 0 && fs::exists(cert) && fs::exists(key);
  }
  ~ThrowawayCert() {
    // With an error_code, a failed removal cannot throw out of the destructor.
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  fs::path dir;
  std::string cert, key;
  bool made = false;
};

// The TLS counterpart of HttpServer. It binds in the constructor, before the thread starts, so the
// port is known as soon as the object exists.
class TlsServer {
 public:
  TlsServer(const std::string& cert, const std::string& key) : server(cert.c_str(), key.c_str()) {
    port_ = server.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server.listen_after_bind(); });
  }
  ~TlsServer() {
    // A stop() that comes before the listen loop runs would have no effect, and join() would then
    // wait for a loop that does not end. The wait is capped, as elsewhere in these tests.
    const auto end = std::chrono::steady_clock::now() + nettest::kCap;
    while (!server.is_running() && std::chrono::steady_clock::now() < end) std::this_thread::yield();
    server.stop();
    thread_.join();
  }
  // The server is not valid when the certificate or key could not be loaded, and the port is not
  // positive when binding failed.
  bool ok() const { return server.is_valid() && port_ > 0; }
  std::string url(const std::string& path) const { return "https://127.0.0.1:" + std::to_string(port_) + path; }

  httplib::SSLServer server;

 private:
  int port_ = 0;
  std::thread thread_;
};

struct Ending {
  std::optional<HttpResponse> response;
  std::optional<HttpError> error;
  bool ended() const { return response || error; }
  HttpHandlers handlers() {
    HttpHandlers h;
    h.onComplete = [this](const HttpResponse& r) { response = r; };
    h.onError = [this](const HttpError& e) { error = e; };
    // A time-out is stored as an error, so ended() needs to look at two fields only.
    h.onTimeout = [this] { error = HttpError{HttpErrorKind::Io, "time-out"}; };
    return h;
  }
};

TEST(HttpsRedirect, ARequestForHttpsRefusesARedirectToPlainHttpAndFollowsOneThatStaysOnHttps) {
  ThrowawayCert tls;
  if (!tls.made) GTEST_SKIP() << "openssl could not make a certificate";
  FramePump pump;
  HttpServer plain;
  // Raised on the plain server's thread and read by the test, hence atomic.
  std::atomic<int> plainHits{0};
  plain.server.Get("/landing", [&](const httplib::Request&, httplib::Response& res) {
    ++plainHits;
    res.set_content("plain", "text/plain");
  });
  TlsServer secure(tls.cert, tls.key);
  ASSERT_TRUE(secure.ok());
  const std::string downgrade = plain.url("/landing");
  const std::string upward = secure.url("/landing");
  secure.server.Get("/to-http", [&](const httplib::Request&, httplib::Response& res) { res.set_redirect(downgrade); });
  secure.server.Get("/to-https", [&](const httplib::Request&, httplib::Response& res) { res.set_redirect(upward); });
  secure.server.Get("/landing", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("secure", "text/plain");
  });

  auto core = std::make_shared<HttpCore>();
  auto fetch = [&](const std::string& url) {
    auto ending = std::make_shared<Ending>();
    HttpRequestOptions options;
    options.url = url;
    options.followRedirects = true;
    // Names the self-signed certificate as its own authority. Without it the handshake would fail,
    // and an https request would end in an error before it ever met a redirect.
    options.caFile = tls.cert;
    core->start(options, ending->handlers());
    EXPECT_TRUE(pump.until([&] { return ending->ended(); })) << url;
    return ending;
  };

  // The certificate is trusted: a redirect within https arrives.
  auto kept = fetch(secure.url("/to-https"));
  ASSERT_TRUE(kept->response) << (kept->error ? kept->error->message : "no ending");
  EXPECT_EQ(kept->response->status, 200);
  EXPECT_EQ(kept->response->body, "secure");

  auto refused = fetch(secure.url("/to-http"));
  EXPECT_TRUE(refused->error) << "the redirect to plain http was followed";
  EXPECT_FALSE(refused->response && refused->response->body == "plain");
  // Checked on the server's side: the plain address was not even asked, which is more than its
  // reply being thrown away.
  EXPECT_EQ(plainHits.load(), 0);

  // A plain http request still follows redirects to http.
  plain.server.Get("/hop", [&](const httplib::Request&, httplib::Response& res) { res.set_redirect(downgrade); });
  auto hop = fetch(plain.url("/hop"));
  ASSERT_TRUE(hop->response);
  EXPECT_EQ(hop->response->body, "plain");
  // Ends the core's work while both servers and the certificate files still exist.
  core->shutDown();
}

}  // namespace
}  // namespace engine
