#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/data/Json.h"

namespace testserver {

// The fixture documents of a data folder, by file name without ".json" ("accounts" for
// accounts.json). They are read once when the server starts; after that they are the server's
// state: handlers change them in memory (a registration adds an account) and a test may replace
// one whole. Nothing is written back to the folder.
class Fixtures {
public:
    // Reads every *.json file at the top of the folder. False, with `error` naming the file and
    // the reason, when the folder is missing or a file is not valid JSON.
    bool load(const std::filesystem::path& folder, std::string& error);

    // The document, or an empty object kept under that name when the folder had no such file.
    engine::json& get(const std::string& name);
    // A copy of the document, or an empty object.
    engine::json value(const std::string& name) const;
    void set(const std::string& name, engine::json value);
    // The names of the documents held, in name order.
    std::vector<std::string> names() const;

    const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path folder_;
    std::map<std::string, engine::json> docs_;
};

}  // namespace testserver
