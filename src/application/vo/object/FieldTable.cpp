/*
 * Turns loosely typed JSON values into the plain types that record fields hold. toInt32 and toReal
 * share numericValue, which reads numbers, flags and numeric text; toInt32 then wraps to 32 bits,
 * taking whole numbers by a direct path. toIntList applies toInt32 to each element.
 */
#include "application/vo/object/FieldTable.h"

#include <cmath>

#include "engine/data/TextConvert.h"

namespace dorvane {

namespace {

// The value as a real number, when it has one.
bool numericValue(const nlohmann::json& value, double& out) {
  if (value.is_number()) {
    out = value.get<double>();
    return std::isfinite(out);
  }
  if (value.is_boolean()) {
    out = value.get<bool>() ? 1.0 : 0.0;
    return true;
  }
  if (value.is_string()) {
    const auto& s = value.get_ref<const std::string&>();
    // Blank text counts as a readable 0.
    if (engine::trimText(s).empty()) {
      out = 0.0;
      return true;
    }
    if (auto d = engine::textToDouble(s)) {
      out = *d;
      return true;
    }
  }
  return false;
}

int wrapToInt32(double d) {
  const double t = std::trunc(d);
  // Modulo 2^32 on the truncated value, then read as signed.
  double m = std::fmod(t, 4294967296.0);
  // fmod keeps the sign, so a negative remainder is moved up into range before the unsigned cast:
  // -1.5 is cut to -1, becomes 4294967295 and reads back as -1.
  if (m < 0) m += 4294967296.0;
  const auto u = static_cast<std::uint32_t>(m);
  return static_cast<int>(u);
}

}  // namespace

int FieldTableBase::toInt32(const json& value) {
  // Whole numbers skip the double route, which is exact only up to 2^53; 4294967297 keeps its low
  // 32 bits and gives 1.
  if (value.is_number_integer()) {
    // Exact for the whole 64-bit range: the low 32 bits, read as signed.
    const auto u = value.is_number_unsigned() ? value.get<std::uint64_t>()
                                              : static_cast<std::uint64_t>(value.get<std::int64_t>());
    return static_cast<int>(static_cast<std::uint32_t>(u & 0xFFFFFFFFu));
  }
  double d = 0.0;
  if (!numericValue(value, d)) return 0;
  return wrapToInt32(d);
}

double FieldTableBase::toReal(const json& value) {
  double d = 0.0;
  return numericValue(value, d) ? d : 0.0;
}

std::string FieldTableBase::toText(const json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_null()) return {};
  if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
  // dump keeps all the digits of a 64-bit integer, which a double could lose.
  if (value.is_number_integer()) return value.dump();
  if (value.is_number()) return engine::numberToText(value.get<double>());
  return value.dump();
}

bool FieldTableBase::toTruth(const json& value) {
  if (value.is_boolean()) return value.get<bool>();
  if (value.is_null()) return false;
  if (value.is_number()) {
    const double d = value.get<double>();
    return d != 0.0 && !std::isnan(d);
  }
  if (value.is_string()) {
    const auto& s = value.get_ref<const std::string&>();
    if (s.empty()) return false;
    // Servers send switches as "0"/"1" or "true"/"false"; read those as the switch they mean.
    if (auto b = engine::textToBool(s)) return *b;
    return true;
  }
  return true;
}

bool FieldTableBase::toIntList(const json& value, std::vector<int>& out) {
  if (!value.is_array()) return false;
  std::vector<int> list;
  list.reserve(value.size());
  // Unreadable elements become 0 and are not dropped, so positions hold; out is replaced only once
  // the list is complete.
  for (const auto& v : value) list.push_back(toInt32(v));
  out = std::move(list);
  return true;
}

}  // namespace dorvane
