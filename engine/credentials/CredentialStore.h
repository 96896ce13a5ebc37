#pragma once
// Where remembered secrets (the last login's password) are kept: the desktop's Secret Service
// where a session offers one, otherwise nowhere. Secrets never reach the trace output; a store
// reports failures without them.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class CredentialStore {
 public:
  virtual ~CredentialStore() = default;

  // Remembers the secret for (service, account), replacing an earlier one. False when it could
  // not be kept; the caller then simply has nothing remembered next time.
  virtual bool save(const std::string& service, const std::string& account, const std::string& secret) = 0;
  virtual std::optional<std::string> load(const std::string& service, const std::string& account) = 0;
  // Forgets the secret; true when none is kept afterwards.
  virtual bool remove(const std::string& service, const std::string& account) = 0;
  // "secret-service", "memory" or "null", for diagnostics.
  virtual std::string_view kind() const = 0;

  // The process-wide store: the one installed with setInstance(), else the one select() picks on
  // first use.
  static CredentialStore& getInstance();
  // Installs a store (tests install a MemoryStore); null makes the next getInstance() pick again.
  static void setInstance(std::unique_ptr<CredentialStore> store);
  // The Secret Service when this session offers it, else a NullStore.
  static std::unique_ptr<CredentialStore> select();

 protected:
  CredentialStore() = default;

 private:
  static std::unique_ptr<CredentialStore>& installed();
};

}  // namespace engine
