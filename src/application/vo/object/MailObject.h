#pragma once
// One mail of the mailbox: a player mail kept by the game server (smailId 0) or a system mail kept
// in the local mail cache (smailId 1).

#include <string>

#include "application/vo/object/BaseObject.h"

namespace dorvane {

class MailObject : public BaseObject {
 public:
  explicit MailObject(const json& obj = json());

  int umailId = 0;
  int fromUid = 0;
  // "undefined" when the server gave none.
  std::string fromName = "undefined";
  int toUid = 0;
  std::string toName;
  int folder = 0;
  std::string subject;
  std::string message;
  // 0: deleted through the server; 1: a system mail, deleted only in the local cache.
  int smailId = 0;
  // Milliseconds since 1970 UTC; the list's sort key.
  double sendTime = 0;
  int hasView = 0;

  // The send time in local time: "2014年3月3日" and "2014-3-3         9:5:7" (no leading zeros).
  std::string dayText() const;
  std::string timeText() const;
  // The sender as the reading popup shows it: "系统" for a missing name.
  std::string senderText() const;
  // The record as the cache file keeps it.
  json toJson() const;

 protected:
  const FieldTableBase& fieldTable() const override;
};

}  // namespace dorvane
