#pragma once

#include <cstdint>
#include <string>

#include "tools/testserver/InterfaceTable.h"

namespace testserver {

// The start-up "version" request. From the fixture version.json:
//   {"urlArr": {table name: version text, ...}, "packageVersion": "1.0.0", "versionUrl": "...",
//    "replyDelayMs": 0}
// the reply carries "urlArr" as it is, and "versionUrl" only when "packageVersion" is newer than
// the version the client sent. "replyDelayMs" (at most 5000) holds the reply back, so that a
// person watching the client sees its spinner (scripts/run uses version-run.json for that).
class VersionInterface {
public:
    static void addTo(InterfaceTable& table);

    // The version number of a version text as the client compares them: the pieces between the
    // dots, as whole numbers, weighted by powers of 1000 (1.2.3 -> 1002003), in 32 bits.
    static std::int32_t versionNumber(const std::string& text);
};

}  // namespace testserver
