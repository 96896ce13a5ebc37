/*
 * Reads a folder of JSON files into a map and hands the documents out, by live reference from
 * get() or as a copy from value(). load() gathers into a local map and stores it only at the end,
 * so a failed load keeps the earlier folder and documents.
 */
#include "tools/testserver/Fixtures.h"

#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>

namespace testserver {

bool Fixtures::load(const std::filesystem::path& folder, std::string& error) {
    namespace fs = std::filesystem;
    error.clear();
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        error = "fixture folder " + folder.string() + " does not exist";
        return false;
    }
    std::map<std::string, engine::json> docs;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        std::string reason;
        auto doc = in ? engine::parseJson(text.str(), reason) : std::nullopt;
        if (!doc) {
            error = "fixture " + entry.path().string() + ": " + (in ? reason : "cannot be read");
            return false;
        }
        docs[entry.path().stem().string()] = std::move(*doc);
    }
    // A folder that cannot be opened gives an end iterator, so the loop is skipped and the error
    // is noticed only here.
    if (ec) {
        error = "fixture folder " + folder.string() + ": " + ec.message();
        return false;
    }
    folder_ = folder;
    docs_ = std::move(docs);
    return true;
}

engine::json& Fixtures::get(const std::string& name) {
    auto it = docs_.find(name);
    // Inserting into a std::map leaves references to its other elements valid, so a document
    // obtained earlier survives the adding of another.
    if (it == docs_.end()) it = docs_.emplace(name, engine::json::object()).first;
    return it->second;
}

engine::json Fixtures::value(const std::string& name) const {
    auto it = docs_.find(name);
    return it == docs_.end() ? engine::json::object() : it->second;
}

std::vector<std::string> Fixtures::names() const {
    std::vector<std::string> out;
    for (const auto& [name, doc] : docs_) out.push_back(name);
    return out;
}

void Fixtures::set(const std::string& name, engine::json value) { docs_[name] = std::move(value); }

}  // namespace testserver
