/*
 * Sets one LocalDate, owned by a single instance, to the requested instant and builds Chinese date
 * text from its fields.
 */
#include "system/utils/tools/UtilsDate.h"

#include "system/utils/tools/DateTools.h"

namespace dorvane {

UtilsDate& UtilsDate::getInstance() {
  static UtilsDate instance;
  return instance;
}

LocalDate& UtilsDate::getDate(double milliseconds) {
  // The two formatters below come through here as well, so they also overwrite a date that a
  // caller still holds by reference.
  date_.setTime(milliseconds);
  return date_;
}

std::string UtilsDate::getDateUTF(double milliseconds) {
  const LocalDate& d = getDate(milliseconds);
  return std::to_string(d.fullYear()) + "年" + std::to_string(d.month()) + "月" + std::to_string(d.date()) + "日";
}

std::string UtilsDate::getDateTimeUTF(double milliseconds) {
  const LocalDate& d = getDate(milliseconds);
  return std::to_string(d.fullYear()) + "年" + DateTools::twoDigits(d.month()) + "月" + DateTools::twoDigits(d.date()) +
         "日  " + DateTools::twoDigits(d.hours()) + ":" + DateTools::twoDigits(d.minutes()) + ":" +
         DateTools::twoDigits(d.seconds());
}

}  // namespace dorvane
