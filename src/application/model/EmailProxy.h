#pragma once
// The mailbox: player mails fetched page by page from the game server, and system mails that the
// server announces by id and send time and whose content the client fetches once and keeps in the
// local mail cache (EmailJson). The cache also records, per player, the mails opened and the
// system mails deleted. One list, newest first; an id enters it at most once per login.
//
// Paging: `page` is the last page that paging loaded. A page counts as loaded only when its reply
// succeeds; any other end of the request clears `isLoad`, so the same page is asked again by the
// next pull instead of paging stopping for the rest of the login.

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "application/event/Payload.h"
#include "application/model/LogoutReset.h"
#include "application/vo/object/MailObject.h"

namespace dorvane {

class EmailProxy {
 public:
  using json = nlohmann::json;
  using MailPtr = std::shared_ptr<MailObject>;
  using MailList = std::vector<MailPtr>;

  static EmailProxy& getInstance();
  EmailProxy(const EmailProxy&) = delete;
  EmailProxy& operator=(const EmailProxy&) = delete;

  // Points the reply update's mail keys ("mails", "smails", "systemMails") at this proxy.
  void connectUpdateHooks();

  // "systemMails": "id,time;id,time": notes the announced ids and their times (no write).
  void setSystemMail(const std::string& text);
  // Before a list request: moves the cached system mails into the list and returns the announced
  // ids the cache lacks, each followed by ",".
  std::string analyzeEmail();
  // "mails": player mails.
  void setMailList(const json& rows);
  // "smails" (fromServer) and the cached system mails of analyzeEmail.
  void setMailsList(const json& rows, bool fromServer);
  const MailList& getMailList() const { return mailList_; }
  void addMailId(int id);
  int isRead(int id);
  void deleteMail(int id);
  // A system mail: marked deleted in the cache for good and taken from the list.
  void deleteOnlyMail(int id);
  // Redraws the rows of the mail list screen, so that read marks follow addMailId.
  void commitData();

  // {page, completeFun, paging}: "getAllMails". A request with paging set makes its page the
  // loaded one on success.
  void sendMail(const Payload& data);
  void sendAllMail(const Payload& data);
  // {umailId, completeFun}: "delMail".
  void sendDeleteMail(const Payload& data);
  // {subject, message, errorFun}: "sendMailToSystem".
  void sendInfoMail(const Payload& data);

  // The list request has ended without a page (error, refusal, no reply).
  void pageFailed() { isLoad = false; }

  // Logout: the list, the id set and the cache entries go; the file stays.
  void dispose();

  // New mail is waiting (the hall marks its mail button).
  bool isEmail = false;
  int page = 1;
  int maxPage = 1;
  bool isTrue = true;
  bool isLoad = false;
  // The mail list screen's row refresh; set by the screen while it shows.
  std::function<void()> emailData;

 private:
  EmailProxy() = default;
  void loadCache();
  json& playerObject();
  void sortList();
  static bool sameId(const json& a, int id);

  MailList mailList_;
  std::set<int> ids_;
  bool cacheLoaded_ = false;
  std::string playerKey_;
  LogoutReset logoutReset_{*this};
};

}  // namespace dorvane
