#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/Json.h"
#include "tools/testserver/ChatSocketServer.h"
#include "tools/testserver/GameState.h"

namespace testserver {

// What a handler answers: the envelope's "result" (0 success, an error id, or a list of error
// ids) and "data" (the update block); `extra` holds further top-level keys, as fight replies
// carry them beside the envelope. The server adds "time".
struct Reply {
    engine::json result = 0;
    engine::json data = engine::json::object();
    engine::json extra = engine::json::object();

    static Reply ok(engine::json data = engine::json::object());
    static Reply error(engine::json ids, engine::json data = engine::json::object());
};

// One request as a handler sees it: the parsed body (key already checked), the state, and the
// session of the body's login token when the interface asks for one.
struct RequestContext {
    const engine::json& body;
    GameState& state;
    std::optional<Session> session;
    std::int64_t now = 0;
};

// One game interface. Its name is also its path under the server's base address.
struct Interface {
    std::string name;
    // The body fields the client signs, in the client's order.
    std::vector<std::string> keyFields;
    // The body field holding the login token ("tid" or "tId", as the client's request class
    // sends it), or empty when the request carries none. An unknown token is answered with 990.
    std::string tidField;
    std::function<Reply(RequestContext&)> handle;
};

// One request of a test route: the parsed body (no key, no token), the state, the chat
// socket to reach players on, and the server time.
struct TestRouteContext {
    const engine::json& body;
    GameState& state;
    ChatSocketServer& chat;
    std::int64_t now = 0;
};

// A route for tests and for a person running the client by hand, POST /test/<name>, outside
// the game's base path and answered only to the loopback address. It answers
// {"result": 0 or an error, "data": ...}; a refusal says why in data "error".
struct TestRoute {
    std::string name;
    std::function<Reply(TestRouteContext&)> handle;
};

// One request of a page: the decoded query values (or, for a form sent to the page, its fields),
// the state, the chat socket, the server time, whether the page's form was sent (POST) and
// whether the request came from this machine. The handler may set the HTTP status.
struct PageContext {
    const std::map<std::string, std::string>& query;
    GameState& state;
    ChatSocketServer& chat;
    std::int64_t now = 0;
    bool posted = false;
    bool loopback = false;
    int status = 200;
};

// A page a person opens in the system browser, GET <base><name>?query, and whose form may be
// sent back to it, POST <base><name> with form fields (a name no interface has). The handler
// answers an HTML text.
struct Page {
    std::string name;
    std::function<std::string(PageContext& ctx)> handle;
};

// The interfaces the server answers, by name. Adding one is one entry here, one handler
// function and, when it needs data, one fixture file read through GameState::fixture.
class InterfaceTable {
public:
    void add(Interface entry);
    const Interface* find(const std::string& name) const;
    std::vector<std::string> names() const;

    // Adds or replaces a test route (a feature may complete one it owns).
    void addTestRoute(TestRoute route);
    const TestRoute* findTestRoute(const std::string& name) const;

    void addPage(Page page);
    const Page* findPage(const std::string& name) const;

private:
    std::map<std::string, Interface> entries_;
    std::map<std::string, TestRoute> testRoutes_;
    std::map<std::string, Page> pages_;
};

}  // namespace testserver
