/*
 * Feeds HTML strings to HtmlText::reduce and checks the document that comes back: its title, its
 * blocks of styled spans, the links it accepts and refuses, and the flag for a cut page. The first
 * two tests share one large page, so an edit to it can shift the block indexes and link counts
 * that both rely on. The later tests bring small inputs of their own for charsets, broken markup
 * and size. Nothing is fetched: the second argument is only the address that relative links
 * resolve against.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/web/HtmlText.h"

using namespace engine;

namespace {

// The order of the heading, paragraph, div, list and table fixes block indexes 0 to 5 in the test
// below, while what follows them is looked up by its text and may move. The raw string needs its
// "html" delimiter because the page itself holds a closing bracket followed by a quote, which
// would end a plain raw string early.
const char* kPage = R"html(<!DOCTYPE html>
<html><head>
  <meta charset="utf-8">
  <title>  游戏公告 &amp; 活动 </title>
  <style>body { color: red; } p > a { x: "<b>" }</style>
  <script type="text/javascript">
    var s = "<p>not text</p>"; if (a < b && c > d) document.write("</div>");
  </script>
</head>
<body>
  <!-- <p>a comment</p> -->
  <h1>开服公告</h1>
  <p>亲爱的   玩家：
     新服 <b>【龙门镖局】</b> 今日&nbsp;10:00 开启&#xFF01; &lt;限时&gt; &#8220;活动&#8221;</p>
  <div>第一行<br>第二行<br/>第三行</div>
  <ul><li>签到送元宝</li><li>首充双倍</li></ul>
  <table><tr><td>时间</td><td>内容</td></tr></table>
  <p>详情见 <a href="detail.html?id=7&amp;t=1">活动详情</a>，下载
     <a href='//cdn.example.com/game.apk'>新版客户端</a>。</p>
  <p><a href="javascript:alert('x')">点我</a> <a href=" file:///etc/passwd">本地文件</a>
     <a href="#top">回到顶部</a> <a name="here">锚点</a></p>
  <p><a href="https://bbs.example.com/"><img src="bbs.png" alt="论坛"></a>
     <a href="https://pic.example.com/"><img src="x.png"></a></p>
  <svg><text>svg text</text></svg>
  <select><option>选项</option></select>
  <pre>  keep   this
    as is</pre>
  <p>AT&T &unknown; & done</p>
</body></html>)html";

}  // namespace

TEST(HtmlText, KeepsTheReadableTextInBlocks) {
  const WebDocument doc = HtmlText::reduce(kPage, "http://notice.example.com/game/index.html");
  EXPECT_EQ(doc.title, "游戏公告 & 活动");
  const std::string text = doc.plainText();
  // Each of these words occurs in the page only inside the element that must be dropped, so
  // finding one means its content leaked.
  EXPECT_EQ(text.find("color"), std::string::npos);     // no style
  EXPECT_EQ(text.find("not text"), std::string::npos);  // no script
  EXPECT_EQ(text.find("comment"), std::string::npos);
  EXPECT_EQ(text.find("svg text"), std::string::npos);
  EXPECT_EQ(text.find("选项"), std::string::npos);

  // Fatal on failure, because the lines below index blocks directly and would read past the end of
  // a shorter document.
  ASSERT_GE(doc.blocks.size(), 9u);
  EXPECT_TRUE(doc.blocks[0].heading);
  EXPECT_EQ(doc.plainText().substr(0, std::string("开服公告").size()), "开服公告");
  // Joins the spans of a block, so a paragraph that is split around a bold run or a link still
  // compares as one string.
  auto blockText = [&](std::size_t i) {
    std::string s;
    for (const auto& span : doc.blocks[i].spans) s += span.text;
    return s;
  };
  // Blanks collapse; nbsp and references decode.
  EXPECT_EQ(blockText(1), "亲爱的 玩家： 新服 【龙门镖局】 今日\xC2\xA0" "10:00 开启！ <限时> “活动”");
  bool boldSeen = false;
  for (const auto& span : doc.blocks[1].spans) boldSeen |= span.bold && span.text == "【龙门镖局】";
  EXPECT_TRUE(boldSeen);
  // A br breaks the line inside its block and starts no new one, so all three lines share index 2.
  EXPECT_EQ(blockText(2), "第一行\n第二行\n第三行");
  EXPECT_EQ(blockText(3), "• 签到送元宝");
  EXPECT_EQ(blockText(4), "• 首充双倍");
  // The cells of a table row land in one block, two blanks apart.
  EXPECT_EQ(blockText(5), "时间  内容");
  EXPECT_NE(text.find("  keep   this\n    as is"), std::string::npos);  // <pre> keeps its blanks
  EXPECT_NE(text.find("AT&T &unknown; & done"), std::string::npos);
}

TEST(HtmlText, ExtractsWebLinksAndRefusesTheRest) {
  const WebDocument doc = HtmlText::reduce(kPage, "http://notice.example.com/game/index.html");
  // The page has eight anchors: four become links, two are refused, and the "#top" and name-only
  // ones appear in neither list.
  ASSERT_EQ(doc.links.size(), 4u);
  EXPECT_EQ(doc.links[0].text, "活动详情");
  // The relative address replaces index.html under /game/, and the &amp; in the attribute is
  // decoded to a plain ampersand first.
  EXPECT_EQ(doc.links[0].url, "http://notice.example.com/game/detail.html?id=7&t=1");
  EXPECT_EQ(doc.links[1].text, "新版客户端");
  EXPECT_EQ(doc.links[1].url, "http://cdn.example.com/game.apk");
  EXPECT_EQ(doc.links[2].text, "论坛");  // an image link reads its alt text
  EXPECT_EQ(doc.links[3].text, "https://pic.example.com/");  // or, without one, its address
  ASSERT_EQ(doc.refusedLinks.size(), 2u);
  EXPECT_EQ(doc.refusedLinks[0], "javascript:alert('x')");
  // A refused address is kept as the page wrote it, leading blank included.
  EXPECT_EQ(doc.refusedLinks[1], " file:///etc/passwd");
  // Refused links stay readable as plain text, with no target.
  for (const auto& b : doc.blocks)
    for (const auto& s : b.spans) {
      if (s.text.find("点我") != std::string::npos || s.text.find("本地文件") != std::string::npos ||
          s.text.find("回到顶部") != std::string::npos || s.text.find("锚点") != std::string::npos) {
        EXPECT_TRUE(s.href.empty()) << s.text;
      }
      // Searching backwards from position 0 can only match at the very start, so this is a prefix
      // test.
      if (!s.href.empty()) {
        EXPECT_EQ(s.href.rfind("http", 0), 0u) << s.href;
      }
    }
}

TEST(HtmlText, ConvertsTheCharsetThePageNames) {
  // "公告" in GBK.
  const std::string gbk = "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\"><p>\xB9\xAB\xB8\xE6</p>";
  // The page claims gb2312 and no header is passed, so the meta tag alone decides; B9 AB and B8 E6
  // are the two characters.
  EXPECT_EQ(HtmlText::reduce(gbk, "").plainText(), "公告");
  const std::string header = "<p>\xB9\xAB\xB8\xE6</p>";
  EXPECT_EQ(HtmlText::reduce(header, "", "text/html; charset=GBK").plainText(), "公告");
  // Valid UTF-8 wins over a wrong claim.
  EXPECT_EQ(HtmlText::reduce("<p>公告</p>", "", "text/html; charset=gbk").plainText(), "公告");
  // Bytes that are no text never reach the text field as they are.
  const std::string broken = HtmlText::reduce("<p>a\xFF\xFE" "b\x01" "c</p>", "").plainText();
  // FF and FE each become U+FFFD (EF BF BD), and the control byte 01 vanishes. The literals are
  // split because a hex escape would otherwise swallow the letters b and c that follow it.
  EXPECT_EQ(broken, "a\xEF\xBF\xBD\xEF\xBF\xBD" "bc");
  EXPECT_EQ(HtmlText::reduce("\xEF\xBB\xBF<p>x</p>", "").plainText(), "x");
}

TEST(HtmlText, MalformedPagesEndCleanly) {
  const char* cases[] = {
      "<p>open <b>bold <a href=\"http://a.cn/\">link",
      "<p>text <script>never closed",
      "<!-- never closed <p>x</p>",
      "<a href=\"http://a.cn/\" title=\"unterminated>text",
      "< p>not a tag</p><3 &#0; &#xD800; &#99999999; &#;",
      "<<<>>>&&&;;;",
      "",
  };
  // These inputs only have to return, with no block left without spans; the text that two of them
  // yield is checked further down.
  for (const char* html : cases) {
    const WebDocument doc = HtmlText::reduce(html, "http://a.cn/");
    for (const auto& b : doc.blocks) EXPECT_FALSE(b.spans.empty()) << html;
  }
  const WebDocument d = HtmlText::reduce("< p>not a tag</p><3 &#0; &#xD800;", "");
  // A blank after the bracket makes "< p>" text, yet the closing tag still ends the block, hence
  // the newline. The references to zero and to the lone surrogate D800 each give U+FFFD.
  EXPECT_EQ(d.plainText(), "< p>not a tag\n<3 \xEF\xBF\xBD \xEF\xBF\xBD");
  const WebDocument open = HtmlText::reduce("<p>open <b>bold <a href=\"http://a.cn/\">link", "");
  ASSERT_EQ(open.links.size(), 1u);
  EXPECT_EQ(open.links[0].text, "link");
}

TEST(HtmlText, AHugePageIsCutAndSaysSo) {
  std::string html;
  // The paragraphs hold 12000 * 6 bytes for the two characters and 48890 bytes of digits, 120890
  // bytes of text in all, which must be more than reduce keeps.
  for (int i = 0; i < 12000; ++i) html += "<p>第" + std::to_string(i) + "段</p>";
  const WebDocument doc = HtmlText::reduce(html, "");
  EXPECT_TRUE(doc.truncated);
  std::size_t bytes = 0;
  for (const auto& b : doc.blocks)
    for (const auto& s : b.spans) bytes += s.text.size();
  EXPECT_LE(bytes, HtmlText::kMaxText);
  EXPECT_FALSE(HtmlText::reduce("<p>short</p>", "").truncated);
}
