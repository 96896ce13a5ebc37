/*
 * Runs the test game server over HTTP: interface calls, test routes, pages, the version list and
 * table files. A request is first logged by arrive(), which may hand back a scripted answer for
 * play(); otherwise the matching handler works on the game state and the result is sent as JSON or
 * text. Two mutexes split the shared data: stateMutex_ covers state, fixtures, interfaces and
 * settings, flowMutex_ the scripts, the log and held requests. placeholders() locks stateMutex_
 * itself, so it is called after a handler's lock is released.
 */
#include "tools/testserver/TestGameServer.h"

#include <exception>
#include <fstream>
#include <regex>
#include <sstream>
#include <utility>

#include <httplib.h>
#include <sys/socket.h>

#include "tools/testserver/ErrorIds.h"
#include "tools/testserver/Features.h"
#include "tools/testserver/RequestKey.h"
#include "tools/testserver/TestRoutes.h"

#ifndef DORVANE_TESTSERVER_DATA
#define DORVANE_TESTSERVER_DATA "tools/testserver/data"
#endif

namespace testserver {

namespace {

using engine::json;

constexpr const char* kJsonType = "application/json;charset=UTF-8";
// One MiB; httplib turns a larger body away before a handler sees it, so such a request does not
// reach the log.
constexpr std::size_t kMaxBody = 1 << 20;

// For answers outside the game's JSON envelope: unknown names, refused input and handler faults.
void sendText(httplib::Response& res, int status, const std::string& text) {
    res.status = status;
    res.set_content(text + "\n", "text/plain; charset=UTF-8");
}

// Closes the connection after the headers: the client reads a transport failure, not a reply.
void dropConnection(httplib::Response& res) {
    res.status = 200;
    // The headers promise one byte, but the provider returns false at once, so the body stays
    // incomplete and httplib gives up the connection.
    res.set_content_provider(
        1, kJsonType, [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
}

std::optional<std::string> readFile(const std::filesystem::path& path) {
    std::error_code ec;
    // The error_code form reports a missing path as false instead of throwing. An empty regular
    // file still counts as found and gives an empty string.
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

const char* contentTypeOf(const std::string& extension) {
    if (extension == ".xml") return "application/xml; charset=UTF-8";
    if (extension == ".json") return kJsonType;
    if (extension == ".html") return "text/html; charset=UTF-8";
    return "text/plain; charset=UTF-8";
}

}  // namespace

std::filesystem::path TestGameServer::sourceDataDir() { return DORVANE_TESTSERVER_DATA; }

TestGameServer::TestGameServer(std::filesystem::path dataDir)
    : state_(fixtures_),
      signingKey_(RequestKey::kDevelopmentKey),
      chatHost_(kHost) {
    // A constructor cannot return failure, so the message is kept in loadError_ and start()
    // refuses to run while it is set.
    fixtures_.load(dataDir, loadError_);
    state_.loadTables(ShippedTables::defaultAppDir());
    TestRoutes::addTo(interfaces_);
    for (const Feature& feature : featureTable()) feature.addTo(interfaces_);
}

// Stopping joins the listener thread; destroying a std::thread that is still joinable would end
// the program.
TestGameServer::~TestGameServer() { stop(); }

void TestGameServer::setAppDir(const std::filesystem::path& appDir) {
    std::lock_guard lock(stateMutex_);
    state_.loadTables(appDir);
}

void TestGameServer::setSigningKey(std::string key) {
    std::lock_guard lock(stateMutex_);
    signingKey_ = std::move(key);
}

void TestGameServer::setChatAddress(std::string host, int port) {
    std::lock_guard lock(stateMutex_);
    chatHost_ = std::move(host);
    chatPort_ = port;
    // Tells start() to keep this address instead of putting in that of its own chat socket.
    chatAddressSet_ = true;
}

void TestGameServer::setSeed(std::uint64_t seed) {
    std::lock_guard lock(stateMutex_);
    state_.setSeed(seed);
}

void TestGameServer::setTime(std::int64_t seconds) {
    std::lock_guard lock(stateMutex_);
    // From here on the clock stands still at this second until the next setTime().
    fixedTime_ = seconds;
}

// Brings the server up in a fixed order: configure, bind, listen on a thread, then start the chat
// socket. Port 0 picks a free port, which baseUrl() then reports. On failure it returns false with
// the reason in lastError().
bool TestGameServer::start(int port) {
    if (http_) {
        lastError_ = "the server is already running on port " + std::to_string(port_);
        return false;
    }
    if (!loadError_.empty()) {
        lastError_ = loadError_;
        return false;
    }
    if (port < 0 || port > 65535) {
        lastError_ = "port " + std::to_string(port) + " is outside 0-65535";
        return false;
    }
    auto http = std::make_unique<httplib::Server>();
    // One request per connection: no idle keep-alive connection can delay stop().
    http->set_keep_alive_max_count(1);
    http->set_keep_alive_timeout(1);
    http->set_payload_max_length(kMaxBody);
    // Address reuse for quick restarts, but not the library's default port sharing, with which
    // a second server would bind a busy port and take half of its requests.
    http->set_socket_options([](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    // Routes are added before the port is bound, so the first request already finds them.
    addRoutes(*http);
    const std::string host(kHost);
    // Both ways of binding are brought to one result: the port in use, or a value of 0 or less on
    // failure.
    const int bound = port == 0 ? http->bind_to_any_port(host) : (http->bind_to_port(host, port) ? port : -1);
    if (bound <= 0) {
        lastError_ = "cannot listen on " + host + ":" + std::to_string(port) + " (port in use?)";
        return false;
    }
    {
        std::lock_guard lock(flowMutex_);
        // An earlier stop() left this true, and a held request would then be dropped at once
        // instead of waiting.
        stopping_ = false;
    }
    // Set before the thread starts, because answers put the port into their addresses.
    port_ = bound;
    http_ = std::move(http);
    // The thread holds a plain pointer to the server, so stop() must join it before it resets
    // http_.
    thread_ = std::thread([server = http_.get()] { server->listen_after_bind(); });
    // stop() only reaches a server whose accept loop has begun.
    const auto cap = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!http_->is_running() && std::chrono::steady_clock::now() < cap) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!chat_.running() && !chat_.start(0)) {
        lastError_ = "chat socket: " + chat_.lastError();
        // lastError_ is set first and stop() leaves it alone, so the caller still learns why the
        // chat socket failed.
        stop();
        return false;
    }
    {
        std::lock_guard lock(stateMutex_);
        // Done on each start, since the chat socket may have another port after a restart.
        if (!chatAddressSet_) {
            chatHost_ = kHost;
            chatPort_ = chat_.port();
        }
    }
    lastError_.clear();
    return true;
}

void TestGameServer::stop() {
    // Comes before the early return, so the chat socket stops even when HTTP is not running.
    chat_.stop();
    if (!http_) return;
    {
        std::lock_guard lock(flowMutex_);
        // Held requests must be woken before the join below: a handler still waiting in play()
        // would keep the listener thread from ending.
        stopping_ = true;
    }
    flowCv_.notify_all();
    http_->stop();
    if (thread_.joinable()) thread_.join();
    http_.reset();
    port_ = 0;
}

bool TestGameServer::running() const { return http_ != nullptr; }

std::string TestGameServer::lastError() const { return lastError_; }

std::string TestGameServer::baseUrl() const {
    return "http://" + std::string(kHost) + ":" + std::to_string(port_) + std::string(kBasePath);
}

std::string TestGameServer::versionListUrl() const {
    return "http://" + std::string(kHost) + ":" + std::to_string(port_) + "/versionList";
}

void TestGameServer::addInterface(Interface entry) {
    std::lock_guard lock(stateMutex_);
    interfaces_.add(std::move(entry));
}

void TestGameServer::setFixture(const std::string& name, json value) {
    std::lock_guard lock(stateMutex_);
    fixtures_.set(name, std::move(value));
}

json TestGameServer::fixture(const std::string& name) const {
    std::lock_guard lock(stateMutex_);
    return fixtures_.value(name);
}

// Runs fn with stateMutex_ held, so no handler works on the state meanwhile. fn should use its
// argument and not call methods of this class that lock the same mutex.
void TestGameServer::withState(const std::function<void(GameState&)>& fn) {
    std::lock_guard lock(stateMutex_);
    fn(state_);
}

// --- scripted answers ---------------------------------------------------------------------------

void TestGameServer::pushScript(const std::string& name, Script script) {
    std::lock_guard lock(flowMutex_);
    // Scripts for a name queue up and are used once each, in the order they were pushed. The name
    // is that of an interface, "versionList", or a requested file.
    scripts_[name].push_back(std::move(script));
}

void TestGameServer::setNextAnswer(const std::string& name, json reply) {
    // The reply is the whole response body: placeholders are filled in, but no result, data or
    // time is added.
    pushScript(name, Script{Script::Kind::reply, std::move(reply), {}, 200, 0});
}

void TestGameServer::setNextRawAnswer(const std::string& name, std::string body, int status) {
    // Sent byte for byte with the given status, without placeholders, so a test can send broken
    // JSON.
    pushScript(name, Script{Script::Kind::raw, nullptr, std::move(body), status, 0});
}

void TestGameServer::setNextDrop(const std::string& name) {
    pushScript(name, Script{Script::Kind::drop, nullptr, {}, 200, 0});
}

void TestGameServer::setNextNoAnswer(const std::string& name) {
    pushScript(name, Script{Script::Kind::hold, nullptr, {}, 200, 0});
}

void TestGameServer::releaseHeld() {
    {
        std::lock_guard lock(flowMutex_);
        // A counter rather than a flag, so one call frees the requests held so far and leaves
        // later ones held.
        ++released_;
    }
    flowCv_.notify_all();
}

std::size_t TestGameServer::heldCount() const {
    std::lock_guard lock(flowMutex_);
    return held_;
}

// Logs a request and takes its next script under one lock, so a test that sees the request in the
// log knows its script is used up. The lookup by name must come before the request is moved into
// the log.
std::optional<TestGameServer::Script> TestGameServer::arrive(LoggedRequest request) {
    std::optional<Script> script;
    {
        std::lock_guard lock(flowMutex_);
        auto it = scripts_.find(request.name);
        if (it != scripts_.end() && !it->second.empty()) {
            script = std::move(it->second.front());
            it->second.pop_front();
            if (script->kind == Script::Kind::hold) {
                // The ticket is the release count on arrival. With released_ at 2 the request gets
                // ticket 2 and goes on once the count is 3; one arriving after that gets 3 and
                // waits for 4. Taking it here, with ++held_, means a release made after
                // heldCount() shows the request also counts for it, even if play() is not waiting
                // yet.
                script->ticket = released_;
                ++held_;
            }
        }
        log_.push_back(std::move(request));
    }
    flowCv_.notify_all();
    return script;
}

// Returns true when the response is complete, and false when the caller should go on and answer
// normally. Must be called without either mutex held, since it locks both itself, depending on the
// kind.
bool TestGameServer::play(const Script& script, httplib::Response& res) {
    switch (script.kind) {
        case Script::Kind::reply:
            sendJson(res, placeholders().apply(script.reply));
            return true;
        case Script::Kind::raw:
            res.status = script.status;
            res.set_content(script.raw, kJsonType);
            return true;
        case Script::Kind::drop:
            dropConnection(res);
            return true;
        case Script::Kind::hold: {
            std::unique_lock lock(flowMutex_);
            flowCv_.wait(lock, [&] { return stopping_ || released_ > script.ticket; });
            --held_;
            // A released request gets its ordinary answer, worked out now and not on arrival. When
            // the server is stopping, the connection is dropped instead, even if a release came
            // too.
            if (!stopping_) return false;
            dropConnection(res);
            return true;
        }
    }
    return true;
}

// --- the request log ----------------------------------------------------------------------------

std::vector<LoggedRequest> TestGameServer::requests() const {
    std::lock_guard lock(flowMutex_);
    return log_;
}

std::vector<LoggedRequest> TestGameServer::requestsFor(const std::string& name) const {
    std::lock_guard lock(flowMutex_);
    std::vector<LoggedRequest> out;
    for (const auto& r : log_) {
        if (r.name == name) out.push_back(r);
    }
    return out;
}

std::size_t TestGameServer::requestCount(const std::string& name) const {
    return requestsFor(name).size();
}

// Waits until the log holds at least count requests of this name, or returns false after cap. The
// count is a total since the last clearLog(), not of new arrivals: with two logged, waiting for
// one more means asking for 3.
bool TestGameServer::waitForRequests(const std::string& name, std::size_t count,
                                     std::chrono::milliseconds cap) const {
    std::unique_lock lock(flowMutex_);
    return flowCv_.wait_for(lock, cap, [&] {
        std::size_t n = 0;
        for (const auto& r : log_) n += r.name == name;
        return n >= count;
    });
}

void TestGameServer::clearLog() {
    std::lock_guard lock(flowMutex_);
    // Scripts not yet used and held requests are left as they are.
    log_.clear();
}

// --- answering ----------------------------------------------------------------------------------

std::int64_t TestGameServer::now() const {
    // Reads fixedTime_ without locking, so callers must hold stateMutex_, as those in this class
    // do.
    if (fixedTime_) return *fixedTime_;
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

Placeholders TestGameServer::placeholders() const {
    std::lock_guard lock(stateMutex_);
    return Placeholders({baseUrl(), std::string(kHost), port_, chatHost_, chatPort_, now()});
}

void TestGameServer::sendJson(httplib::Response& res, const json& value) const {
    res.status = 200;
    res.set_content(engine::dumpJson(value), kJsonType);
}

void TestGameServer::addRoutes(httplib::Server& http) {
    const std::string base(kBasePath);
    http.Post(base + "([A-Za-z0-9_]+)",
              [this](const httplib::Request& req, httplib::Response& res) { answerInterface(req, res); });
    http.Get("/versionList",
             [this](const httplib::Request& req, httplib::Response& res) { answerVersionList(req, res); });
    http.Post("/test/([A-Za-z0-9_]+)",
              [this](const httplib::Request& req, httplib::Response& res) { answerTestRoute(req, res); });
    // httplib tries the patterns of one method in the order they were added, so this catch-all
    // stands after the fixed GET route.
    http.Get(base + "(.*)",
             [this](const httplib::Request& req, httplib::Response& res) { answerFile(req, res); });
}

// Checks the key first, then the session, then calls the handler, so a wrong key is reported even
// when the tid is unknown too. An entry with an empty tidField runs without a session. The caller
// holds stateMutex_, as the handler gets the state by reference.
Reply TestGameServer::checkAndHandle(const Interface& entry, const std::optional<json>& body) {
    // A body that is no JSON object cannot carry a key either.
    if (!body || !body->is_object() || !RequestKey::matches(*body, entry.keyFields, signingKey_)) {
        return Reply::error(error_id::kWrongKey);
    }
    RequestContext ctx{*body, state_, std::nullopt, now()};
    if (!entry.tidField.empty()) {
        ctx.session = state_.findSession(engine::readString(*body, entry.tidField));
        if (!ctx.session) return Reply::error(error_id::kUnknownTid);
    }
    return entry.handle(ctx);
}

void TestGameServer::answerInterface(const httplib::Request& req, httplib::Response& res) {
    const std::string name = req.matches[1];
    std::optional<json> body = engine::parseJson(req.body);
    // A body that does not parse is logged as null. A script is played before the key is checked,
    // so it answers even a wrongly signed request.
    if (auto script = arrive({"POST", name, body.value_or(nullptr)})) {
        if (play(*script, res)) return;
    }
    json envelope;
    {
        std::lock_guard lock(stateMutex_);
        const Interface* entry = interfaces_.find(name);
        if (entry == nullptr) {
            // A page's form sent back to it.
            if (const Page* page = interfaces_.findPage(name); page && !body) {
                answerPage(*page, req, res, true);
                return;
            }
            sendText(res, 404, "unknown interface " + name);
            return;
        }
        try {
            Reply reply = checkAndHandle(*entry, body);
            // Fields of extra stand beside result, data and time, which are written afterwards and
            // win if a name clashes.
            envelope = reply.extra.is_object() ? reply.extra : json::object();
            envelope["result"] = std::move(reply.result);
            envelope["data"] = std::move(reply.data);
            envelope["time"] = now();
        } catch (const std::exception& e) {
            // A fault in a handler or a fixture of the wrong shape: say so, keep serving.
            sendText(res, 500, "interface " + name + " failed: " + e.what());
            return;
        }
    }
    sendJson(res, placeholders().apply(envelope));
}

void TestGameServer::answerTestRoute(const httplib::Request& req, httplib::Response& res) {
    const std::string name = req.matches[1];
    std::optional<json> body = engine::parseJson(req.body);
    // The prefix keeps this entry apart from an interface of the same name in the log.
    arrive({"POST", "test/" + name, body.value_or(nullptr)});
    json envelope;
    {
        std::lock_guard lock(stateMutex_);
        const TestRoute* route = interfaces_.findTestRoute(name);
        // Not there for anyone but this machine, as if it did not exist.
        if (route == nullptr || !TestRoutes::isLoopback(req.remote_addr)) {
            sendText(res, 404, "unknown route /test/" + name);
            return;
        }
        // Checked after the address, so a caller from another machine gets the same 404 whatever
        // it sends.
        if (!body || !body->is_object()) {
            sendText(res, 400, "/test/" + name + " takes a JSON object");
            return;
        }
        try {
            TestRouteContext ctx{*body, state_, chat_, now()};
            Reply reply = route->handle(ctx);
            envelope = {{"result", std::move(reply.result)}, {"data", std::move(reply.data)}};
        } catch (const std::exception& e) {
            sendText(res, 500, "/test/" + name + " failed: " + e.what());
            return;
        }
    }
    // Unlike an interface answer, this one has no time field and its placeholders are not filled
    // in.
    sendJson(res, envelope);
}

// Both callers hold stateMutex_ already, so it must not be locked again here.
void TestGameServer::answerPage(const Page& page, const httplib::Request& req, httplib::Response& res, bool posted) {
    std::map<std::string, std::string> query;
    // emplace does not overwrite, so of a repeated parameter the first one met is kept.
    for (const auto& [key, value] : req.params) query.emplace(key, value);
    PageContext ctx{query, state_, chat_, now(), posted, TestRoutes::isLoopback(req.remote_addr)};
    res.set_content(page.handle(ctx), "text/html; charset=utf-8");
    // The handler can change the status through its context, so it is read after the call.
    res.status = ctx.status;
}

void TestGameServer::answerVersionList(const httplib::Request&, httplib::Response& res) {
    if (auto script = arrive({"GET", "versionList", nullptr})) {
        if (play(*script, res)) return;
    }
    json list = fixture("versionList");
    sendJson(res, placeholders().apply(list));
}

void TestGameServer::answerFile(const httplib::Request& req, httplib::Response& res) {
    const std::string name = req.matches[1];
    if (auto script = arrive({"GET", name, nullptr})) {
        if (play(*script, res)) return;
    }
    {
        std::lock_guard lock(stateMutex_);
        // A registered page comes before a file of the same name, and its name does not have to
        // pass the patterns below.
        if (const Page* page = interfaces_.findPage(name)) {
            answerPage(*page, req, res, false);
            return;
        }
    }
    // Only plain names: no folder part, no dot segments, nothing outside the two folders.
    static const std::regex table(R"([A-Za-z0-9_-]+(\.(xml|txt|json))?)");
    static const std::regex page(R"([A-Za-z0-9_-]+\.html)");
    std::filesystem::path folder;
    std::vector<std::string> candidates;
    if (std::regex_match(name, page)) {
        folder = "pages";
        candidates = {name};
    } else if (std::regex_match(name, table)) {
        folder = "tables";
        // The client asks for a table by its bare name; the file has its type as extension.
        if (name.find('.') == std::string::npos) {
            // The first file that exists is sent, so "hero" gives hero.xml even if hero.json is
            // there too.
            candidates = {name + ".xml", name + ".txt", name + ".json"};
        } else {
            candidates = {name};
        }
    } else {
        sendText(res, 400, "refused file name");
        return;
    }
    std::filesystem::path root;
    {
        std::lock_guard lock(stateMutex_);
        // The folder is copied under the lock and the files are read after it, so disk reads do
        // not hold up other requests.
        root = fixtures_.folder();
    }
    for (const auto& file : candidates) {
        const auto path = root / folder / file;
        if (auto bytes = readFile(path)) {
            res.status = 200;
            res.set_content(*bytes, contentTypeOf(path.extension().string()));
            return;
        }
    }
    sendText(res, 404, "no file " + name);
}

}  // namespace testserver
