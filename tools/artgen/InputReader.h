#pragma once

#include <cstdint>
#include <filesystem>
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

protected:
    // Reads a whole input file of at most maxBytes into content. On failure the error names the
    // file and what went wrong ("too large for <kind>", for instance).
    static bool readFile(const std::filesystem::path& file, std::uintmax_t maxBytes, const std::string& kind,
                         std::string& content, std::string& error);
    // Reads the file, then hands its text to parse; a parse error is prefixed with the file name.
    template <typename Parse>
    static bool readWith(const std::filesystem::path& file, std::uintmax_t maxBytes, const std::string& kind,
                         std::string& error, Parse parse) {
        std::string content;
        if (!readFile(file, maxBytes, kind, content, error)) return false;
        if (parse(content, error)) return true;
        error = file.string() + ": " + error;
        return false;
    }
};

}  // namespace artgen
