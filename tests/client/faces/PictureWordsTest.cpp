// The words a picture carries are those of what it shows, or none: a monster's big picture its
// monster's name, the one boss picture that every tower floor shows none (each floor has its own
// boss), an arena rival's fight picture that rival's name. Read from the shipped tables, the test
// server's fixtures (the fights a player meets) and the build's label list.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include <pugixml.hpp>

#include "engine/data/Json.h"
#include "tests/client/support/ArtLabelChecks.h"
#include "tools/testserver/ShippedTables.h"
#include "tools/testserver/TestGameServer.h"

namespace dorvane {
namespace {

using engine::json;

class PictureWords : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(labels.empty()) << "no label list beside the application directory (build dorvane_appdir)";
    tables.load(testing::builtAppDir());
    ASSERT_TRUE(images.load_file((testing::builtAppDir() / "config" / "imagexml.xml").c_str()));
  }
  // The picture name of an image id, "" when the image table has no row for it.
  std::string pictureOf(const std::string& imageId) const {
    return images.select_node(("//image[@imageId='" + imageId + "']").c_str()).node().attribute("imageName").value();
  }
  std::string wordsOf(const std::string& imageId) const { return labels.wordsOf(pictureOf(imageId)); }

  testing::ArtLabels labels;
  testserver::ShippedTables tables;
  pugi::xml_document images;
  testserver::TestGameServer server{testserver::TestGameServer::sourceDataDir()};
};

TEST_F(PictureWords, AMonstersBigPictureCarriesItsNameOrNoWords) {
  pugi::xml_document monsters;
  ASSERT_TRUE(monsters.load_file((testing::builtAppDir() / "config" / "monsterxml.xml").c_str()));
  int checked = 0;
  for (const auto& row : monsters.select_nodes("//monster")) {
    const pugi::xml_node m = row.node();
    const std::string id = m.attribute("monsterIconidB").value(), name = m.attribute("monsterName").value();
    ASSERT_FALSE(pictureOf(id).empty()) << name << ": no image row for " << id;
    const std::string words = wordsOf(id);
    EXPECT_TRUE(words.empty() || words == name) << name << " shows a picture that reads " << words;
    ++checked;
  }
  EXPECT_GT(checked, 0);
}

TEST_F(PictureWords, ThePictureEveryTowerFloorShowsForItsBossNamesNoneOfThem) {
  // Each floor's boss: the first member of the monster group the server fights the floor with.
  const json levels = server.fixture("fight-tower").value("levels", json::object());
  std::map<std::string, std::set<std::string>> bossesOf;  // picture id -> boss names
  for (int floor = 1; pugi::xml_node row = tables.towerLevel(floor); ++floor) {
    const json setup = levels.value(std::to_string(floor), levels.value("default", json::object()));
    const std::string group = std::to_string(engine::readInt(setup, "monsterGroup"));
    std::string members = tables.monsterGroup(group).attribute("monsterGroupMember").value();
    const std::string first = members.substr(0, members.find(','));
    bossesOf[row.attribute("tollgateImg").value()].insert(tables.monster(first).attribute("monsterName").value());
  }
  ASSERT_FALSE(bossesOf.empty());
  for (const auto& [picture, bosses] : bossesOf) {
    const std::string words = wordsOf(picture);
    if (bosses.size() > 1) {
      EXPECT_EQ(words, "") << picture << " stands for " << bosses.size() << " bosses";
    } else {
      EXPECT_TRUE(words.empty() || words == *bosses.begin()) << picture << " reads " << words;
    }
  }
}

TEST_F(PictureWords, EachArenaRivalFightsInAPictureOfItsOwnThatCarriesItsName) {
  const json arena = server.fixture("arena");
  const json& layouts = arena.at("layouts");
  std::set<std::string> seen;
  for (const json& rival : arena.at("rivals")) {
    const std::string uId = std::to_string(rival.value("uId", 0)), name = rival.value("uName", "");
    const json layout = layouts.value(uId, json::object());
    ASSERT_TRUE(layout.contains("image")) << name << " has no picture of its own";
    const std::string image = std::to_string(layout.value("image", 0));
    EXPECT_TRUE(seen.insert(image).second) << name << " shares picture " << image;
    EXPECT_NE(image, "15052005") << name << " wears the demonstration's rival";
    EXPECT_EQ(wordsOf(image), name) << name << "'s picture " << image;
  }
  EXPECT_EQ(seen.size(), 3u);
}

}  // namespace
}  // namespace dorvane
