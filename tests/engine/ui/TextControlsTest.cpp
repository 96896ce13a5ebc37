/*
 * Taps and drags text that holds HTML links, and checks which targets are reported and how the
 * text fits its box. linkPoint() searches the laid-out text for a link and returns a stage point
 * to tap, so the tests do not depend on exact glyph widths. The text and its size must therefore
 * be set before the search.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "UiTestSupport.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollText.h"

using namespace engine;

namespace {

// A point of stage space over the link of a text field, found by sweeping its box.
std::optional<Point> linkPoint(const TextField& field, const std::string& href) {
  Rectangle b = field.textBounds();
  // Samples every 3 points from just inside the top left corner and returns the first hit; a link
  // that slips between samples gives nullopt, so callers assert the result before using it.
  for (float y = b.y + 1; y < b.bottom(); y += 3)
    for (float x = b.x + 1; x < b.right(); x += 3)
      if (field.linkAt({x, y}) == href) return field.localToGlobal({x, y});
  return std::nullopt;
}

// The link sits on the first line so that it can be tapped before any scrolling; the forty lines
// after it make the text overflow.
std::string longHtml() {
  std::string html = "<font color='#ff0000'>系统公告</font> <a href='event:mail;12'>查看邮件</a><br>";
  for (int i = 0; i < 40; ++i) html += "第" + std::to_string(i) + "行 <b>粗体</b> <u>下划线</u><br>";
  return html;
}

}  // namespace

TEST(ScrollText, ATapOnALinkReportsItsTargetAndADragScrollsInstead) {
  auto d = uitest::makeDriver();
  auto st = ScrollText::create();
  st->setSize(300, 120);
  st->setPosition(20, 20);
  st->setFontSize(16);
  st->setHtml(true);
  st->setText(longHtml());
  d->stage()->addChild(st);
  std::vector<std::string> links, events;
  auto c1 = st->linkSignal.add([&](const std::string& h) { links.push_back(h); });
  // The same tap is also expected as a TRIGGERED event carrying the target as its data, so both
  // lists must match.
  auto c2 = st->addEventListener(Event::TRIGGERED, [&](Event& e) {
    if (auto* h = e.dataAs<std::string>()) events.push_back(*h);
  });
  EXPECT_GT(st->maxVerticalScrollPosition(), 300.0f) << "forty lines do not fit in 120 points";
  EXPECT_FLOAT_EQ(st->maxHorizontalScrollPosition(), 0.0f) << "it wraps at its width";

  auto at = linkPoint(st->textField(), "event:mail;12");
  ASSERT_TRUE(at);
  d->tapAt(at->x, at->y);
  EXPECT_EQ(links, (std::vector<std::string>{"event:mail;12"}));
  EXPECT_EQ(events, links);

  // A drag that starts on the link scrolls the text and opens nothing.
  d->dragAt(at->x, at->y + 60, 0, -60, 6);
  // The finger lifts at the very point that was tapped before, yet the list of links must not
  // grow.
  EXPECT_GT(st->verticalScrollPosition(), 0.0f);
  EXPECT_EQ(links.size(), 1u);
  // Off the link a tap reports nothing; plain text has no links at all.
  ASSERT_TRUE(d->runUntil([&] { return !st->isScrolling(); }));
  // Still inside the box, which spans 20..320 by 20..140. The wait before it matters, as a touch
  // on moving text could just stop it.
  d->tapAt(300, 130);
  st->setHtml(false);
  // The text is spelled like the link's target, so a report here would mean plain text is read as
  // a link.
  st->setText("event:mail;12");
  d->tap(st);
  EXPECT_EQ(links.size(), 1u);
  // A shorter text brings the scroll position back into range.
  EXPECT_FLOAT_EQ(st->verticalScrollPosition(), 0.0f);
}

TEST(Label, FitsItsTextAndWrapsAtAGivenWidth) {
  auto d = uitest::makeDriver();
  auto l = Label::create("银两 1,000");
  l->setFontSize(20);
  d->stage()->addChild(l);
  const float oneLine = l->height();
  int resizes = 0;
  auto rc = l->resizeSignal.add([&] { resizes++; });
  EXPECT_GT(l->width(), 40.0f);
  EXPECT_GT(oneLine, 15.0f);
  l->setText("一二三四五六七八九十一二三四五六七八九十");
  // Twenty full-width characters at size 20 take about 400 points, so a width of 100 needs at
  // least four lines.
  l->setWidth(100);
  EXPECT_FLOAT_EQ(l->width(), 100.0f);
  EXPECT_GT(l->height(), oneLine * 3);
  EXPECT_GT(l->textField().numLines(), 3);
  EXPECT_GT(resizes, 0) << "owners that fit around a label hear it grow";
  // An explicit height wins over the height of the wrapped text.
  l->setSize(100, 30);
  EXPECT_FLOAT_EQ(l->height(), 30.0f);

  l->setSize(-1, -1);
  l->setHtml(true);
  l->setText("<a href='event:role;7'>张三</a> 说：你好");
  std::vector<std::string> links;
  auto c = l->linkSignal.add([&](const std::string& h) { links.push_back(h); });
  auto at = linkPoint(l->textField(), "event:role;7");
  ASSERT_TRUE(at);
  d->tapAt(at->x, at->y);
  EXPECT_EQ(links, (std::vector<std::string>{"event:role;7"}));
}
