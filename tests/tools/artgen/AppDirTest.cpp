/*
 * Inspects the application directory that the build has put together: fonts, client settings and
 * the art of the test scene. The fixture finds the directory and skips the tests when it has not
 * been built, so they need no setup of their own. The tests only read files.
 */
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "tests/tools/artgen/TempDir.h"

namespace artgen {
namespace {

namespace fs = std::filesystem;

// The application directory the build assembled (dorvane_appdir), as the client will read it.
class AssembledAppDir : public ::testing::Test {
protected:
    void SetUp() override {
        // ctest runs in the build folder, which holds app/ when DORVANE_APP_DIR is not passed.
        const char* env = std::getenv("DORVANE_APP_DIR");
        app = env != nullptr ? fs::path(env) : fs::current_path() / "app";
        // The settings file stands for the whole directory. Skipping in SetUp keeps the test body
        // from running at all.
        if (!fs::exists(app / "config/client.json")) {
            GTEST_SKIP() << "no assembled application directory at " << app
                         << " (build dorvane_appdir)";
        }
    }
    fs::path app;
};

TEST_F(AssembledAppDir, HoldsTheFontsAndTheClientSettings) {
    // The size bound catches an empty or stub font, and file_size throws when the file is missing,
    // which fails the test as well.
    for (const char* font : {"fonts/nameFont.ttc", "fonts/skillFont.ttc", "fonts/default.ttc"}) {
        EXPECT_GT(fs::file_size(app / font), 1000u) << font;
    }
    // With exceptions turned off, broken JSON gives a discarded value, which the is_object check
    // below then reports.
    const auto config =
        nlohmann::json::parse(test::TempDir::read(app / "config/client.json"), nullptr, false);
    ASSERT_TRUE(config.is_object()) << "config/client.json is not a JSON object";
    ASSERT_TRUE(config.contains("clientKey") && config["clientKey"].is_string());
    EXPECT_FALSE(config["clientKey"].get<std::string>().empty());
    ASSERT_TRUE(config.contains("versionUrl") && config["versionUrl"].is_string());
    EXPECT_EQ(config["versionUrl"].get<std::string>().rfind("http", 0), 0u);
}

TEST_F(AssembledAppDir, LeavesOutTheBuildInputs) {
    EXPECT_FALSE(fs::exists(app / "art.json"));
    EXPECT_FALSE(fs::exists(app / "config/client.json.in"));
}

TEST_F(AssembledAppDir, HoldsTheTestSceneArt) {
    pugi::xml_document scene;
    ASSERT_TRUE(scene.load_file((app / "res/ui/testscene.xml").string().c_str()));
    EXPECT_TRUE(fs::exists(app / "res/ui/testscene.png"));
    std::set<std::string> names;
    for (pugi::xml_node sub : scene.child("TextureAtlas").children("SubTexture")) {
        names.insert(sub.attribute("name").as_string());
    }
    // The sets must be equal, so an extra sprite fails the test just as a missing one does.
    EXPECT_EQ(names, (std::set<std::string>{"hero_card", "gold_icon", "btn_ok", "star", "panel_bg",
                                            "badge"}));

    pugi::xml_document clip;
    ASSERT_TRUE(clip.load_file((app / "res/ui/testclip.xml").string().c_str()));
    int frames = 0;
    for (pugi::xml_node sub : clip.child("TextureAtlas").children("SubTexture")) {
        EXPECT_EQ(sub.attribute("width").as_int(), 64);
        ++frames;
    }
    // The count also guards the loop above, which would pass without checking a single width if
    // the clip had no frames.
    EXPECT_EQ(frames, 8);
    EXPECT_TRUE(fs::exists(app / "res/bg/test_bg.png"));
}

}  // namespace
}  // namespace artgen
