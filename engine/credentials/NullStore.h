#pragma once
// The store of a system without protected storage: nothing is remembered, so the player types
// the password again.

#include "engine/credentials/CredentialStore.h"

namespace engine {

class NullStore : public CredentialStore {
 public:
  NullStore() = default;
  bool save(const std::string&, const std::string&, const std::string&) override { return false; }
  std::optional<std::string> load(const std::string&, const std::string&) override { return std::nullopt; }
  bool remove(const std::string&, const std::string&) override { return true; }
  std::string_view kind() const override { return "null"; }
};

}  // namespace engine
