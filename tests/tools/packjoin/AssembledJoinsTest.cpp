/*
 * Compares the application directory made by the build with the fragments in the source tree. The
 * XML tables are checked row by row and in order, the art list only by the number of its entries.
 * The expected values are worked out here from the fragments, without calling the join code, so a
 * fault in that code cannot hide itself. Both directories come from environment variables, and
 * without an assembled directory the tests are skipped.
 */
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "tests/tools/artgen/TempDir.h"

namespace packjoin {
namespace {

namespace fs = std::filesystem;
using artgen::test::TempDir;

// Lists the matching files of one folder, without its subfolders or names that start with a dot.
// Names compare by byte value, so "000-base.xml" comes before "shop.xml".
std::vector<fs::path> sortedFiles(const fs::path& dir, const char* ext) {
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.is_regular_file() && e.path().extension() == ext && e.path().filename().string()[0] != '.')
            files.push_back(e.path());
    // A directory iterator yields entries in no set order, so the sort is what makes the expected
    // row order definite.
    std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
        return a.filename().string() < b.filename().string();
    });
    return files;
}

// Every element under the root but the head (version, scheme), printed whole.
std::vector<std::string> rows(const fs::path& file) {
    pugi::xml_document doc;
    // A file that fails to parse is recorded as a failure, and the function goes on with whatever
    // rows it can find.
    EXPECT_TRUE(doc.load_file(file.string().c_str())) << file;
    std::vector<std::string> out;
    for (pugi::xml_node n : doc.document_element().children()) {
        // Comments and loose text are left out as well, so a comment in a fragment does not count
        // as a difference.
        if (n.type() != pugi::node_element || !std::strcmp(n.name(), "version") || !std::strcmp(n.name(), "scheme"))
            continue;
        std::ostringstream s;
        // Raw output adds no indentation or line breaks, so two rows compare equal even if their
        // files are laid out differently.
        n.print(s, "", pugi::format_raw);
        out.push_back(s.str());
    }
    return out;
}

// The application directory the build assembled, against the fragments it was assembled from.
class AssembledJoins : public ::testing::Test {
protected:
    void SetUp() override {
        const char* appEnv = std::getenv("DORVANE_APP_DIR");
        const char* srcEnv = std::getenv("DORVANE_SOURCE_DIR");
        if (!appEnv || !srcEnv || !fs::exists(fs::path(appEnv) / "config/config.html"))
            GTEST_SKIP() << "no assembled application directory (build dorvane_appdir)";
        app = appEnv;
        package = fs::path(srcEnv) / "package";
    }
    fs::path app, package;
};

TEST_F(AssembledJoins, EachJoinedFileHoldsTheRowsOfItsFragmentsInNameOrder) {
    int groups = 0;
    for (const char* top : {"xml", "config"}) {
        for (const auto& folder : fs::directory_iterator(package / top)) {
            if (!folder.is_directory()) continue;
            // A folder becomes one file beside its siblings: fragments in package/xml/points would
            // be expected in xml/points.xml of the application directory.
            const fs::path joined = app / top / (folder.path().filename().string() + ".xml");
            SCOPED_TRACE(joined.string());
            ASSERT_TRUE(fs::exists(joined));
            std::vector<std::string> expected;
            for (const fs::path& fragment : sortedFiles(folder.path(), ".xml")) {
                const auto part = rows(fragment);
                expected.insert(expected.end(), part.begin(), part.end());
            }
            // Without this, a folder with no rows would match an equally empty join and pass.
            EXPECT_FALSE(expected.empty());
            // The vectors compare element by element, so a lost, doubled, changed or misplaced row
            // fails.
            EXPECT_EQ(rows(joined), expected);
            EXPECT_FALSE(fs::exists(app / top / folder.path().filename())) << "fragments are not shipped";
            ++groups;
        }
    }
    // Guards against a pass in which the loops found few or no folders to compare.
    EXPECT_GE(groups, 7) << "the layout and the six shipped tables with fragment folders";
}

TEST_F(AssembledJoins, TheArtListTheGeneratorReadsHoldsEveryFragmentsEntries) {
    const fs::path joined = app.parent_path() / "appdir/art.json";
    // Parsing a missing file would throw, because TempDir::read returns an empty string for it.
    ASSERT_TRUE(fs::exists(joined));
    const auto all = nlohmann::json::parse(TempDir::read(joined));
    std::size_t atlases = 0, clips = 0, pictures = 0;
    for (const fs::path& fragment : sortedFiles(package / "art", ".json")) {
        const auto part = nlohmann::json::parse(TempDir::read(fragment));
        // A fragment may leave out any of the three lists; it then counts as zero. The joined file
        // is read with at() below, so there all three must be present.
        atlases += part.value("atlases", nlohmann::json::array()).size();
        clips += part.value("clips", nlohmann::json::array()).size();
        pictures += part.value("pictures", nlohmann::json::array()).size();
    }
    EXPECT_EQ(all.at("atlases").size(), atlases);
    EXPECT_EQ(all.at("clips").size(), clips);
    EXPECT_EQ(all.at("pictures").size(), pictures);
    EXPECT_FALSE(fs::exists(app / "art")) << "the art list is a build input only";
}

}  // namespace
}  // namespace packjoin
