/*
 * Tests loading XML into an XmlDocument and the free functions that search it and read attributes
 * and text through pugixml nodes. Parsing does not throw at the caller: a bad document reports
 * ok() as false, carries an error, and has a null root on which searches find nothing and reads
 * give their defaults. Nodes are light handles into the tree the document owns, so that tree must
 * stay put when the document is moved. Several query tests share one table whose rows are built to
 * tell direct children, nested rows and look-alike keys apart.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/data/Xml.h"
#include "engine/data/XmlDocument.h"

namespace engine {
namespace {

// A table shaped like the shipped ones: a version element, rows keyed by an attribute, a padded
// key, a repeated key, a row nested deeper than its later sibling and a foreign element with the
// same attribute.
constexpr const char* kTable = R"(<?xml version="1.0" encoding="utf-8"?>
<errors>
  <version>1.0.0</version>
  <error eid="05" message="padded"/>
  <image eid="5" message="not a row"/>
  <error eid="5" message="five"/>
  <error eid="5" message="five again"/>
  <group>
    <error eid="7" message="nested"/>
  </group>
  <error eid="7" message="after nested"/>
  <error message="no key"/>
</errors>)";

std::string message(pugi::xml_node n) { return attrString(n, "message", "<none>"); }

TEST(XmlQuery, FindByAttrComparesTextAndTakesTheFirstInDocumentOrder) {
  XmlDocument doc = XmlDocument::parse(kTable);
  ASSERT_TRUE(doc.ok()) << doc.error();
  struct Case {
    const char* key;
    const char* expected;
  };
  // Keys are compared as exact text: "05" and "5" are different rows, and " 5" is not trimmed to
  // match. For "7" the row inside <group> wins, because the search goes down into a child before
  // moving on to its later siblings.
  const Case cases[] = {
      {"5", "five"}, {"05", "padded"}, {"7", "nested"}, {"9", "<none>"}, {" 5", "<none>"}, {"", "<none>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(message(findByAttr(doc.root(), "error", "eid", c.key)), c.expected);
    // Starting from the document node above the root must give the same row as starting from the
    // root.
    EXPECT_EQ(message(findByAttr(doc.document(), "error", "eid", c.key)), c.expected);
  }
  // An integer key matches its plain decimal text, so 5 finds eid="5" and passes over the earlier
  // eid="05".
  EXPECT_EQ(message(findByAttr(doc.root(), "error", "eid", std::int64_t{5})), "five");
  EXPECT_EQ(message(findByAttr(doc.root(), "error", "eid", 7)), "nested");
  EXPECT_EQ(message(findByAttr(doc.root(), "image", "eid", 5)), "not a row");
  EXPECT_EQ(message(findByAttr(doc.root(), "error", "message", "no key")), "no key");
}

TEST(XmlQuery, ChildrenAreDirectAndDescendantsAreEveryDepthInOrder) {
  XmlDocument doc = XmlDocument::parse(kTable);
  ASSERT_TRUE(doc.ok());
  std::vector<std::string> direct;
  for (auto n : childElements(doc.root(), "error")) direct.push_back(message(n));
  EXPECT_EQ(direct, (std::vector<std::string>{"padded", "five", "five again", "after nested", "no key"}));
  EXPECT_EQ(countChildren(doc.root(), "error"), 5u);
  // Five error rows plus version, image and group make 8; the error inside the group is not
  // counted.
  EXPECT_EQ(childElements(doc.root()).size(), 8u);  // every element child, text skipped

  std::vector<std::string> all;
  for (auto n : descendants(doc.root(), "error")) all.push_back(message(n));
  // "nested" comes between its neighbours, not at the end, since the order is that of the document
  // and not level by level.
  EXPECT_EQ(all, (std::vector<std::string>{"padded", "five", "five again", "nested", "after nested", "no key"}));
  // Seen from the document node, the root is itself a descendant, unlike in the next check.
  EXPECT_EQ(descendants(doc.document(), "errors").size(), 1u);
  EXPECT_TRUE(descendants(doc.root(), "errors").empty());  // the node itself is not below itself

  EXPECT_EQ(childText(doc.root(), "version"), "1.0.0");
  EXPECT_EQ(childText(doc.root(), "missing", "def"), "def");
  EXPECT_EQ(std::string(childElement(doc.root(), "group").name()), "group");
  EXPECT_FALSE(childElement(doc.root(), "nothing"));
}

TEST(XmlQuery, DescendantsWalkVeryDeepDocumentsWithoutRecursion) {
  // Deep enough that a walk making one nested call per level would risk running out of stack.
  constexpr int kDepth = 100000;
  std::string text;
  for (int i = 0; i < kDepth; ++i) text += "<n>";
  text += "<leaf id=\"x\"/>";
  for (int i = 0; i < kDepth; ++i) text += "</n>";
  XmlDocument doc = XmlDocument::parse(text);
  ASSERT_TRUE(doc.ok()) << doc.error();
  // The outermost <n> is the root and is not below itself, which leaves 99999 of the 100000.
  EXPECT_EQ(descendants(doc.root(), "n").size(), static_cast<std::size_t>(kDepth - 1));
  EXPECT_TRUE(findByAttr(doc.document(), "leaf", "id", "x"));
}

TEST(XmlAttr, TypedReadsAreTolerantAndFallBackToTheDefault) {
  XmlDocument doc = XmlDocument::parse(
      R"(<row i="12" pad=" 7 " f="3.5" neg="-3.7" t="true" T="TRUE" one="1" zero="0" text="abc" empty=""
              big="99999999999" exp="1e3" lead="05"/>)");
  ASSERT_TRUE(doc.ok());
  pugi::xml_node row = doc.root();
  struct Case {
    const char* attr;
    int asInt;
    double asDouble;
    bool asBool;  // read with default false
  };
  // -1 marks a fallback in the number reads. Words such as "true" and "TRUE" count as bools but
  // not as numbers. 99999999999 is too big for an int, so attrInt falls back, while attrDouble and
  // the attrInt64 check below still read it.
  const Case cases[] = {
      {"i", 12, 12.0, true},       {"pad", 7, 7.0, true},      {"f", 3, 3.5, true},       {"neg", -3, -3.7, true},
      {"t", -1, -1.0, true},       {"T", -1, -1.0, true},      {"one", 1, 1.0, true},     {"zero", 0, 0.0, false},
      {"text", -1, -1.0, false},   {"empty", -1, -1.0, false}, {"big", -1, 99999999999.0, true},
      {"exp", 1000, 1000.0, true}, {"lead", 5, 5.0, true},     {"absent", -1, -1.0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attr);
    EXPECT_EQ(attrInt(row, c.attr, -1), c.asInt);
    EXPECT_DOUBLE_EQ(attrDouble(row, c.attr, -1.0), c.asDouble);
    EXPECT_EQ(attrBool(row, c.attr, false), c.asBool);
  }
  EXPECT_EQ(attrInt64(row, "big", -1), 99999999999);
  // The text read keeps the leading zero that attrInt drops, which matters for keys such as "05".
  EXPECT_EQ(attrString(row, "lead"), "05");
  EXPECT_EQ(attrString(row, "empty", "def"), "");
  EXPECT_EQ(attrString(row, "absent", "def"), "def");
  EXPECT_TRUE(hasAttr(row, "empty"));
  EXPECT_FALSE(hasAttr(row, "absent"));
  EXPECT_TRUE(attrBool(row, "absent", true));
}

TEST(XmlDocument, MalformedTextGivesADocumentThatFindsNothing) {
  const char* cases[] = {"", "   ", "not xml", "<a>", "<a></b>", "<a x=\"1></a>"};
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    XmlDocument doc = XmlDocument::parse(text);
    EXPECT_FALSE(doc.ok());
    EXPECT_FALSE(doc.error().empty());
    EXPECT_FALSE(doc.root());
    EXPECT_FALSE(findByAttr(doc.document(), "a", "x", "1"));
    EXPECT_TRUE(descendants(doc.document(), "a").empty());
    // A null root can be passed straight to the readers, so callers need not test ok() before each
    // read.
    EXPECT_EQ(attrInt(doc.root(), "x", 4), 4);
    EXPECT_EQ(childText(doc.root(), "b", "d"), "d");
  }
  // A document that never parsed anything behaves like one that failed to parse.
  XmlDocument empty;
  EXPECT_FALSE(empty.ok());
  EXPECT_FALSE(empty.root());
}

TEST(XmlDocument, DeclaredEntitiesAreNotExpanded) {
  XmlDocument doc = XmlDocument::parse(
      R"(<!DOCTYPE a [<!ENTITY x "boom"><!ENTITY file SYSTEM "file:///etc/passwd">]><a v="&amp;">&x;&file;</a>)");
  ASSERT_TRUE(doc.ok()) << doc.error();
  // The built-in &amp; is decoded, whereas the entities declared in the DOCTYPE stay in the text
  // as written, as the next check shows.
  EXPECT_EQ(attrString(doc.root(), "v"), "&");
  EXPECT_EQ(elementText(doc.root()), "&x;&file;");
}

TEST(XmlDocument, BytesInUtf8WithMarkOrUtf16AreReadAsUtf8) {
  const std::string utf8 = "\xEF\xBB\xBF<a k=\"\xE4\xB8\xAD\"/>";
  XmlDocument fromUtf8 = XmlDocument::parseBytes(
      std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(utf8.data()), utf8.size()));
  ASSERT_TRUE(fromUtf8.ok()) << fromUtf8.error();
  EXPECT_EQ(attrString(fromUtf8.root(), "k"), "\xE4\xB8\xAD");

  // FF FE marks little-endian UTF-16, so the loop adds the low byte of each unit first: '<'
  // becomes 3C 00 and U+4E2D becomes 2D 4E.
  std::vector<std::uint8_t> utf16 = {0xFF, 0xFE};
  for (char16_t c : std::u16string(u"<a k=\"\u4E2D\"/>")) {
    utf16.push_back(static_cast<std::uint8_t>(c & 0xFF));
    utf16.push_back(static_cast<std::uint8_t>(c >> 8));
  }
  XmlDocument fromUtf16 = XmlDocument::parseBytes(utf16);
  ASSERT_TRUE(fromUtf16.ok()) << fromUtf16.error();
  // U+4E2D comes out as E4 B8 AD, the same bytes as in the UTF-8 case, so callers see one encoding
  // whatever the input was.
  EXPECT_EQ(attrString(fromUtf16.root(), "k"), "\xE4\xB8\xAD");
}

TEST(XmlDocument, NodesStayValidWhenTheDocumentMoves) {
  XmlDocument first = XmlDocument::parse("<t><step>go</step><note><![CDATA[a<b]]></note></t>");
  // Taken before both moves and read after them, so it covers move construction as well as move
  // assignment.
  pugi::xml_node step = childElement(first.root(), "step");
  XmlDocument moved = std::move(first);
  XmlDocument target;
  target = std::move(moved);
  EXPECT_TRUE(target.ok());
  EXPECT_EQ(elementText(step), "go");
  // CDATA counts as element text, and its '<' is kept as a plain character.
  EXPECT_EQ(childText(target.root(), "note"), "a<b");
}

}  // namespace
}  // namespace engine
