#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace artgen {

// The list of files one run wrote, kept between runs so that art dropped from the inputs is also
// removed from the application directory; a stale picture there would hide a missing one.
class OutputManifest {
public:
    // The list the previous run left; a missing or unreadable file is an empty list.
    static std::vector<std::string> read(const std::filesystem::path& manifest);

    // Deletes from `outDir` what the previous list holds and `current` does not, then stores
    // `current`. Only paths that stay inside `outDir` are ever deleted, whatever the old list
    // says. `removed` receives what was deleted.
    static bool update(const std::filesystem::path& manifest, const std::filesystem::path& outDir,
                       const std::vector<std::string>& current, std::vector<std::string>& removed,
                       std::string& error);
};

}  // namespace artgen
