#pragma once
// A store that lives as long as the process, for tests and in-process runs.

#include <map>
#include <utility>

#include "engine/credentials/CredentialStore.h"

namespace engine {

class MemoryStore : public CredentialStore {
 public:
  MemoryStore() = default;
  bool save(const std::string& service, const std::string& account, const std::string& secret) override;
  std::optional<std::string> load(const std::string& service, const std::string& account) override;
  bool remove(const std::string& service, const std::string& account) override;
  std::string_view kind() const override { return "memory"; }

  std::size_t size() const { return secrets_.size(); }

 private:
  std::map<std::pair<std::string, std::string>, std::string> secrets_;
};

}  // namespace engine
