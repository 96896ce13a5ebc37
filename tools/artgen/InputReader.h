#pragma once

#include <string>

#include "tools/artgen/ArtRequests.h"

namespace artgen {

// One source of picture requests (the art list now; later the layout file, the start-up
// configuration's texture lists and the image table). A reader adds what its input names and
// reports a bad input as a message, never by throwing.
class InputReader {
public:
    virtual ~InputReader() = default;
    // The input as named in messages, e.g. its file path.
    virtual std::string describe() const = 0;
    virtual bool read(ArtRequests& into, std::string& error) = 0;
};

}  // namespace artgen
