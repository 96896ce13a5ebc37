#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/data/Json.h"

namespace testserver {

// Fixture values that name this server are written as placeholders and filled in when a reply
// goes out, so one fixture serves every port:
//   {{server}}    the base address, "http://127.0.0.1:<port>/dorvane/"
//   {{host}}      "127.0.0.1"          {{port}}      the HTTP port
//   {{chatHost}}  the chat host        {{chatPort}}  the chat port
//   {{now}}, {{now-N}}, {{now+N}}      the server time in seconds, shifted by N
// A text that is nothing but a numeric placeholder ({{port}}, {{chatPort}}, {{now...}}) becomes
// that number; inside a longer text every placeholder is replaced by its text.
class Placeholders {
public:
    struct Values {
        std::string baseUrl;
        std::string host;
        int port = 0;
        std::string chatHost;
        int chatPort = 0;
        std::int64_t now = 0;
    };

    explicit Placeholders(Values values);

    engine::json apply(const engine::json& value) const;
    std::string replaceText(const std::string& text) const;

private:
    std::optional<std::int64_t> number(const std::string& name) const;

    Values values_;
};

}  // namespace testserver
