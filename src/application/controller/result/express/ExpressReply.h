#pragma once
// What the escort requests share: the reply's "express" block and its counters.

#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/data/Json.h"

namespace dorvane::express_reply {

// The reply's "express" block, or null.
inline const nlohmann::json& expressOf(const nlohmann::json& reply) {
  static const nlohmann::json none;
  if (!reply.is_object()) return none;
  auto it = reply.find("express");
  return it != reply.end() && it->is_object() ? *it : none;
}

// A counter is taken as sent, 0 included; an absent (or null) one keeps its value.
inline void takeCounter(const nlohmann::json& block, std::string_view key, int& counter) {
  const nlohmann::json* v = engine::findKey(block, key);
  if (v && (v->is_number() || v->is_string())) counter = engine::asInt(*v, counter);
}

// The list under the key when present and not null.
inline const nlohmann::json* listOf(const nlohmann::json& block, std::string_view key) {
  const nlohmann::json* v = engine::findKey(block, key);
  return v && !v->is_null() ? v : nullptr;
}

}  // namespace dorvane::express_reply
