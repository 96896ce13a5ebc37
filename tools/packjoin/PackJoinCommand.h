#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace packjoin {

// The command line of dorvane-packjoin, which the build runs to join the package's fragments:
//
//   dorvane-packjoin --xml --out FILE FRAGMENT...   a layout file or a game table (XmlTableJoin.h)
//   dorvane-packjoin --art --out FILE FRAGMENT...   an art list (ArtListJoin.h)
//
// Fragments are joined in the order given; the build passes them sorted by file name. FILE is
// written only when the whole join succeeds; on failure an old FILE is removed, so no stale
// join outlives the error.
//
// Exit status: 0 done, 1 a bad fragment or a failed write (with a message), 2 a bad command line.
class PackJoinCommand {
public:
    static int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};

}  // namespace packjoin
