// The owners of the settings menu rows, the help pages and the role-name library: the shipped
// tables as they read, what a table without rows leaves, the start-up's kept copies, the help
// text form and the random role name.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "application/controller/resources/TableKeeper.h"
#include "application/model/HelpProxy.h"
#include "application/model/RoleNameProxy.h"
#include "application/model/SettingProxy.h"
#include "engine/data/Json.h"
#include "engine/time/Random.h"
#include "tests/client/support/ClientTestSupport.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using namespace dorvane::testing;

// Takes broken or empty text too: the pointer is not null, and it is left to the owner of the
// table to find no rows in it.
std::shared_ptr<const engine::XmlDocument> doc(const std::string& text) {
  return std::make_shared<engine::XmlDocument>(engine::XmlDocument::parse(text));
}

// A file that fails to parse gives a null json instead of an error here; the test that needs real
// names then stops at its check that the surnames are not empty.
json shippedNames() {
  return engine::parseJson(readFile(builtAppDir() / "config" / "getNameLibJson.json")).value_or(json());
}

// The owners are singletons that outlive a test, so they are emptied on both sides of it. The
// TableKeeper has to be emptied as well: an owner without rows looks there, and a table left
// behind by another test would fill it.
class SettingsTables : public ::testing::Test {
 protected:
  void SetUp() override {
    TableKeeper::getInstance().clear();
    SettingProxy::getInstance().clear();
    HelpProxy::getInstance().clear();
    RoleNameProxy::getInstance().clear();
  }
  void TearDown() override { SetUp(); }
};

// Before a table is set the list has no value, which is different from an empty list. The sids are
// out of numeric order on purpose: a sort by sid would show up here at once.
TEST_F(SettingsTables, TheShippedMenuListsItsEightRowsInFileOrder) {
  auto& proxy = SettingProxy::getInstance();
  EXPECT_FALSE(proxy.getSettingList().has_value());
  proxy.setSettingList(shippedTable("setting"));
  const auto& list = proxy.getSettingList();
  ASSERT_TRUE(list.has_value());
  std::vector<int> sids;
  for (const auto& row : *list) sids.push_back(row->sid);
  EXPECT_EQ(sids, (std::vector<int>{1, 5, 6, 7, 2, 3, 4, 8}));
  const auto& first = *list->front();
  EXPECT_EQ(first.btn, "button1_btn");
  EXPECT_EQ(first.type, 1);
  EXPECT_EQ(first.name, "change_head_scenes_view");
  EXPECT_EQ(first.icon, "Imag1");
  // The name is compared letter for letter with the table, odd spelling included, because other
  // code finds the screen by this string.
  EXPECT_EQ((*list)[2]->name, "notuce_scenes_view");
  const auto& last = *list->back();
  EXPECT_EQ(last.btn, "button8_btn");
  EXPECT_EQ(last.type, 0);
  EXPECT_EQ(last.icon, "Imag8");
}

// Four kinds of rowless input: a bare root, a root holding just a version, text that is not XML,
// and nothing. The first pass shows that they leave an unset list unset; the second, after the
// shipped tables, that they do not wipe 8 rows and 5 pages. A null document is accepted in the
// same way.
TEST_F(SettingsTables, ATableWithoutRowsKeepsTheListsThereWere) {
  const char* rowless[] = {"<setting/>", "<helps><version>1</version></helps>", "not xml <", ""};
  auto& settings = SettingProxy::getInstance();
  auto& help = HelpProxy::getInstance();
  for (const char* text : rowless) {
    settings.setSettingList(doc(text));
    help.setHelpList(doc(text));
    EXPECT_FALSE(settings.getSettingList().has_value()) << text;
    EXPECT_FALSE(help.getHelpList().has_value()) << text;
  }
  settings.setSettingList(nullptr);
  help.setHelpList(nullptr);

  settings.setSettingList(shippedTable("setting"));
  help.setHelpList(shippedTable("helpxml"));
  for (const char* text : rowless) {
    settings.setSettingList(doc(text));
    help.setHelpList(doc(text));
  }
  EXPECT_EQ(settings.getSettingList()->size(), 8u);
  EXPECT_EQ(help.getHelpList()->size(), 5u);
}

// The panel name can't be worked out from the id: the pages skip helpList4_panel, so 1004 goes
// with helpList5_panel.
TEST_F(SettingsTables, TheShippedHelpPagesAreReadInFileOrder) {
  auto& proxy = HelpProxy::getInstance();
  proxy.setHelpList(shippedTable("helpxml"));
  std::vector<int> ids;
  std::vector<std::string> ui;
  for (const auto& page : *proxy.getHelpList()) {
    ids.push_back(page->id);
    ui.push_back(page->uiName);
    EXPECT_TRUE(page->helpName.empty());
    EXPECT_FALSE(page->sections().empty()) << page->id;
  }
  EXPECT_EQ(ids, (std::vector<int>{1001, 1002, 1003, 1004, 1005}));
  EXPECT_EQ(ui, (std::vector<std::string>{"helpList1_panel", "helpList2_panel", "helpList3_panel", "helpList5_panel",
                                          "helpList6_panel"}));
  // A second table replaces the pages rather than adding to them.
  proxy.setHelpList(doc(R"(<helps><help id="7" uiName="a" helpName="" context="t#,#p"/></helps>)"));
  ASSERT_EQ(proxy.getHelpList()->size(), 1u);
  EXPECT_EQ(proxy.getHelpList()->front()->id, 7);
}

// "#;#" parts the sections, "#,#" parts a title from its text and "$#$" parts the paragraphs. A
// title without "#,#" has no paragraphs, while one followed by "#,#" and nothing has a single
// empty one. Empty text gives no section.
TEST_F(SettingsTables, AHelpTextSplitsIntoTitlesAndParagraphs) {
  struct Case {
    std::string context;
    std::vector<std::string> titles;
    std::vector<std::vector<std::string>> paragraphs;
  };
  const Case cases[] = {
      {"阵营#,#正邪异#;#星级#,#一星$#$五星", {"阵营", "星级"}, {{"正邪异"}, {"一星", "五星"}}},
      {"只有标题", {"只有标题"}, {{}}},
      {"标题#,#", {"标题"}, {{""}}},
      {"", {}, {}},
  };
  for (const auto& c : cases) {
    HelpObject page(json{{"context", c.context}});
    std::vector<std::string> titles;
    std::vector<std::vector<std::string>> paragraphs;
    for (const auto& s : page.sections()) {
      titles.push_back(s.title);
      paragraphs.push_back(s.paragraphs);
    }
    EXPECT_EQ(titles, c.titles) << c.context;
    EXPECT_EQ(paragraphs, c.paragraphs) << c.context;
  }
}

// No setter is called: the getters fetch the kept table on first use. XML tables are kept in the
// first slot and the names, which are JSON, in the second. The keeper is empty afterwards because
// an owner takes its table out and does not copy it.
TEST_F(SettingsTables, TheOwnersTakeTheTablesTheStartUpKeptForThem) {
  TableKeeper::getInstance().keep("setting", {shippedTable("setting"), std::nullopt});
  TableKeeper::getInstance().keep("helpxml", {shippedTable("helpxml"), std::nullopt});
  TableKeeper::getInstance().keep("getNameLibJson", {nullptr, shippedNames()});
  EXPECT_EQ(SettingProxy::getInstance().getSettingList()->size(), 8u);
  EXPECT_EQ(HelpProxy::getInstance().getHelpList()->size(), 5u);
  EXPECT_FALSE(RoleNameProxy::getInstance().getMathName(0).empty());
  EXPECT_TRUE(TableKeeper::getInstance().names().empty());
}

// Gender 0 draws from the boys' list, and other values, 2 and -1 included, from the girls'.
TEST_F(SettingsTables, ARandomNameIsASurnameAndAGivenNameOfTheGendersList) {
  auto& names = RoleNameProxy::getInstance();
  names.setNameObj(shippedNames());
  ASSERT_FALSE(names.lastNames().empty());
  struct Case {
    int gender;
    const std::vector<std::string>* given;
  };
  const Case cases[] = {{0, &names.boyNames()}, {1, &names.girlNames()}, {2, &names.girlNames()},
                        {-1, &names.girlNames()}};
  // A fixed seed makes the draws the same on each run, so the count of different names further
  // down can't fail by chance.
  engine::Random::getInstance().seed(7);
  for (const auto& c : cases) {
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
      const std::string name = names.getMathName(c.gender);
      seen.insert(name);
      bool matched = false;
      for (const auto& last : names.lastNames()) {
        // One surname may be the beginning of another, so the search goes on through the whole
        // list instead of stopping at the first that fits.
        if (name.rfind(last, 0) != 0) continue;
        for (const auto& given : *c.given) matched = matched || name == last + given;
      }
      ASSERT_TRUE(matched) << "gender " << c.gender << ": " << name;
    }
    // Every call draws afresh.
    EXPECT_GT(seen.size(), 10u) << c.gender;
  }
}

// Starts with an owner that has no lists at all, then gives it one usable surname and one boy's
// name, so the draw has a single possible outcome.
TEST_F(SettingsTables, WithoutNameListsTheProposedNameIsEmpty) {
  auto& names = RoleNameProxy::getInstance();
  EXPECT_EQ(names.getMathName(0), "");
  // Entries that are not texts are skipped; a missing list is empty.
  names.setNameObj(json{{"lastName", {"王", 5, nullptr}}, {"firsBoytName", {"大锤"}}});
  EXPECT_EQ(names.getMathName(0), "王大锤");
  // With surnames but no girls' list the result is empty, not a surname alone.
  EXPECT_EQ(names.getMathName(1), "");
  // A value of the wrong shape drops the lists set before; the boy's name that worked above is
  // gone.
  names.setNameObj(json::array());
  EXPECT_EQ(names.getMathName(0), "");
}

}  // namespace
}  // namespace dorvane
