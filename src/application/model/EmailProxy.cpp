/*
 * Merges player mails and system mails into one list sorted by send time, and keeps system mails
 * in a local JSON cache. In that cache "mails" holds content by mail id, while an object under the
 * user's id holds readArr, haveArr and one time per system mail, with -1 as the deletion mark.
 * Announcements fill haveArr, analyzeEmail then splits those ids into cached and missing ones, and
 * setMailsList stores the content that arrives. ids_ guards the list against duplicates until
 * dispose.
 */
#include "application/model/EmailProxy.h"

#include <algorithm>

#include "application/controller/UpdateController.h"
#include "application/controller/result/UserDeleteEmailController.h"
#include "application/controller/result/UserGetAllEmailController.h"
#include "application/controller/result/UserSendEmailController.h"
#include "application/event/GameSignals.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "application/utils/connection/EmailJson.h"
#include "engine/data/Json.h"

namespace dorvane {

namespace {

// An announced id as text or number, as the file holds both forms.
int idOf(const EmailProxy::json& v) { return engine::asInt(v, 0); }

}  // namespace

EmailProxy& EmailProxy::getInstance() {
  static EmailProxy instance;
  return instance;
}

void EmailProxy::connectUpdateHooks() {
  auto& owners = UpdateController::getInstance().owners();
  owners.setMailList = [](const json& v) { EmailProxy::getInstance().setMailList(v); };
  owners.setMailsList = [](const json& v, bool fromServer) { EmailProxy::getInstance().setMailsList(v, fromServer); };
  owners.setSystemMail = [](const std::string& v) { EmailProxy::getInstance().setSystemMail(v); };
}

bool EmailProxy::sameId(const json& a, int id) { return idOf(a) == id; }

// Runs once until dispose resets cacheLoaded_. Indexing a missing key inserts null, so each shape
// check repairs absent and malformed entries alike, and later code can use the arrays unchecked.
// Without a user object the key is "0".
void EmailProxy::loadCache() {
  if (cacheLoaded_) return;
  cacheLoaded_ = true;
  const auto& user = AppModelList::getInstance().cdataModel().userObject;
  playerKey_ = std::to_string(user ? user->uId : 0);
  json& email = EmailJson::getInstance().getObject("email");
  if (!email["mails"].is_object()) email["mails"] = json::object();
  json& player = email[playerKey_];
  if (!player.is_object()) player = json::object();
  if (!player["readArr"].is_array()) player["readArr"] = json::array();
  if (!player["haveArr"].is_array()) player["haveArr"] = json::array();
}

EmailProxy::json& EmailProxy::playerObject() {
  loadCache();
  return EmailJson::getInstance().kept("email")[playerKey_];
}

// For "5,100;7,200;" this notes ids 5 and 7 with the texts "100" and "200"; the empty piece after
// the last semicolon is skipped, as are pairs without a comma and ids that are not positive.
void EmailProxy::setSystemMail(const std::string& text) {
  loadCache();
  if (text.empty()) return;
  json& player = playerObject();
  json& have = player["haveArr"];
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find(';', start);
    if (end == std::string::npos) end = text.size();
    const std::string pair = text.substr(start, end - start);
    start = end + 1;
    const std::size_t comma = pair.find(',');
    const std::string id = pair.substr(0, comma);
    if (id.empty() || comma == std::string::npos) continue;
    const int n = engine::asInt(json(id), 0);
    if (n <= 0) continue;
    // A known id keeps its recorded time. This also protects a deletion mark of -1 from being
    // overwritten when the server announces the mail again.
    if (std::any_of(have.begin(), have.end(), [n](const json& v) { return sameId(v, n); })) continue;
    have.push_back(id);
    player[id] = pair.substr(comma + 1);
  }
}

// With haveArr holding 5 and 7 and content cached only for 5, mail 5 joins the list and "7," is
// returned. Deleted mails and those already listed are passed over.
std::string EmailProxy::analyzeEmail() {
  loadCache();
  json& email = EmailJson::getInstance().kept("email");
  json& player = email[playerKey_];
  const json& mails = email["mails"];
  std::string missing;
  json collected = json::array();
  for (const json& v : player["haveArr"]) {
    const std::string id = std::to_string(idOf(v));
    const json* cached = engine::findKey(mails, id);
    if (!cached || !cached->is_object()) {
      missing += id + ",";
      continue;
    }
    const json* time = engine::findKey(player, id);
    if (time && engine::asDouble(*time, 0) == -1) continue;
    if (ids_.count(idOf(v))) continue;
    // The row is a copy, because the content is shared between players while the send time belongs
    // to this one, and because setMailsList writes to the cache it came from.
    json row = *cached;
    row["sendTime"] = time ? engine::asDouble(*time, 0) : 0.0;
    collected.push_back(std::move(row));
  }
  setMailsList(collected, false);
  return missing;
}

void EmailProxy::setMailList(const json& rows) {
  if (!rows.is_array()) return;
  for (const json& row : rows) {
    auto mail = std::make_shared<MailObject>(row);
    // deleteMail leaves the id in ids_, so a mail removed from the list does not come back when
    // its page is fetched again.
    if (!ids_.insert(mail->umailId).second) continue;
    mail->smailId = 0;
    mailList_.push_back(std::move(mail));
  }
  sortList();
}

void EmailProxy::setMailsList(const json& rows, bool fromServer) {
  // An empty batch ends here, so an analyzeEmail call that collected nothing does not write the
  // file.
  if (!rows.is_array() || rows.empty()) return;
  json& player = playerObject();
  json& mails = EmailJson::getInstance().kept("email")["mails"];
  for (const json& row : rows) {
    auto mail = std::make_shared<MailObject>(row);
    if (!ids_.insert(mail->umailId).second) continue;
    mail->smailId = 1;
    const std::string id = std::to_string(mail->umailId);
    // A content row without its time keeps the time it was announced with.
    if (!engine::hasKey(row, "sendTime")) mail->sendTime = engine::asDouble(player.value(id, json()), 0);
    // A system mail the player deleted stays deleted, also when its content comes again.
    if (engine::asDouble(player.value(id, json()), 0) == -1) continue;
    player[id] = static_cast<std::int64_t>(mail->sendTime);
    mails[id] = mail->toJson();
    // analyzeEmail walks haveArr only, so a mail the server sent without announcing it must be
    // added here to be found again at the next login.
    if (fromServer) {
      json& have = player["haveArr"];
      if (std::none_of(have.begin(), have.end(), [&](const json& v) { return sameId(v, mail->umailId); }))
        have.push_back(mail->umailId);
    }
    mailList_.push_back(std::move(mail));
  }
  sortList();
  EmailJson::getInstance().writeObject();
}

// The stable sort keeps mails with equal times in their existing order, so rows do not swap places
// when another page is merged.
void EmailProxy::sortList() {
  std::stable_sort(mailList_.begin(), mailList_.end(),
                   [](const MailPtr& a, const MailPtr& b) { return a->sendTime > b->sendTime; });
}

// An id already marked returns before the write, so opening a read mail again costs no file
// access.
void EmailProxy::addMailId(int id) {
  json& read = playerObject()["readArr"];
  if (std::any_of(read.begin(), read.end(), [id](const json& v) { return sameId(v, id); })) return;
  read.push_back(id);
  EmailJson::getInstance().writeObject();
}

int EmailProxy::isRead(int id) {
  const json& read = playerObject()["readArr"];
  return std::any_of(read.begin(), read.end(), [id](const json& v) { return sameId(v, id); }) ? 1 : 0;
}

void EmailProxy::deleteMail(int id) {
  auto it = std::find_if(mailList_.begin(), mailList_.end(), [id](const MailPtr& m) { return m->umailId == id; });
  if (it != mailList_.end()) mailList_.erase(it);
}

// Only this player's time entry becomes -1. The content under "mails" stays, as other players on
// this device may use it, and the id stays in haveArr so that setSystemMail does not record it
// afresh.
void EmailProxy::deleteOnlyMail(int id) {
  playerObject()[std::to_string(id)] = -1;
  deleteMail(id);
  EmailJson::getInstance().writeObject();
}

void EmailProxy::commitData() {
  // The callback is called through a copy, so it may clear or replace emailData while it runs.
  if (auto refresh = emailData) refresh();
}

void EmailProxy::sendMail(const Payload& data) { std::make_shared<UserGetAllEmailController>()->start(data); }

void EmailProxy::sendAllMail(const Payload& data) {
  if (isTrue) {
    sendMail(data);
    return;
  }
  GameSignals::settingViewSignal.dispatch(Payload::named("mail_scenes_view"));
}

void EmailProxy::sendDeleteMail(const Payload& data) { std::make_shared<UserDeleteEmailController>()->start(data); }

void EmailProxy::sendInfoMail(const Payload& data) { std::make_shared<UserSendEmailController>()->start(data); }

// Resetting cacheLoaded_ and playerKey_ together makes the next access pick the entry of the user
// who is then logged in.
void EmailProxy::dispose() {
  mailList_.clear();
  ids_.clear();
  cacheLoaded_ = false;
  playerKey_.clear();
  isEmail = false;
  page = 1;
  isTrue = true;
  isLoad = false;
  emailData = nullptr;
}

}  // namespace dorvane
