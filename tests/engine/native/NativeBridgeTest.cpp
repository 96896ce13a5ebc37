#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/io/FileSystem.h"
#include "engine/io/Files.h"
#include "engine/native/NativeBridge.h"
#include "engine/native/SampleExtension.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

using Report = std::pair<std::string, std::string>;
using Reports = std::vector<Report>;
using json = nlohmann::json;

// Does the main loop's part: begins a frame, then fires the poll signal with the new time. One
// pass is one frame as delayFrames counts them.
void runFrames(int n) {
  Time& t = Time::getInstance();
  for (int i = 0; i < n; ++i) {
    t.beginFrame();
    t.pollSignal.dispatch(t.now());
  }
}

class NativeBridgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (std::filesystem::temp_directory_path() / "dorvane-native-XXXXXX").string();
    // mkdtemp() writes the real name over the six X's in the buffer, so tmpl names the folder only
    // after this call.
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    storage_ = tmpl;
    // Read before it is replaced, so TearDown can put it back for tests that run later in the same
    // process.
    oldStorage_ = FileSystem::getInstance().storageDir();
    FileSystem::getInstance().setStorageDir(storage_);
    NativeBridge::getInstance().reset();
    // Registered afresh for each test, since one of them unregisters the sample extension.
    NativeBridge::getInstance().registerStandIns();
  }
  void TearDown() override {
    NativeBridge::getInstance().reset();
    FileSystem::getInstance().setStorageDir(oldStorage_);
    // With an error_code, a folder that cannot be removed does not throw out of TearDown.
    std::error_code ec;
    std::filesystem::remove_all(storage_, ec);
  }

  // The path is relative to the folder set in SetUp. The tests write the file before they open the
  // context that should obey it.
  void writeSettings(const std::string& text) {
    ASSERT_TRUE(FileSystem::getInstance().writeStorage("native/com.dorvane.sample.json", text));
  }

  // Opens a context on the sample and records every report it delivers.
  std::shared_ptr<ExtensionContext> openSample() {
    auto ctx = NativeBridge::getInstance().createContext(SampleExtension::kId, "");
    // A context that could not be made is handed back as null, so the test itself can check for
    // it.
    if (ctx)
      conns_.push_back(ctx->statusSignal.add(
          [this](const std::string& code, const std::string& level) { reports_.emplace_back(code, level); }));
    return ctx;
  }

  std::filesystem::path storage_;
  std::filesystem::path oldStorage_;
  std::vector<Report> reports_;
  // The listeners write into reports_. Declared after it, the connections are destroyed before it.
  std::vector<Connection> conns_;
};

TEST_F(NativeBridgeTest, LoginToldToCancelDeliversOneCancelReportOnALaterFrame) {
  writeSettings(R"({"login": {"outcome": "cancel"}})");
  auto ctx = openSample();
  ASSERT_NE(ctx, nullptr);

  EXPECT_EQ(ctx->call("login", {"player"}), json(true));
  EXPECT_TRUE(reports_.empty());  // never inside call()
  runFrames(1);
  ASSERT_EQ(reports_, (Reports{{"LOGIN_CANCEL", "cancel"}}));
  // Ten more frames show that the report is not repeated.
  runFrames(10);
  EXPECT_EQ(reports_.size(), 1u);
}

TEST_F(NativeBridgeTest, LoginWithoutSettingsSucceeds) {
  auto ctx = openSample();
  ctx->call("login");
  runFrames(1);
  EXPECT_EQ(reports_, (Reports{{"LOGIN_SUCCESS", "ok"}}));
}

TEST_F(NativeBridgeTest, UnknownExtensionGivesNoContext) {
  EXPECT_EQ(NativeBridge::getInstance().createContext("com.example.missing", ""), nullptr);
  // The id that worked a moment ago is refused once unregistered, so createContext() goes by what
  // is registered at that time.
  NativeBridge::getInstance().unregisterExtension(SampleExtension::kId);
  EXPECT_EQ(NativeBridge::getInstance().createContext(SampleExtension::kId, ""), nullptr);
}

TEST_F(NativeBridgeTest, UnreadableSettingsFallBackToTheBuiltInAnswerWithATraceLine) {
  // The texts go wrong at different depths: the parsing, the top-level type, the function's entry,
  // then single fields in it. In the sixth the outcome "cancel" is valid, yet success is expected:
  // one bad field discards the whole answer, not just that field.
  const std::pair<const char*, const char*> cases[] = {
      {"corrupt file", "{\"login\": {\"outcome\": "},
      {"binary junk", "\x01\x02\xff\xfe"},
      {"not an object", "[1, 2, 3]"},
      {"entry not an object", R"({"login": 5})"},
      {"unknown outcome", R"({"login": {"outcome": "explode"}})"},
      {"status not a list", R"({"login": {"outcome": "cancel", "status": "LOGIN_CANCEL"}})"},
      {"report without code", R"({"login": {"status": [{"level": "x"}]}})"},
  };
  for (const auto& [name, text] : cases) {
    SCOPED_TRACE(name);
    writeSettings(text);
    reports_.clear();
    auto ctx = openSample();
    // Capturing starts after the context is open, so the trace line has to be written during
    // call().
    testing::internal::CaptureStderr();
    const json value = ctx->call("login");
    const std::string trace = testing::internal::GetCapturedStderr();
    EXPECT_EQ(value, json(true));
    EXPECT_NE(trace.find("native/com.dorvane.sample.json"), std::string::npos) << trace;
    runFrames(1);
    EXPECT_EQ(reports_, (Reports{{"LOGIN_SUCCESS", "ok"}}));
  }
}

TEST_F(NativeBridgeTest, SettingsScriptReturnValuesDelaysLevelsAndCallByCallAnswers) {
  // A list under "login" gives one answer per call: the first call fails, the second returns the
  // ticket. An empty status list, as for "pay", means a return value and no report. A level that
  // is not text is delivered as compact JSON, here {"uid":42}.
  writeSettings(R"({
    "login": [
      {"outcome": "fail"},
      {"return": "ticket-1", "status": [{"code": "LOGIN_SUCCESS", "level": {"uid": 42}, "delayFrames": 3},
                                        {"code": "PROGRESS", "level": "1|50"}]}
    ],
    "pay": {"return": 0, "status": []}
  })");
  auto ctx = openSample();

  EXPECT_EQ(ctx->call("login"), json(true));
  runFrames(1);
  EXPECT_EQ(reports_, (Reports{{"LOGIN_FAIL", "fail"}}));

  reports_.clear();
  EXPECT_EQ(ctx->call("login"), json("ticket-1"));
  // The delay decides the frame, not the place in the list. PROGRESS has none and comes on the
  // first frame; LOGIN_SUCCESS is listed before it but waits for the third.
  runFrames(1);
  EXPECT_EQ(reports_, (Reports{{"PROGRESS", "1|50"}}));
  runFrames(1);
  EXPECT_EQ(reports_.size(), 1u);
  runFrames(1);
  EXPECT_EQ(reports_.back(), Report("LOGIN_SUCCESS", R"({"uid":42})"));

  // The last answer of a list repeats; a function only the script knows is answered too.
  reports_.clear();
  EXPECT_EQ(ctx->call("login"), json("ticket-1"));
  EXPECT_EQ(ctx->call("pay", {"goods", 600, "order"}), json(0));
  // Three frames are enough for both login reports; "pay" adds none, so the total is 2.
  runFrames(3);
  EXPECT_EQ(reports_.size(), 2u);

  auto ext = NativeBridge::getInstance().extension(SampleExtension::kId);
  ASSERT_NE(ext, nullptr);
  // One count for the whole test: the failed login and the two that returned the ticket.
  EXPECT_EQ(ext->callCount("login"), 3u);
  ASSERT_EQ(ext->calls().back().function, "pay");
  EXPECT_EQ(ext->calls().back().args, (std::vector<json>{"goods", 600, "order"}));
}

TEST_F(NativeBridgeTest, FunctionTheExtensionLacksReturnsNull) {
  auto ctx = openSample();
  testing::internal::CaptureStderr();
  // An unknown function is no error for the caller: it gets null, and only the trace names the
  // function.
  EXPECT_TRUE(ctx->call("ane_update").is_null());
  EXPECT_NE(testing::internal::GetCapturedStderr().find("ane_update"), std::string::npos);
  runFrames(1);
  EXPECT_TRUE(reports_.empty());
}

TEST_F(NativeBridgeTest, ReportsQueuedDuringDeliveryWaitForALaterFrame) {
  auto ctx = openSample();
  int answers = 0;
  Connection again = ctx->statusSignal.add([&](const std::string&, const std::string&) {
    // The counter limits this to one retry. Without it each success report would start another
    // login, without end.
    if (++answers == 1) ctx->call("login");  // the adapter retries from inside the report
  });
  ctx->call("login");
  runFrames(1);
  // The second login is already queued at this point, but its report is held for the next frame
  // instead of joining the delivery in progress.
  EXPECT_EQ(answers, 1);
  runFrames(1);
  EXPECT_EQ(answers, 2);
}

TEST_F(NativeBridgeTest, DisposedOrDroppedContextsDeliverNothing) {
  auto ctx = openSample();
  ctx->call("login");
  // Disposed while a report is still waiting: that report is dropped, and later calls give null.
  ctx->dispose();
  EXPECT_TRUE(ctx->call("login").is_null());
  runFrames(2);
  EXPECT_TRUE(reports_.empty());

  // A listener that closes the context stops the reports still due in that frame.
  auto second = openSample();
  Connection closer = second->statusSignal.add([&](const std::string&, const std::string&) { second->dispose(); });
  // Both reports are due on the same frame. "A" is recorded and also makes the closer dispose the
  // context, so "B" is dropped and one report remains.
  second->sendStatus("A", "1");
  second->sendStatus("B", "2");
  runFrames(1);
  EXPECT_EQ(reports_.size(), 1u);

  // Dropping the last handle mid-wait is safe.
  auto third = NativeBridge::getInstance().createContext(SampleExtension::kId, "");
  third->call("login");
  // The login report is still queued when the handle goes. Nothing is checked after the frames;
  // the test only needs them to run through.
  third.reset();
  runFrames(2);
}

}  // namespace
}  // namespace engine
