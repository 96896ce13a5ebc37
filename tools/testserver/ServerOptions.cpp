/*
 * Reads the command line into a ServerOptions in one pass from left to right. parse() fills in
 * defaults first, then lets flag and value pairs overwrite them, so the last of a repeated flag
 * wins. It stops at the first bad argument or help flag, and the error text tells the caller which
 * of the two it was.
 */
#include "tools/testserver/ServerOptions.h"

#include <charconv>

#include "tools/testserver/RequestKey.h"
#include "tools/testserver/ShippedTables.h"
#include "tools/testserver/TestGameServer.h"

namespace testserver {

namespace {

// The whole text must be consumed: from_chars stops at the "a" of "80a", so `end` falls short and
// the text is refused. Zero passes here, and the callers decide whether it is usable.
std::optional<int> portNumber(const std::string& text) {
    int value = -1;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < 0 || value > 65535) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

const char* ServerOptions::usage() {
    return "usage: dorvane-testserver [--port P] [--data DIR] [--key KEY] [--chat HOST:PORT] [--seed N] [--app DIR]\n";
}

std::optional<ServerOptions> ServerOptions::parse(const std::vector<std::string>& args,
                                                  std::string& error) {
    ServerOptions options;
    options.dataDir = TestGameServer::sourceDataDir();
    options.appDir = ShippedTables::defaultAppDir();
    options.signingKey = std::string(RequestKey::kDevelopmentKey);
    error.clear();
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (flag == "--help" || flag == "-h") return std::nullopt;
        // Checked before the value test, so a mistyped last flag is reported as unknown; it also
        // means the final else below can only be --chat.
        if (flag != "--port" && flag != "--data" && flag != "--key" && flag != "--chat" &&
            flag != "--seed" && flag != "--app") {
            error = "unknown option " + flag;
            return std::nullopt;
        }
        if (i + 1 >= args.size()) {
            error = flag + " needs a value";
            return std::nullopt;
        }
        // Takes the next argument as it stands, even one that looks like a flag: "--data --help"
        // names a folder.
        const std::string& value = args[++i];
        if (flag == "--port") {
            auto port = portNumber(value);
            if (!port) {
                error = "--port " + value + " is no port number (0-65535)";
                return std::nullopt;
            }
            options.port = *port;
        } else if (flag == "--seed") {
            std::uint64_t seed = 0;
            // With an unsigned target from_chars accepts no minus sign, so "-5" is refused instead
            // of wrapping round.
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), seed);
            if (ec != std::errc() || end != value.data() + value.size()) {
                error = "--seed " + value + " is no whole number";
                return std::nullopt;
            }
            options.seed = seed;
        } else if (flag == "--data") {
            options.dataDir = value;
        } else if (flag == "--app") {
            options.appDir = value;
        } else if (flag == "--key") {
            if (value.empty()) {
                error = "--key needs a non-empty key";
                return std::nullopt;
            }
            options.signingKey = value;
        } else {
            // The last colon splits the value, so "::1:9000" gives host "::1" and port 9000.
            const auto colon = value.rfind(':');
            auto port = colon == std::string::npos ? std::nullopt : portNumber(value.substr(colon + 1));
            if (!port || *port == 0 || colon == 0) {
                error = "--chat " + value + " is not HOST:PORT";
                return std::nullopt;
            }
            options.chatHost = value.substr(0, colon);
            options.chatPort = *port;
        }
    }
    return options;
}

}  // namespace testserver
