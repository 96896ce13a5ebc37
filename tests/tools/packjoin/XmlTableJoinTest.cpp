/*
 * Checks how XML fragments are joined into one table or layout. Each test writes fragments to a
 * scratch folder, joins them in the given order, and parses the result again, so most checks look
 * at the document's structure and not at its exact text. The rules covered are one root, one head
 * element of each kind, rows in fragment order, and an error that names the file when a fragment
 * does not belong with the first.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "tests/tools/artgen/TempDir.h"
#include "tools/packjoin/XmlTableJoin.h"

namespace packjoin {
namespace {

namespace fs = std::filesystem;
using artgen::test::TempDir;

// Collects one attribute from the direct children named row, in document order. Nested elements
// are not visited, and a row without the attribute gives an empty string, so it still shows up in
// the comparison.
std::vector<std::string> rowIds(const pugi::xml_node root, const char* row, const char* key) {
    std::vector<std::string> ids;
    for (pugi::xml_node n : root.children(row)) ids.emplace_back(n.attribute(key).value());
    return ids;
}

TEST(XmlTableJoin, TwoPointTableFragmentsJoinIntoOneTableWithTheRowsOfBoth) {
    TempDir dir;
    const fs::path base = dir.write("pointxml/000-base.xml", R"(<?xml version="1.0" encoding="UTF-8"?>
<points>
  <version>1.0.0</version>
  <point pointId="101" pointName="镖局门口"/>
  <point pointId="102" pointName="山道"/>
</points>
)");
    const fs::path story = dir.write("pointxml/story-map.xml", R"(<?xml version="1.0" encoding="UTF-8"?>
<points>
  <version>1.0.0</version>
  <!-- the second map -->
  <point pointId="201" pointName="渡口"/>
</points>
)");
    std::string out, error;
    // Asserted, because the checks after it would only repeat the failure on an empty document.
    ASSERT_TRUE(XmlTableJoin::join({base, story}, out, error)) << error;

    pugi::xml_document doc;
    // pugixml drops the XML declaration by default, so the extra flag keeps it in the tree. That
    // is also why the root is fetched with document_element, which skips past it.
    ASSERT_TRUE(doc.load_string(out.c_str(), pugi::parse_default | pugi::parse_declaration)) << out;
    const pugi::xml_node root = doc.document_element();
    EXPECT_STREQ(root.name(), "points");
    // Pasting the files together would leave two <points> roots; exactly one may remain.
    EXPECT_EQ(std::distance(doc.children("points").begin(), doc.children("points").end()), 1);
    // Both fragments carry the same version, and it must appear once.
    EXPECT_EQ(std::distance(root.children("version").begin(), root.children("version").end()), 1);
    EXPECT_STREQ(root.child_value("version"), "1.0.0");
    EXPECT_STREQ(root.first_child().name(), "version") << "the version stays the table's first child";
    // The ids follow the order of the fragments, and inside each fragment the order of its rows:
    // 101 and 102 from the first, then 201 from the second.
    EXPECT_EQ(rowIds(root, "point", "pointId"), (std::vector<std::string>{"101", "102", "201"}));
    EXPECT_STREQ(root.child("point").attribute("pointName").value(), "镖局门口") << "text stays UTF-8";
    // Looks in the text itself, so that the declaration must be written out with its encoding.
    EXPECT_NE(out.find("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"), std::string::npos);
}

TEST(XmlTableJoin, LayoutFragmentsKeepOneRootOneSchemeAndEveryPanelInNameOrder) {
    TempDir dir;
    const fs::path base = dir.write("000-base.xml", R"(<ui version="1.0" name="ui_panel">
  <scheme name="iphone4" is_retina="0" screen_width="320" screen_height="480"/>
  <control type="panel" name="login_panel"><control type="button" name="ok_btn"/></control>
</ui>)");
    // A feature fragment may repeat the root and scheme, or leave the scheme out.
    const fs::path lineUp = dir.write("line-up.xml", R"(<ui version="1.0" name="ui_panel">
  <scheme name="iphone4" is_retina="0" screen_width="320" screen_height="480"/>
  <control type="panel" name="team_panel"/>
</ui>)");
    // This root has no attributes at all. Leaving them out is accepted, while one that the first
    // root lacks is refused in the test for bad fragments.
    const fs::path shop = dir.write("shop.xml", R"(<ui><control type="panel" name="shop_panel"/></ui>)");
    std::string out, error;
    ASSERT_TRUE(XmlTableJoin::join({base, lineUp, shop}, out, error)) << error;

    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(out.c_str()));
    const pugi::xml_node root = doc.child("ui");
    EXPECT_STREQ(root.attribute("version").value(), "1.0");
    EXPECT_STREQ(root.attribute("name").value(), "ui_panel");
    EXPECT_EQ(std::distance(root.children("scheme").begin(), root.children("scheme").end()), 1);
    // Only the panels are listed: "ok_btn" is also a control, but it sits one level deeper.
    EXPECT_EQ(rowIds(root, "control", "name"),
              (std::vector<std::string>{"login_panel", "team_panel", "shop_panel"}));
    EXPECT_STREQ(root.child("control").child("control").attribute("name").value(), "ok_btn")
        << "a panel's children come along";
}

TEST(XmlTableJoin, AVersionMissingFromTheFirstFragmentComesFromTheFirstThatHasOne) {
    TempDir dir;
    const fs::path a = dir.write("a.xml", "<cards><card cardId=\"1\"/></cards>");
    const fs::path b = dir.write("b.xml", "<cards><version>1.0.0</version><card cardId=\"2\"/></cards>");
    std::string out, error;
    ASSERT_TRUE(XmlTableJoin::join({a, b}, out, error)) << error;
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(out.c_str()));
    // The version comes from the second file, yet it must stand ahead of the first file's card and
    // not where its own fragment would be appended.
    EXPECT_STREQ(doc.child("cards").first_child().name(), "version");
    EXPECT_EQ(rowIds(doc.child("cards"), "card", "cardId"), (std::vector<std::string>{"1", "2"}));
}

TEST(XmlTableJoin, ABadFragmentIsAnErrorNamingItsFile) {
    struct Case {
        const char* what;
        // The good first fragment sets the root name, root attributes and version that the second
        // is measured against.
        const char* second;  // joined after a good first fragment; nullptr: the file is missing
        const char* message;
    };
    const Case cases[] = {
        {"garbled", "<cards>\n  <version>1.0.0</version>\n  <card cardId=\"2\">\n</cards>", "line 4"},
        {"empty", "", "not well-formed"},
        {"no root", "<?xml version=\"1.0\"?><!-- nothing -->", "No document element"},
        {"another root", "<equips><equip equipId=\"1\"/></equips>", "root <equips> is not the <cards>"},
        {"another version", "<cards><version>1.0.1</version></cards>", "<version>"},
        {"another root attribute", "<cards kind=\"x\"/>", "root attribute kind=\"x\""},
        {"stray text", "<cards>row 2</cards>", "text or markup"},
        {"missing", nullptr, "no such fragment file"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const fs::path first = dir.write("000-base.xml", "<cards><version>1.0.0</version><card cardId=\"1\"/></cards>");
        // For the missing case the path is formed but nothing is written there.
        const fs::path second = c.second ? dir.write("shop.xml", c.second) : dir.path() / "shop.xml";
        std::string out, error;
        EXPECT_FALSE(XmlTableJoin::join({first, second}, out, error)) << c.what;
        // The error has to name the second file, though the first was read before it.
        EXPECT_NE(error.find(second.string()), std::string::npos) << c.what << ": " << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    }
    std::string out, error;
    // With no fragments there is no root to build on, so the join must fail. There is no file to
    // name either, hence no check of the message.
    EXPECT_FALSE(XmlTableJoin::join({}, out, error));
}

}  // namespace
}  // namespace packjoin
