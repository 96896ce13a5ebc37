/*
 * Fills the {{...}} markers in a JSON value from one set of values fixed at construction. apply
 * walks arrays and objects recursively and builds a new value, leaving its input as it was. A
 * string goes to number when it is one whole marker, so the result can be a JSON number, and
 * otherwise to replaceText, which splices in text and also asks number for the numeric names.
 */
#include "tools/testserver/Placeholders.h"

#include <charconv>
#include <utility>

namespace testserver {

Placeholders::Placeholders(Values values) : values_(std::move(values)) {}

std::optional<std::int64_t> Placeholders::number(const std::string& name) const {
    if (name == "port") return values_.port;
    if (name == "chatPort") return values_.chatPort;
    if (name.rfind("now", 0) != 0) return std::nullopt;
    // A bare "now" ends here, so name[3] below is inside the string.
    if (name.size() == 3) return values_.now;
    const char sign = name[3];
    if (sign != '+' && sign != '-') return std::nullopt;
    std::int64_t shift = 0;
    const char* first = name.data() + 4;
    const char* last = name.data() + name.size();
    auto [end, ec] = std::from_chars(first, last, shift);
    // The digits must run to the end of the name: with now at 1000, "now-60" gives 940, while
    // "now-" and "now-6x" are no number.
    if (ec != std::errc() || end != last || first == last) return std::nullopt;
    return sign == '+' ? values_.now + shift : values_.now - shift;
}

std::string Placeholders::replaceText(const std::string& text) const {
    std::string out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t open = text.find("{{", pos);
        // A missing opening passes its npos on to close, so the one check below ends the loop in
        // both cases.
        const std::size_t close = open == std::string::npos ? open : text.find("}}", open + 2);
        if (close == std::string::npos) break;
        out.append(text, pos, open - pos);
        const std::string name = text.substr(open + 2, close - open - 2);
        if (name == "server") {
            out += values_.baseUrl;
        } else if (name == "host") {
            out += values_.host;
        } else if (name == "chatHost") {
            out += values_.chatHost;
        } else if (auto n = number(name)) {
            out += std::to_string(*n);
        } else {
            out.append(text, open, close + 2 - open);  // not ours: leave it as written
        }
        pos = close + 2;
    }
    // Copies the rest, including an opening that has no closing pair.
    out.append(text, pos, std::string::npos);
    return out;
}

engine::json Placeholders::apply(const engine::json& value) const {
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        if (text.find("{{") == std::string::npos) return value;
        // The first closing pair must also end the text, so "{{port}}{{port}}" is treated as
        // longer text.
        if (text.size() > 4 && text.rfind("{{", 0) == 0 && text.find("}}") == text.size() - 2) {
            if (auto n = number(text.substr(2, text.size() - 4))) return *n;
        }
        return replaceText(text);
    }
    if (value.is_array()) {
        engine::json out = engine::json::array();
        for (const auto& item : value) out.push_back(apply(item));
        return out;
    }
    if (value.is_object()) {
        engine::json out = engine::json::object();
        for (auto it = value.begin(); it != value.end(); ++it) out[it.key()] = apply(it.value());
        return out;
    }
    return value;
}

}  // namespace testserver
