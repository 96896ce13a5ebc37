#include <csignal>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include <pthread.h>

#include "tools/testserver/ServerOptions.h"
#include "tools/testserver/TestGameServer.h"

int main(int argc, char** argv) {
    using testserver::ServerOptions;
    std::string error;
    auto options = ServerOptions::parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::cerr << (error.empty() ? "" : "dorvane-testserver: " + error + "\n") << ServerOptions::usage();
        return error.empty() ? 0 : 2;
    }
    // Block the stop signals before any thread starts, so every thread inherits the mask and
    // sigwait below is the one place they arrive.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    try {
        testserver::TestGameServer server(options->dataDir);
        server.setAppDir(options->appDir);
        server.setSigningKey(options->signingKey);
        if (options->seed) server.setSeed(*options->seed);
        if (options->chatPort != 0) server.setChatAddress(options->chatHost, options->chatPort);
        if (!server.start(options->port)) {
            std::cerr << "dorvane-testserver: " << server.lastError() << "\n";
            return 1;
        }
        // The port alone on the first line, for scripts that started it on port 0.
        std::cout << server.port() << std::endl;
        std::cerr << "dorvane-testserver: interfaces at " << server.baseUrl() << ", version list at "
                  << server.versionListUrl() << ", fixtures from " << options->dataDir.string() << "\n";
        int received = 0;
        sigwait(&stopSignals, &received);
        server.stop();
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "dorvane-testserver: " << e.what() << "\n";
        return 1;
    }
}
