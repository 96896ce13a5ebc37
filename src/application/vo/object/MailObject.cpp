/*
 * Loads a mail from JSON, formats its send time and sender for display, and writes it back as
 * JSON. fieldTable and toJson use the same key names, so a written record can be read in again. A
 * new stored field therefore has to be added to both.
 */
#include "application/vo/object/MailObject.h"

#include <cmath>
#include <cstdint>
#include <ctime>

#include "engine/data/Json.h"

namespace dorvane {

namespace {

std::tm localTime(double ms) {
  // Rounds down rather than toward zero, so -1 ms falls in second -1, not in second 0.
  const std::time_t seconds = static_cast<std::time_t>(std::floor(ms / 1000.0));
  std::tm out{};
  // The re-entrant form fills the caller's buffer instead of a shared static one; the result
  // depends on the device's time zone.
  localtime_r(&seconds, &out);
  return out;
}

}  // namespace

MailObject::MailObject(const json& obj) { setObject(obj); }

const FieldTableBase& MailObject::fieldTable() const {
  static const FieldTable<MailObject> table = [] {
    FieldTable<MailObject> t;
    t.integer("umailId", &MailObject::umailId)
        .integer("fromUid", &MailObject::fromUid)
        .custom("fromName",
                [](MailObject& r, const json& v) { r.fromName = v.is_null() ? "undefined" : engine::asString(v); })
        .integer("toUid", &MailObject::toUid)
        .text("toName", &MailObject::toName)
        .integer("folder", &MailObject::folder)
        .text("subject", &MailObject::subject)
        .text("message", &MailObject::message)
        .integer("smailId", &MailObject::smailId)
        .real("sendTime", &MailObject::sendTime)
        .integer("hasView", &MailObject::hasView);
    return t;
  }();
  return table;
}

std::string MailObject::dayText() const {
  const std::tm t = localTime(sendTime);
  // tm counts years from 1900 and months from 0, so 114 and 2 stand for 2014 and March.
  return std::to_string(t.tm_year + 1900) + "年" + std::to_string(t.tm_mon + 1) + "月" + std::to_string(t.tm_mday) +
         "日";
}

std::string MailObject::timeText() const {
  const std::tm t = localTime(sendTime);
  return std::to_string(t.tm_year + 1900) + "-" + std::to_string(t.tm_mon + 1) + "-" + std::to_string(t.tm_mday) +
         std::string(9, ' ') + std::to_string(t.tm_hour) + ":" + std::to_string(t.tm_min) + ":" +
         std::to_string(t.tm_sec);
}

std::string MailObject::senderText() const {
  // Both forms of a missing name are caught: a null arrives as "undefined", while an empty string
  // stays empty.
  return fromName.empty() || fromName == "undefined" ? std::string("系统") : fromName;
}

MailObject::json MailObject::toJson() const {
  // sendTime is written as an integer, not as a floating-point number. "date" is derived text that
  // fieldTable does not map, so reading the record back takes the time from sendTime alone.
  return json{{"umailId", umailId}, {"fromUid", fromUid},   {"fromName", fromName}, {"toUid", toUid},
              {"toName", toName},   {"folder", folder},     {"subject", subject},   {"message", message},
              {"smailId", smailId}, {"sendTime", static_cast<std::int64_t>(sendTime)}, {"hasView", hasView},   {"date", timeText()}};
}

}  // namespace dorvane
