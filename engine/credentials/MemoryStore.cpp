/*
 * Keeps secrets in a map keyed by the (service, account) pair; saving a pair again overwrites its
 * secret.
 */
#include "engine/credentials/MemoryStore.h"

namespace engine {

bool MemoryStore::save(const std::string& service, const std::string& account, const std::string& secret) {
  secrets_[{service, account}] = secret;
  return true;
}

std::optional<std::string> MemoryStore::load(const std::string& service, const std::string& account) {
  auto it = secrets_.find({service, account});
  if (it == secrets_.end()) return std::nullopt;
  return it->second;
}

// True for an unknown pair too, since none is kept either way.
bool MemoryStore::remove(const std::string& service, const std::string& account) {
  secrets_.erase({service, account});
  return true;
}

}  // namespace engine
