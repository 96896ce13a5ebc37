/*
 * Checks a loader that fetches bytes over HTTP or from a local file and reports by signals. A test
 * registers a route or writes a file, starts a load, and turns frames until the recorder has heard
 * an ending: complete, error or timeout. The recorded order, progress figures and bytes are then
 * compared with what was served. Several tests also check that nothing has been raised by the time
 * the load call returns, so callers can rely on hearing results on a later frame.
 */
#include "engine/net/UrlLoader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "tests/engine/net/NetTestSupport.h"

namespace engine {
namespace {

using nettest::FramePump;
using nettest::HttpServer;

std::string binaryPayload(std::size_t n) {
  std::string s;
  // 31 is odd, so 256 steps run through all byte values before repeating: 0, 31, 62 and so on. A
  // loader that stops at a zero or translates line ends would change the result.
  for (std::size_t i = 0; i < n; ++i) s.push_back(static_cast<char>((i * 31) & 0xFF));  // zeros included
  return s;
}

// Listens to every signal of a loader and keeps what it heard.
struct Recorder {
  std::vector<std::string> events;
  std::vector<std::pair<std::uint64_t, std::optional<std::uint64_t>>> progress;
  std::vector<std::uint8_t> bytes;
  std::string error;
  std::vector<Connection> conns;

  explicit Recorder(UrlLoader& l) {
    conns.push_back(l.statusSignal.add([this](int) { events.push_back("status"); }));
    conns.push_back(l.progressSignal.add([this](std::uint64_t a, std::optional<std::uint64_t> t) {
      progress.emplace_back(a, t);
      // Runs of progress reports shrink to one entry, so the order can be compared exactly however
      // many pieces the data came in. The figures themselves are all kept in progress.
      if (events.empty() || events.back() != "progress") events.push_back("progress");
    }));
    conns.push_back(l.completeSignal.add([this](const std::vector<std::uint8_t>& b) {
      // The signal passes a reference, so the bytes are copied to be compared after the handler
      // has returned.
      bytes = b;
      events.push_back("complete");
    }));
    conns.push_back(l.errorSignal.add([this](const std::string& e) {
      error = e;
      events.push_back("error");
    }));
    conns.push_back(l.timeoutSignal.add([this] { events.push_back("timeout"); }));
  }
  bool ended() const {
    // Looks at the last event alone: an ending followed by something else no longer counts as
    // ended.
    return !events.empty() && (events.back() == "complete" || events.back() == "error" || events.back() == "timeout");
  }
};

class UrlLoaderTest : public ::testing::Test {
 protected:
  FramePump pump;
  HttpServer server;
  UrlLoader loader;
  // Comes after loader, whose signals it subscribes to while being built.
  Recorder rec{loader};
};

TEST_F(UrlLoaderTest, DownloadsRawBytesWithProgressUpToTheKnownTotal) {
  const std::string payload = binaryPayload(2'000'000);
  server.server.Get("/files/table.xml", [&](const httplib::Request&, httplib::Response& res) {
    res.set_content(payload, "application/octet-stream");
  });
  loader.load(server.url("/files/table.xml"));
  EXPECT_TRUE(rec.events.empty());
  EXPECT_TRUE(loader.loading());
  ASSERT_TRUE(pump.until([&] { return rec.ended(); }));

  EXPECT_EQ(rec.events, (std::vector<std::string>{"status", "progress", "complete"}));
  EXPECT_EQ(std::string(rec.bytes.begin(), rec.bytes.end()), payload);
  EXPECT_EQ(loader.status(), 200);
  EXPECT_FALSE(loader.loading());
  ASSERT_FALSE(rec.progress.empty());
  // Equal neighbours are allowed; the count must simply not go backwards.
  for (std::size_t i = 1; i < rec.progress.size(); ++i) EXPECT_GE(rec.progress[i].first, rec.progress[i - 1].first);
  EXPECT_EQ(rec.progress.back().first, payload.size());
  EXPECT_EQ(rec.progress.back().second, std::optional<std::uint64_t>(payload.size()));
}

TEST_F(UrlLoaderTest, ChunkedReplyReportsProgressWithoutATotal) {
  server.server.Get("/stream", [](const httplib::Request&, httplib::Response& res) {
    // Called again with the offset reached so far: 0, 10000 and 20000 each send a part, and 30000
    // ends the reply. A chunked reply carries no Content-Length, so the total stays unknown.
    res.set_chunked_content_provider("application/octet-stream", [](size_t offset, httplib::DataSink& sink) {
      if (offset >= 30000) {
        sink.done();
        return true;
      }
      std::string part(10000, 'z');
      sink.write(part.data(), part.size());
      return true;
    });
  });
  loader.load(server.url("/stream"));
  ASSERT_TRUE(pump.until([&] { return rec.ended(); }));
  EXPECT_EQ(rec.bytes.size(), 30000u);
  ASSERT_FALSE(rec.progress.empty());
  for (const auto& p : rec.progress) EXPECT_FALSE(p.second.has_value());
  EXPECT_FALSE(loader.bytesTotal().has_value());
}

TEST_F(UrlLoaderTest, StatusOutsideTwoHundredsIsAnError) {
  server.server.Get("/gone", [](const httplib::Request&, httplib::Response& res) {
    res.status = 404;
    res.set_content("<html>not here</html>", "text/html");
  });
  loader.load(server.url("/gone"));
  ASSERT_TRUE(pump.until([&] { return rec.ended(); }));
  EXPECT_EQ(rec.events.back(), "error");
  // The message must name the status code; the page sent with it does not turn the load into a
  // success.
  EXPECT_NE(rec.error.find("404"), std::string::npos);
  EXPECT_EQ(loader.status(), 404);
}

TEST_F(UrlLoaderTest, UnreachableServerIsAnError) {
  loader.load("http://127.0.0.1:" + std::to_string(nettest::closedPort()) + "/x");
  ASSERT_TRUE(pump.until([&] { return rec.ended(); }));
  // Without a reply there is no status event either, so the error stands alone.
  EXPECT_EQ(rec.events, (std::vector<std::string>{"error"}));
  EXPECT_FALSE(rec.error.empty());
}

TEST_F(UrlLoaderTest, SilentServerTimesOut) {
  server.server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
    // Holds the reply back, so the loader hears nothing before its time limit.
    server.release.wait();
    res.set_content("late", "text/plain");
  });
  loader.load(server.url("/slow"), 1000);
  ASSERT_TRUE(pump.until([&] { return rec.ended(); }));
  EXPECT_EQ(rec.events, (std::vector<std::string>{"timeout"}));
  // 1000 ms at 60 frames a second is 60 frames, give or take one. No frame ran before load(), so
  // the pump's total count can be used directly.
  EXPECT_GE(pump.frames(), 59);
  EXPECT_LE(pump.frames(), 61);
}

TEST_F(UrlLoaderTest, ANewLoadDropsTheOneUnderWay) {
  server.server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
    server.release.wait();
    res.set_content("first", "text/plain");
  });
  server.server.Get("/fast", [](const httplib::Request&, httplib::Response& res) { res.set_content("second", "text/plain"); });
  loader.load(server.url("/slow"));
  // Lets the first load get under way, so that the second replaces a running request.
  pump.frame();
  loader.load(server.url("/fast"));
  ASSERT_TRUE(pump.until([&] { return rec.ended(); }));
  // The first reply is released only after the second load has ended. The frames that follow would
  // deliver it if the loader still listened, overwriting bytes and adding a second complete.
  server.release.open();
  pump.runFor(std::chrono::milliseconds(200));
  EXPECT_EQ(std::string(rec.bytes.begin(), rec.bytes.end()), "second");
  EXPECT_EQ(std::count(rec.events.begin(), rec.events.end(), "complete"), 1);
}

TEST_F(UrlLoaderTest, ListenerMayDestroyTheLoaderOnCompletion) {
  server.server.Get("/a", [](const httplib::Request&, httplib::Response& res) { res.set_content("a", "text/plain"); });
  auto own = std::make_unique<UrlLoader>();
  int completes = 0;
  Connection c = own->completeSignal.add([&](const std::vector<std::uint8_t>&) {
    completes++;
    // Destroys the loader while it is raising completion, so it must not use its members after the
    // handler returns.
    own.reset();
  });
  own->load(server.url("/a"));
  ASSERT_TRUE(pump.until([&] { return own == nullptr; }));
  // One more frame would expose per-frame work that outlived the loader.
  pump.frame();
  EXPECT_EQ(completes, 1);
}

class UrlLoaderFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name keep the folders of parallel runs and of different tests apart.
    dir = std::filesystem::temp_directory_path() /
          ("dorvane-net-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  FramePump pump;
  std::filesystem::path dir;
  UrlLoader loader;
  Recorder rec{loader};
};

TEST_F(UrlLoaderFileTest, LocalFileArrivesInSlicesOnLaterFrames) {
  // Just over two slices of 1,048,576 bytes, so the last one is partial and holds 402,848.
  const std::string payload = binaryPayload(2'500'000);
  {
    // The inner block closes the stream, which flushes the file to disk before the loader opens
    // it.
    std::ofstream f(dir / "layout.xml", std::ios::binary);
    f << payload;
  }
  loader.loadFile(dir / "layout.xml");
  EXPECT_TRUE(rec.events.empty());
  ASSERT_TRUE(pump.until([&] { return rec.ended(); }));
  EXPECT_EQ(std::string(rec.bytes.begin(), rec.bytes.end()), payload);
  // 1 MiB per frame: three slices.
  EXPECT_EQ(rec.progress.size(), 3u);
  EXPECT_EQ(rec.progress.back().second, std::optional<std::uint64_t>(payload.size()));
  EXPECT_EQ(rec.events.back(), "complete");
}

TEST_F(UrlLoaderFileTest, EmptyFileCompletesWithNoBytes) {
  // Opening the stream for writing creates the file, and closing it at once leaves it empty.
  std::ofstream(dir / "empty.txt").close();
  loader.loadFile(dir / "empty.txt");
  ASSERT_TRUE(pump.until([&] { return rec.ended(); }));
  EXPECT_EQ(rec.events.back(), "complete");
  EXPECT_TRUE(rec.bytes.empty());
}

TEST_F(UrlLoaderFileTest, MissingFileIsAnErrorOnTheNextFrame) {
  loader.loadFile(dir / "nothing.json");
  EXPECT_TRUE(rec.events.empty());
  // Exactly one frame instead of a wait: the error is due on the very next one.
  pump.frame();
  EXPECT_EQ(rec.events, (std::vector<std::string>{"error"}));
  EXPECT_FALSE(rec.error.empty());
}

}  // namespace
}  // namespace engine
