/*
 * Keeps a plain list of paths, one per line, between runs and deletes what the newer run no longer
 * names. update() reads the old list, deletes, and only then replaces the list, so a failed write
 * leaves the old list behind although the deletions have been done.
 */
#include "tools/artgen/OutputManifest.h"

#include <algorithm>
#include <fstream>
#include <set>

#include "tools/artgen/ArtRequests.h"

namespace artgen {

namespace fs = std::filesystem;

std::vector<std::string> OutputManifest::read(const fs::path& manifest) {
    std::vector<std::string> files;
    std::ifstream in(manifest, std::ios::binary);
    std::string line;
    while (in && std::getline(in, line)) {
        if (!line.empty()) files.push_back(line);
    }
    return files;
}

bool OutputManifest::update(const fs::path& manifest, const fs::path& outDir,
                            const std::vector<std::string>& current,
                            std::vector<std::string>& removed, std::string& error) {
    removed.clear();
    const std::set<std::string> keep(current.begin(), current.end());
    for (const std::string& old : read(manifest)) {
        std::string why;
        // The list is plain text that may have been edited, so a line checkPath() refuses is
        // skipped before it can reach the disk.
        if (keep.count(old) != 0 || !ArtRequests::checkPath(old, why)) continue;
        std::error_code ec;
        if (fs::is_regular_file(outDir / old, ec) && fs::remove(outDir / old, ec)) {
            removed.push_back(old);
        }
    }

    std::vector<std::string> sorted(keep.begin(), keep.end());
    std::error_code ec;
    if (manifest.has_parent_path()) fs::create_directories(manifest.parent_path(), ec);
    fs::path temporary = manifest;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        for (const std::string& file : sorted) out << file << '\n';
        // Closing flushes the buffer, so a full disk shows in the stream state tested next.
        out.close();
        if (!out) {
            fs::remove(temporary, ec);
            error = "cannot write " + manifest.string();
            return false;
        }
    }
    fs::rename(temporary, manifest, ec);
    if (ec) {
        fs::remove(temporary, ec);
        error = "cannot write " + manifest.string() + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace artgen
