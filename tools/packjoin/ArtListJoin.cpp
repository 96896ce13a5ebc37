/*
 * Merges several JSON art lists into one object by appending the rows of each known array in
 * fragment order. Every fragment is read through FragmentFile, parsed and checked key by key, and
 * the first problem ends the join with a message naming the file. Rows are copied as they are,
 * without looking inside them or for duplicates. The output string is set only after all fragments
 * have passed.
 */
#include "tools/packjoin/ArtListJoin.h"

#include <nlohmann/json.hpp>

#include "tools/packjoin/FragmentFile.h"

namespace packjoin {

namespace {

namespace fs = std::filesystem;
// ordered_json keeps each row's keys in the order their author wrote them.
using json = nlohmann::ordered_json;

constexpr const char* kLists[] = {"atlases", "clips", "pictures", "looks"};

bool isList(const std::string& key) {
    for (const char* list : kLists)
        if (key == list) return true;
    return false;
}

}  // namespace

bool ArtListJoin::join(const std::vector<fs::path>& fragments, std::string& out, std::string& error) {
    if (fragments.empty()) {
        error = "no fragments to join";
        return false;
    }
    json joined = json::object();
    // Creating all four arrays first fixes their order in the output and writes a list as [] when
    // no fragment has rows for it.
    for (const char* list : kLists) joined[list] = json::array();

    for (const fs::path& file : fragments) {
        std::string content;
        if (!FragmentFile::read(file, content, error)) return false;
        json part;
        try {
            part = json::parse(content);
        } catch (const json::exception& e) {
            error = file.string() + ": not JSON: " + e.what();
            return false;
        }
        if (!part.is_object()) {
            error = file.string() + ": not a JSON object";
            return false;
        }
        for (auto it = part.begin(); it != part.end(); ++it) {
            // rfind with position 0 tests the prefix only. Notes are skipped before the key and
            // array checks, so they may hold any value.
            if (it.key().rfind('_', 0) == 0) continue;
            // An unknown key is refused rather than ignored, so a misspelt list name cannot
            // silently lose its rows.
            if (!isList(it.key())) {
                error = file.string() + ": unknown key \"" + it.key() +
                        "\" (an art fragment holds \"atlases\", \"clips\", \"pictures\" and \"looks\")";
                return false;
            }
            if (!it->is_array()) {
                error = file.string() + ": \"" + it.key() + "\" is not an array";
                return false;
            }
            for (const json& row : *it) joined[it.key()].push_back(row);
        }
    }
    try {
        out = joined.dump(2) + "\n";
    } catch (const json::exception& e) {
        error = std::string("the joined art list cannot be written: ") + e.what();  // text that is not UTF-8
        return false;
    }
    return true;
}

}  // namespace packjoin
