/*
 * Talks to the desktop's Secret Service, and compiles to nothing unless DORVANE_HAVE_LIBSECRET is
 * defined. available() asks the session bus whether the service runs or can be started. save(),
 * load() and remove() are blocking libsecret calls that identify a secret by the same schema and
 * the same two attributes, so what one stores the others find. GLib results go straight into
 * owning pointers, which release them on every return path.
 */
#include "engine/credentials/SecretServiceStore.h"

#ifdef DORVANE_HAVE_LIBSECRET

#include <gio/gio.h>
#include <libsecret/secret.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace engine {

namespace {

constexpr const char* kServiceName = "org.freedesktop.secrets";
// The Secret Service is asked at most this long whether it is there, so a hung session bus
// cannot hold up the start for long.
constexpr int kProbeTimeoutMs = 1500;

// These deleters need no null check, because unique_ptr does not call its deleter for a null
// pointer; a call that succeeds leaves the GError null.
struct ErrorDeleter {
  void operator()(GError* e) const { g_error_free(e); }
};
struct VariantDeleter {
  void operator()(GVariant* v) const { g_variant_unref(v); }
};
struct ObjectDeleter {
  void operator()(gpointer o) const { g_object_unref(o); }
};
struct PasswordDeleter {
  // Wipes the secret before freeing it.
  void operator()(gchar* p) const { secret_password_free(p); }
};
using ErrorPtr = std::unique_ptr<GError, ErrorDeleter>;
using VariantPtr = std::unique_ptr<GVariant, VariantDeleter>;

// The schema name and both attributes take part in matching, so changing them would leave secrets
// saved earlier unfound. The entry with a null name ends the attribute list.
const SecretSchema& schema() {
  static const SecretSchema value = {"com.dorvane.Credential",
                                     SECRET_SCHEMA_NONE,
                                     {{"service", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                      {"account", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                      {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
                                     0,
                                     nullptr,
                                     nullptr,
                                     nullptr,
                                     nullptr,
                                     nullptr,
                                     nullptr,
                                     nullptr};
  return value;
}

// The error text only: it names what failed, never the secret.
void trace(const char* what, GError* error) {
  std::fprintf(stderr, "[credentials] %s: %s\n", what, error && error->message ? error->message : "unknown error");
}

// Calls a method of the bus daemon itself and returns its reply, or null on an error, a timeout or
// a reply of another type than `reply`. The timeout applies to each call, so the two in
// available() can wait 3000 ms between them. The call takes over a freshly made `args`.
VariantPtr busCall(GDBusConnection* bus, const char* method, GVariant* args, const GVariantType* reply) {
  GError* raw = nullptr;
  VariantPtr out(g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                             "org.freedesktop.DBus", method, args, reply, G_DBUS_CALL_FLAGS_NONE,
                                             kProbeTimeoutMs, nullptr, &raw));
  // Owned just to be freed: a failed probe is not traced and counts as a no.
  ErrorPtr error(raw);
  return out;
}

}  // namespace

bool SecretServiceStore::available() {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  // An unset or empty address ends the probe before GLib is asked for a connection.
  if (!address || !*address) return false;
  GError* raw = nullptr;
  std::unique_ptr<GDBusConnection, ObjectDeleter> bus(g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &raw));
  ErrorPtr error(raw);
  if (!bus) return false;

  if (auto owned = busCall(bus.get(), "NameHasOwner", g_variant_new("(s)", kServiceName), G_VARIANT_TYPE("(b)"))) {
    gboolean has = FALSE;
    g_variant_get(owned.get(), "(b)", &has);
    if (has) return true;
  }
  // Not running yet, but the bus may start it on the first request.
  if (auto names = busCall(bus.get(), "ListActivatableNames", nullptr, G_VARIANT_TYPE("(as)"))) {
    // The reply is a tuple, and its child 0 is the array of names.
    VariantPtr list(g_variant_get_child_value(names.get(), 0));
    gsize n = 0;
    // g_variant_get_strv allocates the outer array alone, hence g_free; the strings still belong
    // to `list`, which is declared earlier and so outlives `strv`.
    std::unique_ptr<const gchar*, decltype(&g_free)> strv(g_variant_get_strv(list.get(), &n), &g_free);
    for (gsize i = 0; i < n; ++i)
      if (g_strcmp0(strv.get()[i], kServiceName) == 0) return true;
  }
  return false;
}

bool SecretServiceStore::save(const std::string& service, const std::string& account, const std::string& secret) {
  const std::string label = "Dorvane " + service;
  GError* raw = nullptr;
  // The attributes are name and value pairs ended by a null. The label is for display in the
  // keyring and plays no part in finding the secret again.
  const gboolean ok = secret_password_store_sync(&schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), secret.c_str(),
                                                 nullptr, &raw, "service", service.c_str(), "account",
                                                 account.c_str(), nullptr);
  // Wrapped after the call, because the call is what fills `raw`; wrapping it earlier would own a
  // null.
  ErrorPtr error(raw);
  if (!ok) trace("cannot save to the Secret Service", error.get());
  return ok;
}

std::optional<std::string> SecretServiceStore::load(const std::string& service, const std::string& account) {
  GError* raw = nullptr;
  std::unique_ptr<gchar, PasswordDeleter> secret(secret_password_lookup_sync(
      &schema(), nullptr, &raw, "service", service.c_str(), "account", account.c_str(), nullptr));
  ErrorPtr error(raw);
  if (error) trace("cannot read from the Secret Service", error.get());
  // A null without an error means no such secret is stored. Both cases return empty, but the error
  // alone is traced.
  if (!secret) return std::nullopt;
  return std::string(secret.get());
}

bool SecretServiceStore::remove(const std::string& service, const std::string& account) {
  GError* raw = nullptr;
  // The result is ignored and `error` decides, so removing a secret that was never saved succeeds.
  secret_password_clear_sync(&schema(), nullptr, &raw, "service", service.c_str(), "account", account.c_str(),
                             nullptr);
  ErrorPtr error(raw);
  // False from the call without an error means there was nothing to clear.
  if (error) {
    trace("cannot remove from the Secret Service", error.get());
    return false;
  }
  return true;
}

}  // namespace engine

#endif  // DORVANE_HAVE_LIBSECRET
