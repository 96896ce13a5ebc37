#pragma once
// The wire form of a request: the JSON body made from the body fields, and the request key the
// server checks, the MD5 of the key fields' texts in the request class's order followed by the
// client signing key.

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace dorvane {

class RequestKey {
 public:
  using json = nlohmann::json;

  // Numbers, texts and truth values go as they are; objects, lists and null go as a JSON string of
  // their compact text (null as "null"). A value that is not an object gives an empty body.
  static json encodeBody(const json& fields);

  // The text of one key field: a number in its shortest decimal form (a whole number without a
  // fraction), a text unchanged, "true"/"false", "null", and "undefined" for an absent field.
  static std::string text(const json* value);

  // The 32 lowercase hexadecimal characters of the key over `fields` of the encoded body. Texts
  // enter the digest as their UTF-8 bytes, as the body carries them.
  static std::string compute(const json& body, const std::vector<std::string>& fields, std::string_view clientKey);

  // What a request sends, read straight from its body fields without building the body first
  // (every tap that sends would otherwise copy the fields twice):
  // bodyText(f) is the compact JSON text of encodeBody(f), and sign(f, names, k) is
  // compute(encodeBody(f), names, k).
  static std::string bodyText(const json& fields);
  static std::string sign(const json& fields, std::initializer_list<std::string_view> names, std::string_view clientKey);
  static std::string sign(const json& fields, const std::vector<std::string>& names, std::string_view clientKey);

 private:
  static void appendText(std::string& out, const json* value);
  // The text of one key field as the encoded body would carry it.
  static void appendBodyFieldText(std::string& out, const json& fields, std::string_view name);
  template <typename Names>
  static std::string signOver(const json& fields, const Names& names, std::string_view clientKey);
};

}  // namespace dorvane
