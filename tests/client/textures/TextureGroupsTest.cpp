// Screen texture groups and texture generations: a screen's atlases are made when it registers
// them and released when it closes, except those the next screen registered; on-demand images
// live in a generation freed at the scene change; the start-up lists hand out their textures.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "application/model/BgTextureProxy.h"
#include "application/model/MCTextureProxy.h"
#include "application/model/OtherTextureProxy.h"
#include "application/model/ParticleTextureProxy.h"
#include "application/utils/asset/AssetTextureManager.h"
#include "engine/display/Image.h"
#include "engine/display/TextureData.h"
#include "engine/testing/TestDriver.h"
#include "tests/client/tcontrol/KitFixture.h"

namespace dorvane {
namespace {

using testing::addAtlas;
using List = GameAssetManager::TextureList;

// Lists are shared objects because their identity matters: the store keeps the registered list
// itself, and releasing a list empties it for each holder.
std::shared_ptr<List> listOf(std::initializer_list<std::string> names) { return std::make_shared<List>(names); }

// The statistics are shared by the whole process, so a count means something only as a difference
// from one taken earlier.
std::size_t gpuCopies() { return engine::TextureStats::getInstance().gpuResident.size(); }

// A screen showing one region of each of its atlases.
engine::SpritePtr screenOf(BasisAssetsManager& store, const std::vector<std::string>& atlases) {
  // Each named atlas must have a region called r, as the fixture's atlases do.
  auto screen = engine::Sprite::create();
  for (const auto& atlas : atlases) screen->addChild(engine::Image::create(store.getxTexture("r", atlas)));
  return screen;
}

class TextureGroups : public ::testing::Test {
 protected:
  TextureGroups() {
    // Three atlases with one 16 x 16 region each, so every atlas a screen uses adds one to the
    // texture counts.
    for (const char* name : {"a", "b", "c"}) addAtlas(store, name, {{"r", 16, 16}});
  }
  engine::TestDriver driver;
  BasisAssetsManager store;
};

TEST_F(TextureGroups, ClosingAScreenReleasesOnlyWhatTheNextScreenDoesNotUse) {
  driver.runFrames(1);
  // The baselines are taken after a frame has run, so that whatever the first frame creates is not
  // counted as the screen's.
  const std::size_t gpuBefore = gpuCopies();
  const long liveBefore = driver.stats().liveTextures;

  auto listA = listOf({"a", "b"});
  store.registerUiTexture(listA);
  auto screenA = screenOf(store, {"a", "b"});
  driver.stage()->addChild(screenA);
  driver.runFrames(1);
  EXPECT_EQ(gpuCopies(), gpuBefore + 2);
  EXPECT_EQ(driver.stats().liveTextures, liveBefore + 2);

  auto listB = listOf({"b", "c"});
  // The next screen registers while the old one is still up. That order matters, since a release
  // compares the old list with the current one; b already exists, so only c adds a copy and the
  // count reaches three.
  store.registerUiTexture(listB);
  EXPECT_EQ(store.textureArr(), listB) << "the very list object";
  auto screenB = screenOf(store, {"b", "c"});
  driver.stage()->addChild(screenB);
  screenA->removeFromParent(true);
  screenA.reset();
  driver.runFrames(1);
  EXPECT_EQ(gpuCopies(), gpuBefore + 3);

  // The names a and b are checked against the current list of b and c: b is found and stays, a is
  // not and goes. The count falls from three to two, and listA is cleared while listB keeps both
  // names.
  store.removeUiTexture(listA);
  EXPECT_FALSE(store.isTextures("a"));
  EXPECT_TRUE(store.isTextures("b")) << "the next screen uses it";
  EXPECT_TRUE(store.isTextures("c"));
  EXPECT_TRUE(listA->empty()) << "emptied in place";
  EXPECT_EQ(listB->size(), 2u);
  driver.runFrames(1);
  EXPECT_EQ(gpuCopies(), gpuBefore + 2) << "only a was disposed";
  EXPECT_EQ(driver.stats().liveTextures, liveBefore + 2);
  EXPECT_TRUE(store.isTexture("a")) << "its bytes stay, so it can be made again";
}

TEST_F(TextureGroups, AScreenReleasingItsOwnCurrentListDisposesNothing) {
  auto list = listOf({"a", "b"});
  store.registerUiTexture(list);
  // Both names are found in the current list, since it is the very list being released, so neither
  // texture goes. The list is still emptied, and from here on the store's current list protects no
  // name.
  store.removeUiTexture(list);
  EXPECT_TRUE(store.isTextures("a"));
  EXPECT_TRUE(store.isTextures("b"));
  EXPECT_TRUE(store.textureArr()->empty()) << "the current list is that list, now empty";

  store.removeOneUiTexture("a");
  EXPECT_FALSE(store.isTextures("a"));
  // The list passed here is a new object. The current one is empty, so b has nothing to keep it,
  // and the name without a texture does no harm.
  store.removeUiTexture(listOf({"b", "nothing"}));
  EXPECT_FALSE(store.isTextures("b")) << "a name the current list lacks goes";
}

TEST_F(TextureGroups, RegisteringCompletesOnceTheLastNameIsReadyEvenWhenItNeverLoaded) {
  int completions = 0;
  // Two names give one completion, so the callback belongs to the list and not to each name. It
  // has already run when the call returns, so whatever it uses must be ready beforehand.
  store.registerUiTexture(listOf({"a", "b"}), [&] { ++completions; });
  EXPECT_EQ(completions, 1) << "pictures are made within the call";
  store.registerUiTexture(listOf({"b"}), [&] { ++completions; });
  EXPECT_EQ(completions, 2) << "a texture that already exists completes at once";
  // A name that cannot be made counts as finished. Completion therefore does not promise that
  // every texture exists, and a caller has to check for the ones it needs.
  store.registerUiTexture(listOf({"a", "neverLoaded"}), [&] { ++completions; });
  EXPECT_EQ(completions, 3) << "a group the start-up never loaded still completes";
  EXPECT_TRUE(store.isTextures("a"));
  auto empty = listOf({});
  // The empty list becomes the current one although its callback never runs, so no caller may wait
  // for completion without knowing that its list has names.
  store.registerUiTexture(empty, [&] { ++completions; });
  EXPECT_EQ(completions, 3) << "an empty list completes nothing";
  EXPECT_EQ(store.textureArr(), empty);
}

TEST_F(TextureGroups, AGenerationChangeFreesTheOldTexturesOnceTheNewSceneIsReady) {
  auto first = store.getTexture("a");
  // Asking for an atlas stores two things, the atlas and the texture under it. With the single
  // texture of a, the generation holds 1 + 2 = 3 entries.
  store.getTextureAtlas("b");
  // The current generation becomes the previous one and a new, empty one takes its place. Lookups
  // see only the current one, so a counts as absent although its old texture is not yet freed.
  store.changeTexture();
  EXPECT_FALSE(store.isTextures("a"));
  EXPECT_EQ(store.previousGeneration(), 3u) << "a, and b's atlas and texture";
  auto again = store.getTexture("a");
  EXPECT_NE(again, first) << "the new scene makes its own copy";
  // Only the previous generation is freed, so this may run after the new scene has made its
  // textures, as the unchanged again shows.
  store.removeAllTexture();
  EXPECT_EQ(store.previousGeneration(), 0u);
  EXPECT_EQ(store.getTexture("a"), again) << "the current generation stays";

  store.changeTexture();
  // The first change moves the one texture of a into the previous generation. The second replaces
  // that with the current generation, which is empty, so the count is 0 and not 1.
  store.changeTexture();
  EXPECT_EQ(store.previousGeneration(), 0u) << "a second change replaces the previous generation";
}

// On-demand images come from the package through the private store.
class OnDemandImages : public ::testing::Test {
 protected:
  // The two pictures differ in width, 20 and 30, so an answer can be recognised by the size of its
  // texture.
  OnDemandImages() {
    roots.app.write("res/texture/headImg/card_a.png", testing::pngBytes(20, 20));
    roots.app.write("res/texture/headImg/card_b.png", testing::pngBytes(30, 30));
  }
  // The address is built from the name, so a name without a written file, such as card_missing,
  // gives a well-formed row that leads nowhere.
  static nlohmann::json row(long long id, const std::string& name) {
    return {{"id", id}, {"name", name}, {"url", "res/texture/headImg/" + name + ".png"}};
  }
  engine::TestDriver driver;
  testing::FileRoots roots;
  AssetTextureManager& images = AssetTextureManager::getInstance();
};

TEST_F(OnDemandImages, RequestsBeforeTheFileIsLoadedAreAnsweredInOrderAtTheEndOfTheRun) {
  std::vector<std::string> answers;
  images.loadTexture(row(20000001, "card_a"), [&](const AssetTextureManager::LoadedAsset& a) {
    answers.push_back("first:" + std::to_string(a.texture ? static_cast<int>(a.texture->width()) : 0));
  });
  // The same row again adds a second waiting callback but no second file to load: two are pending,
  // yet the address is queued once.
  images.loadTexture(row(20000001, "card_a"), [&](const AssetTextureManager::LoadedAsset& a) {
    answers.push_back("second:" + std::to_string(a.texture ? static_cast<int>(a.texture->width()) : 0));
  });
  const auto& urls = images.asset().uniqueUrls();
  EXPECT_EQ(std::count(urls.begin(), urls.end(), "res/texture/headImg/card_a.png"), 1) << "queued once";
  EXPECT_TRUE(answers.empty()) << "pictures arrive on a later frame";
  EXPECT_EQ(images.pending(), 2u);
  // Both callbacks are answered from the one loaded file, in the order asked. A missing texture
  // would show up as a width of 0 in the strings.
  ASSERT_TRUE(driver.runUntil([&] { return answers.size() == 2; }, 10));
  EXPECT_EQ(answers, (std::vector<std::string>{"first:20", "second:20"}));
  EXPECT_EQ(images.pending(), 0u);
  EXPECT_FALSE(images.isRun());

  // Held now, without a GPU texture after a generation change: a png answers within the call.
  images.changeAssect();
  images.removeAllAsset();
  bool answered = false;
  // No frame runs between the request and the check, so the answer must come within the call;
  // callers have to be ready for an immediate callback as well as a later one.
  images.loadTexture(row(20000001, "card_a"), [&](const AssetTextureManager::LoadedAsset& a) { answered = a.texture != nullptr; });
  EXPECT_TRUE(answered);
}

TEST_F(OnDemandImages, AnAnswerCanAskForMoreAndAMissingFileIsDropped) {
  std::vector<std::string> answers;
  images.loadTexture(row(20000002, "card_b"), [&](const AssetTextureManager::LoadedAsset&) {
    answers.push_back("b");
    // This request is made from inside an answer, while the manager is still working through its
    // run. It must neither disturb that run nor keep it open: pending returns to 0 and the run
    // ends, although this callback never comes.
    images.loadTexture(row(20000003, "card_missing"), [&](const AssetTextureManager::LoadedAsset&) {
      answers.push_back("missing");
    });
  });
  driver.runFrames(10);
  EXPECT_EQ(answers, (std::vector<std::string>{"b"})) << "a file found nowhere is never answered";
  EXPECT_EQ(images.pending(), 0u);
  EXPECT_FALSE(images.isRun());
}

TEST_F(OnDemandImages, IconIdsAreAnsweredFromTheIconAtlasesAtOnce) {
  BasisAssetsManager shared;
  addAtlas(shared, "equipIcon", {{"sword.png", 40, 40}});
  addAtlas(shared, "biaoshiIcon", {{"flag.png", 40, 40}});
  testing::KitScope kit(shared);
  auto group = listOf({"equipUi"});
  // The manager appends to this list the icon atlases that a request makes use of, so that
  // releasing the screen's list releases them too.
  images.textureArr = group;

  AssetTextureManager::TexturePtr got;
  images.loadTexture(row(10500001, "sword"), [&](const AssetTextureManager::LoadedAsset& a) { got = a.texture; });
  // Comparing pointers shows that the answer is the store's own region and not a copy; the call
  // has already returned with it, no frame having run.
  EXPECT_EQ(got, shared.getxTexture("sword.png", "equipIcon"));
  EXPECT_EQ(images.textureName, "equipIcon");
  images.loadTexture(row(10500001, "sword"), [](const AssetTextureManager::LoadedAsset&) {});
  EXPECT_EQ(*group, (List{"equipUi", "equipIcon"})) << "appended once, to go with the screen";

  got = nullptr;
  images.loadTexture(row(10000001, "flag"), [&](const AssetTextureManager::LoadedAsset& a) { got = a.texture; });
  EXPECT_EQ(got, shared.getxTexture("flag.png", "biaoshiIcon"));
  EXPECT_EQ(group->size(), 2u) << "escort icons stay for good";
  // The manager outlives this case, so the list is taken away again; otherwise later icon requests
  // would go on adding names to it.
  images.textureArr = nullptr;
}

TEST(TextureLists, HoldersMakeTheTexturesTheirRowsAskForAndAnswerNullBeforeAStore) {
  // These holders are shared by the whole process, so the store is cleared first to make the
  // answers before any store independent of earlier cases.
  BgTextureProxy::getInstance().setBgTextureList(nullptr);
  EXPECT_FALSE(BgTextureProxy::getInstance().getBgTexture("gameBg"));
  MCTextureProxy& clips = MCTextureProxy::getInstance();
  OtherTextureProxy& other = OtherTextureProxy::getInstance();
  ParticleTextureProxy& particles = ParticleTextureProxy::getInstance();
  clips.setTextureList(nullptr);
  EXPECT_TRUE(clips.getTexture("run", "runClip").empty());
  EXPECT_FALSE(particles.getTextureObj("spark"));

  engine::TestDriver driver;
  BasisAssetsManager store;
  addAtlas(store, "runClip", {{"run0000", 8, 8}, {"run0001", 8, 8}, {"walk0000", 8, 8}});
  addAtlas(store, "lazyClip", {{"x", 8, 8}});
  addAtlas(store, "icons", {{"gem", 8, 8}});
  addAtlas(store, "spark", {{"dot", 8, 8}});
  // The rows have to be in place before a store is set, because setting it makes the marked
  // textures at once. A local of 1 asks for that, written as text here and as a number in the next
  // list; 0 waits for the first request.
  clips.setMcObjectList({{"runClip", {{"name", "runClip"}, {"local", "1"}}}, {"lazyClip", {{"name", "lazyClip"}, {"local", "0"}}}});
  other.setOtherObjectList({{"icons", {{"name", "icons"}, {"local", 1}}}});
  particles.setParticleObjectList({{"spark", {{"name", "spark"}}}});
  clips.setTextureList(&store);
  other.setTextureList(&store);
  particles.setTextureList(&store);
  EXPECT_TRUE(store.isTextures("runClip"));
  EXPECT_FALSE(store.isTextures("lazyClip")) << "made when first asked for";
  EXPECT_TRUE(store.isTextures("icons"));
  EXPECT_TRUE(store.isTextures("spark")) << "every particle row";

  // The name is matched as a prefix: run finds run0000 and run0001 but not walk0000.
  EXPECT_EQ(clips.getTexture("run", "runClip").size(), 2u);
  EXPECT_TRUE(clips.getTextureOnce("walk0000", "runClip"));
  EXPECT_TRUE(other.getTexture("gem", "icons"));
  EXPECT_TRUE(other.getTextureOne("icons"));
  auto spark = particles.getTextureObj("spark");
  ASSERT_TRUE(spark);
  EXPECT_TRUE(spark->texture);
  EXPECT_FALSE(particles.getTextureObj("")) << "no name, nothing";
  // The holders were given the address of a local store, so they must let go of it before it is
  // destroyed at the end of the case.
  clips.setTextureList(nullptr);
  other.setTextureList(nullptr);
  particles.setTextureList(nullptr);
}

}  // namespace
}  // namespace dorvane
