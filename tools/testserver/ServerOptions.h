#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace testserver {

// The command line of dorvane-testserver:
//
//   dorvane-testserver [--port P] [--data DIR] [--key KEY] [--chat HOST:PORT] [--seed N] [--app DIR]
//
//   --port   the HTTP port on 127.0.0.1 (default 18080, the port of the default start-up
//            configuration; 0 takes a free one)
//   --data   the fixture folder (default: tools/testserver/data of the source tree)
//   --key    the signing key requests are checked with (default: the development key)
//   --chat   the chat endpoint written into the server areas
//   --seed   seeds the game's chances, so that a run can be repeated (default: random)
//   --app    the built application directory whose tables the server plays by (default: the
//            build's, or DORVANE_APP_DIR)
struct ServerOptions {
    int port = 18080;
    std::filesystem::path dataDir;
    std::filesystem::path appDir;
    std::string signingKey;
    std::string chatHost;
    int chatPort = 0;
    std::optional<std::uint64_t> seed;

    // The options, or empty with `error` saying what is wrong (`error` is empty for --help).
    static std::optional<ServerOptions> parse(const std::vector<std::string>& args, std::string& error);
    static const char* usage();
};

}  // namespace testserver
