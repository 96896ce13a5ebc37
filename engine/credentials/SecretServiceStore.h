#pragma once
// The desktop Secret Service (GNOME Keyring, KWallet) through libsecret. Built only where
// libsecret is installed; use it only when available() says a session offers the service.
// Calls block the frame briefly, which is fine for a login screen; an unlock prompt of the
// keyring is the desktop's own.

#include "engine/credentials/CredentialStore.h"

namespace engine {

class SecretServiceStore : public CredentialStore {
 public:
  SecretServiceStore() = default;

  // A D-Bus session is reachable (DBUS_SESSION_BUS_ADDRESS) and the Secret Service runs there or
  // can be started by it.
  static bool available();

  bool save(const std::string& service, const std::string& account, const std::string& secret) override;
  std::optional<std::string> load(const std::string& service, const std::string& account) override;
  bool remove(const std::string& service, const std::string& account) override;
  std::string_view kind() const override { return "secret-service"; }
};

}  // namespace engine
