#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/data/Json.h"
#include "tools/testserver/ChatSocketServer.h"
#include "tools/testserver/Fixtures.h"
#include "tools/testserver/GameState.h"
#include "tools/testserver/InterfaceTable.h"
#include "tools/testserver/Placeholders.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace testserver {

// One request as the server received it.
struct LoggedRequest {
    std::string method;  // "POST" or "GET"
    std::string name;    // the interface name, "versionList", or the file name asked for
    engine::json body;   // the parsed body; null for a GET and for a body that is not JSON
};

// The local game server for tests and for running the client by hand, on 127.0.0.1:
//   POST <base>/<interface>   a game interface: JSON body in, {"result", "data", "time"} out
//   GET  /versionList         the remote version list (fixture versionList.json)
//   GET  <base>/<table>       a table file of data/tables/ ("bsxml" or "bsxml.xml")
//   GET  <base>/<page>.html   a page of data/pages/ (the notice page)
//   POST /test/<route>        a test route (TestRoutes), to the loopback address only
// where <base> is kBasePath. Requests are answered on the server's own threads; every public
// method may be called from any thread.
class TestGameServer {
public:
    static constexpr std::string_view kBasePath = "/dorvane/";
    static constexpr std::string_view kHost = "127.0.0.1";

    // The fixture folder of the source tree (tools/testserver/data).
    static std::filesystem::path sourceDataDir();

    // Reads the fixtures now; a bad folder or file makes start() fail with that reason.
    explicit TestGameServer(std::filesystem::path dataDir);
    ~TestGameServer();
    TestGameServer(const TestGameServer&) = delete;
    TestGameServer& operator=(const TestGameServer&) = delete;

    void setSigningKey(std::string key);
    // The built application directory whose tables the server plays by (read at once); by
    // default ShippedTables::defaultAppDir().
    void setAppDir(const std::filesystem::path& appDir);
    // The chat endpoint written into the server areas ({{chatHost}}, {{chatPort}}). Until one
    // is set, start() points them at the server's own chat socket (chat()).
    void setChatAddress(std::string host, int port);
    // Seeds the game's chances (GameState::random).
    void setSeed(std::uint64_t seed);
    // A fixed server time in seconds for "time" and {{now}}; by default the system clock's.
    void setTime(std::int64_t seconds);

    // Port 0 takes a free port. False, with lastError(), when the port cannot be bound or the
    // fixtures did not load.
    bool start(int port = 0);
    // Drops requests still held; returns when the server's threads have ended.
    void stop();
    bool running() const;
    int port() const { return port_; }
    std::string lastError() const;
    std::string baseUrl() const;         // "http://127.0.0.1:<port>/dorvane/"
    std::string versionListUrl() const;  // "http://127.0.0.1:<port>/versionList"

    // The chat socket, started with the server on a port of its own; a test may stop and start
    // it again (it keeps its port) to make clients reconnect.
    ChatSocketServer& chat() { return chat_; }

    // Adds or replaces an interface (a test's own, or one a later feature brings).
    void addInterface(Interface entry);

    // Replaces a fixture document in memory, placeholders allowed.
    void setFixture(const std::string& name, engine::json value);
    engine::json fixture(const std::string& name) const;
    // Reads or changes the state under the server's lock (`fn` must not call the server).
    void withState(const std::function<void(GameState&)>& fn);

    // One-shot answers for the next request of a name (an interface, "versionList" or a file
    // name), used in the order they were set. They skip the key and token checks.
    // The reply goes out exactly as given, after placeholders ("time" is not added).
    void setNextAnswer(const std::string& name, engine::json reply);
    // Any body, for replies that are not JSON, and any HTTP status.
    void setNextRawAnswer(const std::string& name, std::string body, int status = 200);
    // The connection is closed without a reply: the client sees a transport failure.
    void setNextDrop(const std::string& name);
    // The request gets no answer until releaseHeld() lets it through to its normal answer (a
    // late reply); stop() drops it. The client's time-out runs meanwhile.
    void setNextNoAnswer(const std::string& name);
    void releaseHeld();
    std::size_t heldCount() const;

    std::vector<LoggedRequest> requests() const;
    std::vector<LoggedRequest> requestsFor(const std::string& name) const;
    std::size_t requestCount(const std::string& name) const;
    // Waits, at most `cap` in real time, until `count` requests of the name have arrived.
    bool waitForRequests(const std::string& name, std::size_t count,
                         std::chrono::milliseconds cap) const;
    void clearLog();

private:
    struct Script {
        enum class Kind { reply, raw, drop, hold };
        Kind kind = Kind::reply;
        engine::json reply;
        std::string raw;
        int status = 200;
        std::uint64_t ticket = 0;  // for hold: released once the release count passes it
    };

    void addRoutes(httplib::Server& http);
    void answerInterface(const httplib::Request& req, httplib::Response& res);
    void answerTestRoute(const httplib::Request& req, httplib::Response& res);
    void answerVersionList(const httplib::Request& req, httplib::Response& res);
    void answerFile(const httplib::Request& req, httplib::Response& res);

    // Takes the next script of the name and logs the request, in that order, so that a test
    // that sees the request in the log also sees it held.
    std::optional<Script> arrive(LoggedRequest request);
    // Plays a script; false when it was a hold that has been released (answer normally).
    bool play(const Script& script, httplib::Response& res);
    void pushScript(const std::string& name, Script script);

    std::int64_t now() const;
    Placeholders placeholders() const;
    Reply checkAndHandle(const Interface& entry, const std::optional<engine::json>& body);
    void sendJson(httplib::Response& res, const engine::json& value) const;

    // Fixtures, state, interfaces and settings.
    mutable std::mutex stateMutex_;
    Fixtures fixtures_;
    GameState state_;
    InterfaceTable interfaces_;
    std::string loadError_;
    std::string signingKey_;
    std::string chatHost_;
    int chatPort_ = 0;
    bool chatAddressSet_ = false;
    std::optional<std::int64_t> fixedTime_;

    // The request log, scripts and held requests.
    mutable std::mutex flowMutex_;
    mutable std::condition_variable flowCv_;
    std::vector<LoggedRequest> log_;
    std::map<std::string, std::deque<Script>> scripts_;
    std::uint64_t released_ = 0;
    std::size_t held_ = 0;
    bool stopping_ = false;

    ChatSocketServer chat_;
    std::unique_ptr<httplib::Server> http_;
    std::thread thread_;
    std::atomic<int> port_{0};
    std::string lastError_;
};

}  // namespace testserver
