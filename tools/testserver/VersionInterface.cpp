/*
 * Answers the client's start-up request with the table versions and, when the client is behind,
 * the place to update from. The handler takes its answer from the fixture and has versionNumber
 * turn both version texts into integers it can compare. It writes no state.
 */
#include "tools/testserver/VersionInterface.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <thread>
#include <vector>

namespace testserver {

namespace {

using engine::json;

Reply version(RequestContext& ctx) {
    const json& fixture = ctx.state.fixture("version");
    json data = json::object();
    if (const json* tables = engine::findKey(fixture, "urlArr"); tables && tables->is_object()) {
        data["urlArr"] = *tables;
    }
    const std::string url = engine::readString(fixture, "versionUrl");
    const std::string package = engine::readString(fixture, "packageVersion");
    const std::string client = engine::readString(ctx.body, "version");
    // A client that sends no "version" key is not offered the url, while an empty text counts as 0
    // and so is older than "1.0.0".
    if (!url.empty() && !package.empty() && engine::hasKey(ctx.body, "version") &&
        VersionInterface::versionNumber(package) > VersionInterface::versionNumber(client)) {
        data["versionUrl"] = url;
    }
    const int delayMs = std::clamp(engine::readInt(fixture, "replyDelayMs", 0), 0, 5000);
    if (delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    return Reply::ok(std::move(data));
}

}  // namespace

std::int32_t VersionInterface::versionNumber(const std::string& text) {
    std::vector<std::string> pieces(1);
    for (char c : text) {
        if (c == '.') {
            pieces.emplace_back();
        } else {
            pieces.back() += c;
        }
    }
    // Unsigned arithmetic wraps like the client's 32-bit sum without undefined overflow.
    std::uint32_t sum = 0;
    // The number of pieces matters, since each one multiplies the sum so far: "1.2" gives 1002,
    // far below the 1000000 of "1.0.0".
    for (const auto& piece : pieces) {
        std::int64_t value = 0;
        auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        // A piece that is not wholly a number counts as 0: "1.2b.3" gives 1000003.
        if (ec != std::errc() || end != piece.data() + piece.size()) value = 0;
        sum = sum * 1000u + static_cast<std::uint32_t>(value);
    }
    return static_cast<std::int32_t>(sum);
}

void VersionInterface::addTo(InterfaceTable& table) {
    table.add({"version", {"version", "openAppId"}, "", version});
}

}  // namespace testserver
