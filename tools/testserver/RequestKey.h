#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/data/Json.h"

namespace testserver {

// The request signature every game request carries in its body field "key".
class RequestKey {
public:
    // The development key of this server; the build writes the same one into the client's
    // config/client.json when no other key is set.
    static constexpr std::string_view kDevelopmentKey = "dorvane-dev-key-local-test-server";

    // "key" is the lowercase hexadecimal MD5 of one text: the text form of each key field of the
    // request, in the order the request names them, joined without separators, then the signing
    // key. Texts go into the digest as the UTF-8 bytes the body carried them in. A field named
    // "<name>:list" is the body field <name>, a list that the body carries as its JSON text
    // ("[3,5]") and the client signs in its plain form, items joined by "," ("3,5").
    static std::string compute(const engine::json& body, const std::vector<std::string>& fields,
                               std::string_view signingKey);

    // Whether the body's "key" is exactly the computed one (a missing or non-text key never is).
    static bool matches(const engine::json& body, const std::vector<std::string>& fields,
                        std::string_view signingKey);

    // The text form of one field as the client writes it: a number in its shortest decimal form
    // (a whole number without fraction), a text unchanged, "true"/"false", "null", and
    // "undefined" for a field the body lacks. Lists and objects travel as JSON text already; one
    // sent raw is taken as its compact JSON text.
    static std::string text(const engine::json* value);
    // The plain form of a list field: the items' text forms joined by ","; a value that is no
    // list nor the JSON text of one signs as text() does.
    static std::string listText(const engine::json* value);
};

}  // namespace testserver
