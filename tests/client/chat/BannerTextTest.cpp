// A banner from the chat server keeps its character references through the filter, and one that
// names a surrogate half shows U+FFFD in the hall rather than invalid text.

#include <gtest/gtest.h>

#include <string>

#include "application/model/ChatProxy.h"
#include "engine/display/TextField.h"

namespace dorvane {
namespace {

TEST(BannerText, ASurrogateReferenceInABannerShowsTheReplacementCharacter) {
  const std::string html = ChatProxy::bannerHtml("<font color=\"#FFCC00\">活动&#xDBFF;开始</font>");
  std::string shown;
  for (const auto& run : engine::TextField::parseHtml(html, engine::TextFormat())) shown += run.text;
  EXPECT_EQ(shown, "活动\xEF\xBF\xBD开始");
}

}  // namespace
}  // namespace dorvane
