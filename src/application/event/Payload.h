#pragma once
// The one payload of the hub's signals: plain keys (names, ids, flags, reply blocks) in a JSON
// object, and keys whose values are functions or records in a small side map, read back typed.
//   Payload::named("team_list_view").with("index", 2).withAny("returnFun", std::function<void()>(f))

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

namespace dorvane {

class Payload {
 public:
  using json = nlohmann::json;

  Payload() : plain_(json::object()) {}
  // A value that is not an object is kept under the key "data", so nothing sent is lost.
  explicit Payload(json plain);
  static Payload named(std::string name);

  // Plain keys.
  Payload& with(const std::string& key, json value);
  const json& plain() const { return plain_; }
  // The key's plain value, or null.
  const json& value(std::string_view key) const;
  bool hasPlain(std::string_view key) const;
  // The "name" key as text ("" when absent or not text); read by every listener of a signal, so
  // it is not copied.
  const std::string& name() const;

  // Functions and records.
  Payload& withAny(const std::string& key, std::any value);
  bool hasAny(std::string_view key) const;
  // The function stored under the key with exactly this signature; empty when absent.
  template <typename Sig>
  std::function<Sig> fn(std::string_view key) const {
    const std::any* a = findAny(key);
    if (!a) return {};
    if (const auto* f = std::any_cast<std::function<Sig>>(a)) return *f;
    return {};
  }
  // The record stored under the key, as a value or as a shared pointer; null when absent or of
  // another type.
  template <typename T>
  const T* get(std::string_view key) const {
    const std::any* a = findAny(key);
    if (!a) return nullptr;
    if (const auto* v = std::any_cast<T>(a)) return v;
    if (const auto* p = std::any_cast<std::shared_ptr<T>>(a)) return p->get();
    if (const auto* c = std::any_cast<std::shared_ptr<const T>>(a)) return c->get();
    return nullptr;
  }
  template <typename T>
  std::shared_ptr<T> shared(std::string_view key) const {
    const std::any* a = findAny(key);
    if (!a) return nullptr;
    if (const auto* p = std::any_cast<std::shared_ptr<T>>(a)) return *p;
    return nullptr;
  }

  // Either kind of key.
  bool has(std::string_view key) const { return hasPlain(key) || hasAny(key); }

 private:
  const std::any* findAny(std::string_view key) const;

  json plain_;
  std::map<std::string, std::any, std::less<>> any_;
};

}  // namespace dorvane
