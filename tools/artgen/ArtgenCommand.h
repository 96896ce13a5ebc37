#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace artgen {

// The command line of dorvane-artgen:
//
//   dorvane-artgen --out DIR [--font FILE] [--manifest FILE] INPUT...
//
// where each INPUT is a reader option with its file, run in the order given:
//   --art FILE     an art list (joined from package/art/; format in ArtJsonReader.h)
//   --config FILE  the start-up configuration's texture lists (TextureListReader.h)
//   --layout FILE  the layout file (LayoutReader.h)
//   --images FILE  the image table (ImageTableReader.h)
//
// Atlases the layout names are placed where the texture lists put them, and the image table's
// pictures take the sizes the other inputs give, whatever the order of the inputs.
//
// Exit status: 0 done, 1 a bad input or a failed write (with a message), 2 a bad command line.
class ArtgenCommand {
public:
    static int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};

}  // namespace artgen
