/*
 * Exercises the in-memory, null and Secret Service credential stores directly, and the choice
 * CredentialStore makes between them. The current store is process-wide state, so the fixture
 * clears it after each test. Tests of the automatic choice first change DBUS_SESSION_BUS_ADDRESS
 * and then clear the instance, so that the next getInstance() chooses under the new environment.
 * The Secret Service tests are built only when DORVANE_HAVE_LIBSECRET is defined.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/credentials/CredentialStore.h"
#include "engine/credentials/MemoryStore.h"
#include "engine/credentials/NullStore.h"
#include "engine/credentials/SecretServiceStore.h"

namespace engine {
namespace {

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied at once, because the pointer from getenv may stop being valid after
    // the setenv or unsetenv below. old_ stays empty only if the variable was not set, which the
    // destructor restores with unsetenv.
    if (const char* old = getenv(name)) old_ = old;
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }

 private:
  // Kept as a bare pointer, so the name must outlive this object; the tests pass string literals.
  const char* name_;
  std::optional<std::string> old_;
};

class CredentialStoreTest : public ::testing::Test {
 protected:
  void TearDown() override { CredentialStore::setInstance(nullptr); }
};

TEST_F(CredentialStoreTest, MemoryStoreKeepsOneSecretPerServiceAndAccount) {
  MemoryStore store;
  EXPECT_EQ(store.load("login", "ana"), std::nullopt);
  EXPECT_TRUE(store.save("login", "ana", "first"));
  // Replaces "first" instead of adding an entry: four saves over three distinct pairs leave a size
  // of 3.
  EXPECT_TRUE(store.save("login", "ana", "s3cret"));
  EXPECT_TRUE(store.save("login", "bo", "other"));
  EXPECT_TRUE(store.save("payment", "ana", "pin"));
  EXPECT_EQ(store.load("login", "ana"), "s3cret");
  EXPECT_EQ(store.load("login", "bo"), "other");
  EXPECT_EQ(store.load("payment", "ana"), "pin");
  EXPECT_EQ(store.size(), 3u);

  EXPECT_TRUE(store.remove("login", "ana"));
  // Removing an entry that is already gone still reports success.
  EXPECT_TRUE(store.remove("login", "ana"));
  EXPECT_EQ(store.load("login", "ana"), std::nullopt);
  EXPECT_EQ(store.load("login", "bo"), "other");
}

TEST_F(CredentialStoreTest, NullStoreRemembersNothing) {
  NullStore store;
  EXPECT_FALSE(store.save("login", "ana", "s3cret"));
  EXPECT_EQ(store.load("login", "ana"), std::nullopt);
  EXPECT_TRUE(store.remove("login", "ana"));
}

TEST_F(CredentialStoreTest, SelectorFallsBackToNullWithoutADbusSession) {
  ScopedEnv noBus("DBUS_SESSION_BUS_ADDRESS", nullptr);
  CredentialStore::setInstance(nullptr);
  EXPECT_EQ(CredentialStore::getInstance().kind(), "null");
  EXPECT_EQ(&CredentialStore::getInstance(), &CredentialStore::getInstance());
  EXPECT_FALSE(CredentialStore::getInstance().save("login", "ana", "s3cret"));
}

TEST_F(CredentialStoreTest, InstalledStoreIsUsedUntilCleared) {
  CredentialStore::setInstance(std::make_unique<MemoryStore>());
  EXPECT_EQ(CredentialStore::getInstance().kind(), "memory");
  CredentialStore::getInstance().save("login", "ana", "s3cret");
  EXPECT_EQ(CredentialStore::getInstance().load("login", "ana"), "s3cret");

  // Without a bus address the result does not depend on the desktop session of the machine running
  // the test.
  ScopedEnv noBus("DBUS_SESSION_BUS_ADDRESS", nullptr);
  CredentialStore::setInstance(nullptr);
  EXPECT_EQ(CredentialStore::getInstance().kind(), "null");
}

#ifdef DORVANE_HAVE_LIBSECRET
TEST_F(CredentialStoreTest, UnreachableSessionBusOffersNoSecretService) {
  // The cast gives the list elements one common type; a bare nullptr next to string literals would
  // not deduce.
  for (const char* address : {static_cast<const char*>(nullptr), "", "unix:path=/nonexistent/dorvane-bus"}) {
    SCOPED_TRACE(address ? address : "(unset)");
    ScopedEnv bus("DBUS_SESSION_BUS_ADDRESS", address);
    EXPECT_FALSE(SecretServiceStore::available());
    CredentialStore::setInstance(nullptr);
    EXPECT_EQ(CredentialStore::getInstance().kind(), "null");
  }
}

TEST_F(CredentialStoreTest, FailedSecretServiceCallsNeverTraceTheSecret) {
  ScopedEnv bus("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/dorvane-bus");
  SecretServiceStore store;
  const std::string secret = "pw-7f3a9c-do-not-log";
  testing::internal::CaptureStderr();
  EXPECT_FALSE(store.save("login", "ana", secret));
  EXPECT_EQ(store.load("login", "ana"), std::nullopt);
  store.remove("login", "ana");
  const std::string trace = testing::internal::GetCapturedStderr();
  // Proves that the failures did write a trace, so the search for the secret below does not pass
  // merely because nothing was printed.
  EXPECT_NE(trace.find("[credentials]"), std::string::npos) << trace;
  EXPECT_EQ(trace.find(secret), std::string::npos) << trace;
}
#endif

}  // namespace
}  // namespace engine
