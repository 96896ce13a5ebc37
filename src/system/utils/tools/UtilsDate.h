#pragma once
// Chinese-style dates from one shared date object: getDate hands that object out set to the
// instant asked for, and the next call of any operation here changes it, so callers read its
// fields at once.

#include <string>

#include "system/utils/tools/LocalDate.h"

namespace dorvane {

class UtilsDate {
 public:
  static UtilsDate& getInstance();
  UtilsDate(const UtilsDate&) = delete;
  UtilsDate& operator=(const UtilsDate&) = delete;

  // Milliseconds since 1970.
  LocalDate& getDate(double milliseconds);
  // "2014年3月5日".
  std::string getDateUTF(double milliseconds);
  // "2014年03月05日  08:04:09".
  std::string getDateTimeUTF(double milliseconds);

 private:
  UtilsDate() = default;
  LocalDate date_;
};

}  // namespace dorvane
