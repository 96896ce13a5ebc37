/*
 * Keeps what the client remembers between runs: the last login name, the servers used lately and a
 * map index for each user, all in the one login file, with the password in the credential store
 * under the login name. Each setter reads the file, changes its own key and writes the whole
 * object back, so the other keys survive.
 */
#include "application/utils/connection/LoginDataFile.h"

#include <algorithm>
#include <cstdio>

#include "application/GameConfig.h"
#include "application/utils/connection/AnalyzeJson.h"
#include "engine/credentials/CredentialStore.h"
#include "engine/data/Json.h"

namespace dorvane {

namespace {

using json = nlohmann::json;

json readFile() { return AnalyzeJson::getInstance().getObject(GameConfig::getInstance().loginPath); }

void writeFile(const json& file) { AnalyzeJson::getInstance().writeObject(file, GameConfig::getInstance().loginPath); }

// A failed save is only logged: the name stays remembered, and rememberedLogin() then gives
// whatever the store holds for it, or an empty password.
void storePassword(const std::string& name, const std::string& pwd) {
  auto& store = engine::CredentialStore::getInstance();
  if (!store.save(LoginDataFile::kCredentialService, name, pwd)) {
    std::fprintf(stderr, "[files] the password could not be remembered (%.*s store)\n",
                 static_cast<int>(store.kind().size()), store.kind().data());
  }
}

}  // namespace

void LoginDataFile::rememberLogin(const std::string& name, const std::string& pwd) {
  json file = readFile();
  // Read before the entry is replaced, as it is the only record of whose password the store holds.
  // When "ann" is followed by "bob", ann's password is removed below.
  const std::string before = engine::readString(engine::readObject(file, "login"), "name");
  file["login"] = json{{"name", name}};
  writeFile(file);
  auto& store = engine::CredentialStore::getInstance();
  if (!before.empty() && before != name) store.remove(kCredentialService, before);
  storePassword(name, pwd);
}

LoginDataFile::Login LoginDataFile::rememberedLogin() {
  const json file = readFile();
  Login login;
  login.name = engine::readString(engine::readObject(file, "login"), "name");
  if (!login.name.empty()) {
    login.pwd = engine::CredentialStore::getInstance().load(kCredentialService, login.name).value_or("");
  }
  return login;
}

void LoginDataFile::addRecentServer(int serverId) {
  json file = readFile();
  // The server just used goes to the front and its older entry is left out: 3 added to [5, 3, 7]
  // gives [3, 5, 7]. Entries stored as text are written back as numbers.
  json list = json::array({serverId});
  for (const json& id : engine::readArray(file, "areaArr")) {
    if (!id.is_number() && !id.is_string()) continue;
    const int v = engine::asInt(id, 0);
    if (v != serverId) list.push_back(v);
  }
  file["areaArr"] = std::move(list);
  writeFile(file);
}

std::vector<int> LoginDataFile::recentServers() {
  std::vector<int> out;
  const json file = readFile();
  for (const json& id : engine::readArray(file, "areaArr")) {
    if (id.is_number() || id.is_string()) out.push_back(engine::asInt(id, 0));
  }
  return out;
}

void LoginDataFile::setMapIndex(int userId, int index) {
  json file = readFile();
  // The user id as text is a key at the top level, beside "login" and "areaArr"; being a number,
  // it cannot clash with them.
  file[std::to_string(userId)] = index;
  writeFile(file);
}

// 0 means either a stored 0 or no entry; hasMapIndex() tells the two apart.
int LoginDataFile::mapIndex(int userId) { return engine::readInt(readFile(), std::to_string(userId), 0); }

bool LoginDataFile::hasMapIndex(int userId) { return engine::findKey(readFile(), std::to_string(userId)) != nullptr; }

// Changes only the object passed in; true tells the caller that "pwd" was taken out and the file
// needs writing.
bool LoginDataFile::takeOldPassword(json& file) {
  // contains() is asked first because operator[] would add a missing "login" key.
  json* login = file.is_object() && file.contains("login") ? &file["login"] : nullptr;
  if (!login || !login->is_object() || !login->contains("pwd")) return false;
  const std::string pwd = engine::readString(*login, "pwd");
  const std::string name = engine::readString(*login, "name");
  if (!name.empty() && !pwd.empty()) storePassword(name, pwd);
  // Erased even when the name or password is empty and nothing was stored, since such an entry
  // could not be used to log in.
  login->erase("pwd");
  return true;
}

}  // namespace dorvane
