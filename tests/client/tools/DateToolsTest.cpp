// Dates, clock times and count-downs as the screens show them.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "system/utils/language/LocaleWords.h"
#include "system/utils/tools/DateTools.h"
#include "system/utils/tools/UtilsDate.h"

namespace dorvane {
namespace {

// 5 March 2014, 08:04:09 in the zone UTC+8, a Wednesday.
constexpr double kInstantMs = 1393977849000.0;

class Dates : public ::testing::Test {
 protected:
  void SetUp() override {
    // The expected texts are local times, so the zone is fixed before a date is converted.
    setenv("TZ", "CST-8", 1);
    tzset();
  }
};

TEST_F(Dates, CalendarTextsWithAndWithoutLeadingZeros) {
  const LocalDate d(kInstantMs);
  // This call takes whole seconds, whereas the other dates here are built from milliseconds.
  EXPECT_EQ(DateTools::unix2ASDate(1393977849u), "2014-3-5");
  EXPECT_EQ(DateTools::getDateString(d), "2014/3/5");
  EXPECT_EQ(DateTools::getDateString(d, "."), "2014.3.5");
  EXPECT_EQ(DateTools::getDateStringShowZero(d), "2014/03/05");
  EXPECT_EQ(DateTools::getTimeString(d), "8:4:9");
  EXPECT_EQ(DateTools::getTimeStringMin(d), "8:4");
  EXPECT_EQ(DateTools::getHoursTimeStr(d), "11小时 4分钟");  // Wednesday (3) + 8 hours
  EXPECT_EQ(UtilsDate::getInstance().getDateUTF(kInstantMs), "2014年3月5日");
  EXPECT_EQ(UtilsDate::getInstance().getDateTimeUTF(kInstantMs), "2014年03月05日  08:04:09");
}

TEST_F(Dates, TheSharedDateIsOneObjectHoldingTheLastInstant) {
  LocalDate& first = UtilsDate::getInstance().getDate(kInstantMs);
  LocalDate& second = UtilsDate::getInstance().getDate(kInstantMs + 86400000.0);
  EXPECT_EQ(&first, &second);
  // The second call moved the one shared object a day on, 86400000 ms, so the earlier reference
  // now reads the 6th. A caller must copy what it needs before asking for another date.
  EXPECT_EQ(first.date(), 6);
  UtilsDate::getInstance().getDateUTF(kInstantMs);
  EXPECT_EQ(first.date(), 5) << "every operation resets the shared object";
}

TEST_F(Dates, AnInstantOutsideTheCalendarReadsAsTheStartOf1970) {
  // 1e300 is far beyond what an integer time can hold, so it must be caught before conversion.
  const LocalDate d(1e300);
  EXPECT_EQ(d.time(), 0);
}

TEST(CountDowns, ClockStyle) {
  struct Case {
    double ms;
    bool showZero;
    bool notShowHour;
    const char* text;
  };
  // Parts of a second are dropped, so 59999 ms reads 00:59. Hours are not wrapped into days,
  // 360000000 ms giving 100, and a negative time reads as zero.
  const Case cases[] = {
      {3900000, true, true, "05:00"},  // the hour is dropped, not added to the minutes
      {3900000, true, false, "01:05:00"},
      {59999, true, true, "00:59"},
      {0, true, true, "00:00"},
      {360000000, true, false, "100:00:00"},
      {300000, false, true, "5:0"},
      {-5, true, true, "00:00"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DateTools::getHourMinutesTime(c.ms, c.showZero, c.notShowHour), c.text) << c.ms;
}

TEST(CountDowns, WithUnitWordsWhileTheWordTableIsAbsent) {
  // The word table is shared, and the LocaleWordsTable case fills it, so this case has to run
  // before that one; with a table, day would no longer read as its own key.
  ASSERT_FALSE(LocaleWords::getInstance().hasTable());
  struct Case {
    std::uint32_t ms;
    bool showSec;
    // Matters at zero: with it the text is 00second, without it the text is empty.
    bool allShow;
    const char* text;
  };
  // The largest 32-bit value is 4294967 whole seconds: 49 days leave 61367, 17 hours leave 167,
  // which is 2 minutes and 47 seconds. Minutes are written as 00 after a larger unit, as in
  // 86405000.
  const Case cases[] = {
      {0, true, false, ""},
      {0, true, true, "00second"},
      {86405000, true, false, "1day00minutes5second"},  // no "00" hours between day and minutes
      {3600000, false, false, "1hour00minutes"},
      {60000, false, false, "1minutes"},
      {3605000, true, false, "1hour00minutes5second"},
      {90061000, true, false, "1day1hour1minutes1second"},
      {3660000, true, false, "1hour1minutes00second"},
      {4294967295u, true, false, "49day17hour2minutes47second"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DateTools::getLostTime(c.ms, c.showSec, c.allShow), c.text) << c.ms;
}

TEST(LocaleWordsTable, LookupsFallBackToTheKeyAndFillPlaceholders) {
  LocaleWords& words = LocaleWords::getInstance();
  EXPECT_EQ(words.getWord("day"), "day");
  // Placeholders are numbered from 1 and may repeat: both <!1@> become a, while <!3@> stays as
  // written because no third value is given.
  EXPECT_EQ(words.connectWords("<!1@> and <!2@>, <!1@> again <!3@>", "a", 2), "a and 2, a again <!3@>");
  EXPECT_EQ(words.conectWords("<!2@><!1@>", {"x", "y"}), "yx");
  EXPECT_EQ(words.conectWord("<!1@>-<!2@>", "z"), "z-<!2@>");

  words.setValue({{"day", "天"}, {"gift", "获得<!1@>个<!2@>"}, {"empty", ""}});
  EXPECT_EQ(words.getWord("day"), "天");
  EXPECT_EQ(words.getWord("gift", 3, "元宝"), "获得3个元宝");
  EXPECT_EQ(words.getWord("empty"), "empty") << "an empty text counts as missing";
  EXPECT_EQ(words.getWord("none"), "none");
  // The table has no entry for minutes or second, so those units fall back to their keys beside
  // the translated day.
  EXPECT_EQ(DateTools::getLostTime(86405000), "1天00minutes5second");
}

}  // namespace
}  // namespace dorvane
