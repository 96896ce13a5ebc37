/*
 * Turns request fields into one text, digests it with MD5 and compares the result with what the
 * request sent. compute() walks the field names and appends the form given by text(), or by
 * listText() for a name marked as a list, then the signing key; matches() runs the same
 * computation for its comparison. No state is kept between calls, so the field order and the key
 * matter as much as the values.
 */
#include "tools/testserver/RequestKey.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "engine/data/Md5.h"

namespace testserver {

namespace {

std::string numberText(double value) {
    if (!std::isfinite(value)) return "null";
    if (value == 0.0) return "0";  // also -0, which a script language prints as "0"
    char buf[400];
    // Whole numbers below 1e21 print all their digits; beyond that and for fractions the
    // shortest form that reads back to the same value.
    const bool whole = value == std::trunc(value) && std::fabs(value) < 1e21;
    // The fixed format matters for whole numbers: 100000.0 gives "100000" here, while the plain
    // overload would pick the shorter "1e+05".
    auto [end, ec] = whole ? std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed)
                           : std::to_chars(buf, buf + sizeof buf, value);
    if (ec != std::errc()) return "null";
    return std::string(buf, end);
}

}  // namespace

std::string RequestKey::text(const engine::json* value) {
    if (value == nullptr) return "undefined";
    switch (value->type()) {
        case engine::json::value_t::string:
            return value->get<std::string>();
        // Integers keep their own branches because a double would round some values above 2^53.
        case engine::json::value_t::number_integer:
            return std::to_string(value->get<std::int64_t>());
        case engine::json::value_t::number_unsigned:
            return std::to_string(value->get<std::uint64_t>());
        case engine::json::value_t::number_float:
            return numberText(value->get<double>());
        case engine::json::value_t::boolean:
            return value->get<bool>() ? "true" : "false";
        case engine::json::value_t::null:
            return "null";
        default:
            return engine::dumpJson(*value);
    }
}

std::string RequestKey::listText(const engine::json* value) {
    // Declared outside the condition because `list` may point into it until the loop ends.
    std::optional<engine::json> parsed;
    if (value != nullptr && value->is_string()) parsed = engine::parseJson(value->get<std::string>());
    const engine::json* list = parsed ? &*parsed : value;
    // The fallback signs the original value, not the parsed one, so a string holding an object
    // keeps its exact spelling.
    if (list == nullptr || !list->is_array()) return text(value);
    std::string out;
    for (const auto& item : *list) {
        if (!out.empty()) out += ',';
        out += text(&item);
    }
    return out;
}

std::string RequestKey::compute(const engine::json& body, const std::vector<std::string>& fields,
                                std::string_view signingKey) {
    std::string material;
    constexpr std::string_view kList = ":list";
    for (const auto& field : fields) {
        const std::string_view name(field);
        // "ids:list" loses its last five characters and looks up "ids"; a field named just ":list"
        // counts as an ordinary name.
        if (name.size() > kList.size() && name.ends_with(kList)) {
            material += listText(engine::findKey(body, std::string(name.substr(0, name.size() - kList.size()))));
        } else {
            material += text(engine::findKey(body, field));
        }
    }
    material += signingKey;
    return engine::md5Hex(material);
}

bool RequestKey::matches(const engine::json& body, const std::vector<std::string>& fields,
                         std::string_view signingKey) {
    const engine::json* key = engine::findKey(body, "key");
    if (key == nullptr || !key->is_string()) return false;
    return key->get<std::string>() == compute(body, fields, signingKey);
}

}  // namespace testserver
