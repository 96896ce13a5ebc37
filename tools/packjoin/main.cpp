#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "tools/packjoin/PackJoinCommand.h"

int main(int argc, char** argv) {
    try {
        std::vector<std::string> args(argv + 1, argv + argc);
        return packjoin::PackJoinCommand::run(args, std::cout, std::cerr);
    } catch (const std::exception& e) {
        // Out of memory or a library fault: still a message and a failed build step.
        std::cerr << "dorvane-packjoin: " << e.what() << "\n";
        return 1;
    }
}
