/*
 * Holds the process-wide store in one static pointer, which getInstance() fills through select()
 * when it is empty and setInstance() replaces.
 */
#include "engine/credentials/CredentialStore.h"

#include <cstdio>

#include "engine/credentials/NullStore.h"
#include "engine/credentials/SecretServiceStore.h"

namespace engine {

std::unique_ptr<CredentialStore>& CredentialStore::installed() {
  static std::unique_ptr<CredentialStore> store;
  return store;
}

CredentialStore& CredentialStore::getInstance() {
  auto& store = installed();
  if (!store) store = select();
  return *store;
}

// The earlier store is destroyed here, so references obtained from getInstance() before this call
// must not be used afterwards.
void CredentialStore::setInstance(std::unique_ptr<CredentialStore> store) { installed() = std::move(store); }

std::unique_ptr<CredentialStore> CredentialStore::select() {
#ifdef DORVANE_HAVE_LIBSECRET
  if (SecretServiceStore::available()) return std::make_unique<SecretServiceStore>();
#endif
  std::fprintf(stderr, "[credentials] no Secret Service in this session; passwords are not remembered\n");
  return std::make_unique<NullStore>();
}

}  // namespace engine
