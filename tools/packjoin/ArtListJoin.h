#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace packjoin {

// Joins art-list fragments (JSON objects of the form dorvane-artgen reads with --art) into one
// list: the arrays "atlases", "clips", "pictures" and "looks" of every fragment are appended, in
// fragment order. Top-level keys starting with "_" are notes and are dropped. A fragment that is
// missing, is not a JSON object, holds another key, or one of the four keys with a value that
// is not an array is an error naming its file.
class ArtListJoin {
public:
    static bool join(const std::vector<std::filesystem::path>& fragments, std::string& out,
                     std::string& error);
};

}  // namespace packjoin
