/*
 * Cuts a text into fields in one forward scan.
 */
#include "tools/testserver/TextSplit.h"

namespace testserver {

std::vector<std::string> split(const std::string& text, char sep) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(sep, start);
        // Pushed before the end test, so "a," gives "a" and "", and an empty text gives one empty
        // field.
        out.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return out;
        start = at + 1;
    }
}

}  // namespace testserver
