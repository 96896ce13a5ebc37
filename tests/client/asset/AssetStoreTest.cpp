// The asset store: names, the last-in-first-out queue and its progress, storage before package,
// textures and atlases made on first request, and the download of newer files.

#include <gtest/gtest.h>

#include <unistd.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <deque>
#include <map>

#include "application/utils/asset/BasisAssetsManager.h"
#include "engine/display/Image.h"
#include "engine/display/TextureData.h"
#include "engine/testing/TestDriver.h"
#include "tests/client/support/ClientTestSupport.h"
#include "tests/client/support/ScreenshotSupport.h"

namespace dorvane {
namespace {

using testing::FileRoots;

// A png of the given size, as the packaged pictures are.
std::string pngBytes(int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  // Later checks rely on this colour: 200, 40, 40 with full alpha reads as 0xC82828FF.
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 40, 40, 255));
  // The size is part of the scratch name, so pictures of different sizes do not share a file.
  const std::string tmp = dorvane::testing::tempShot("dorvane-asset-" + std::to_string(w) + "x" + std::to_string(h) + ".png").string();
  IMG_SavePNG(s, tmp.c_str());
  SDL_FreeSurface(s);
  std::string out = testing::readFile(tmp);
  std::filesystem::remove(tmp);
  return out;
}

// The store is declared last and is therefore destroyed first, while the driver and the file roots
// still exist. AssetDownload builds on the same three members.
class AssetStore : public ::testing::Test {
 protected:
  engine::TestDriver driver;
  FileRoots roots;
  BasisAssetsManager store;
};

TEST(AssetNames, FromThePathsFilePart) {
  struct Case {
    const char* path;
    const char* name;
  };
  // The name runs from the last slash or backslash to the first dot, so "a.b.png" gives "a". A
  // leading dot is skipped, %20 becomes a space, and a path that ends in a slash has an empty
  // name.
  const Case cases[] = {
      {"config/bsxml.xml", "bsxml"},
      {"res/ui/LoginUi.atf", "LoginUi"},
      {"res/a.b.png", "a"},
      {"res\\ui\\win.png", "win"},
      {"res/my%20file.png", "my file"},
      {"res/card-01_b.png", "card-01_b"},
      {"res/.hidden.xml", "hidden"},
      {"res/", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(GameAssetManager::assetName(c.path), c.name) << c.path;
  // The extension is lowercased, so B.PNG and b.png are treated alike; without a dot it is empty.
  EXPECT_EQ(GameAssetManager::extensionOf("a/B.PNG"), "png");
  EXPECT_EQ(GameAssetManager::extensionOf("a/b"), "");
}

TEST_F(AssetStore, ThreeFilesLoadLastFirstWithProgressBeforeEachAndAtTheEnd) {
  roots.app.write("config/a.xml", "<a/>");
  roots.app.write("config/b.json", R"({"b":1})");
  roots.app.write("config/c.txt", R"({"c":2})");
  store.enqueue(std::string_view("config/a.xml"));
  store.enqueue(std::string_view("config/b.json"));
  store.enqueue(std::string_view("config/c.txt"));
  EXPECT_EQ(store.numElements(), 3u);

  std::vector<double> progress;
  std::vector<std::string> loadedAt;  // what the store held when each progress came
  // With isFile left as it is, tables are read inside this call. All the reports have therefore
  // arrived when it returns and no frame is run.
  ASSERT_TRUE(store.loadQueue([&](double p) {
    progress.push_back(p);
    std::string held;
    // Names are tested in a fixed order, so "bc" says what is held and not which came first; the
    // order shows in how the strings grow.
    for (const char* n : {"a", "b", "c"})
      if (store.hasXml(n) || store.hasJson(n)) held += n;
    loadedAt.push_back(held);
  }));
  // One report before each of the three entries and a final one.
  ASSERT_EQ(progress.size(), 4u);
  EXPECT_DOUBLE_EQ(progress[0], 0.0);
  EXPECT_DOUBLE_EQ(progress[1], 1.0 / 3);
  EXPECT_DOUBLE_EQ(progress[2], 2.0 / 3);
  EXPECT_DOUBLE_EQ(progress[3], 1.0);
  EXPECT_EQ(loadedAt, (std::vector<std::string>{"", "c", "bc", "abc"}));
  EXPECT_FALSE(store.isLoading());
  EXPECT_EQ((*store.getJson("b"))["b"], 1);
  // A .txt file is parsed as json too, which is why hasJson finds c above.
  EXPECT_EQ((*store.getTxt("c"))["c"], 2);
}

TEST_F(AssetStore, AnEmptyQueueReportsNaNOnceAndCompletesAtOnce) {
  std::vector<double> progress;
  ASSERT_TRUE(store.loadQueue([&](double p) { progress.push_back(p); }));
  ASSERT_EQ(progress.size(), 1u);
  // The share of an empty queue is zero divided by zero. NaN is unequal even to itself, so it
  // needs isnan and not a comparison.
  EXPECT_TRUE(std::isnan(progress[0]));

  int done = 0;
  ASSERT_TRUE(store.loadQueueComplete([&] { ++done; }));
  // The completion form still calls back once, so a caller waiting on an empty queue is not left
  // hanging.
  EXPECT_EQ(done, 1);
}

TEST_F(AssetStore, AMissingFileIsSkippedAndTheQueueStillEnds) {
  roots.app.write("config/here.xml", "<here/>");
  // One good file, one that does not exist and one of a kind the store does not load.
  store.enqueue(nlohmann::json::array({"config/here.xml", "config/gone.xml", "config/what.exe"}));
  std::vector<double> progress;
  int done = 0;
  ASSERT_TRUE(store.loadQueue([&](double p) { progress.push_back(p); }));
  EXPECT_DOUBLE_EQ(progress.back(), 1.0);
  // Skipped entries count like loaded ones: three reports before the entries plus the final 1.0.
  EXPECT_EQ(progress.size(), 4u);
  EXPECT_TRUE(store.hasXml("here"));
  EXPECT_FALSE(store.hasXml("gone"));
  store.enqueue(std::string_view("config/gone.xml"));
  // Even a queue in which nothing can be loaded has to report completion.
  ASSERT_TRUE(store.loadQueueComplete([&] { ++done; }));
  EXPECT_EQ(done, 1);
}

TEST_F(AssetStore, StorageWinsOverThePackageButPicturesComeFromThePackage) {
  roots.app.write("config/bsxml.xml", "<cards from='package'/>");
  roots.storage.write("config/bsxml.xml", "<cards from='storage'/>");
  roots.app.write("res/pic.png", pngBytes(8, 4));
  // The two pictures differ in size, so the 8 by 4 texture at the end proves which folder was
  // read.
  roots.storage.write("res/pic.png", pngBytes(16, 16));
  store.enqueue(nlohmann::json::array({"config/bsxml.xml", "res/pic.png"}));
  bool done = false;
  ASSERT_TRUE(store.loadQueueComplete([&] { done = true; }));
  EXPECT_FALSE(done) << "pictures arrive on a later frame";
  ASSERT_TRUE(driver.runUntil([&] { return done; }, 10));

  auto doc = store.getXml("bsxml");
  ASSERT_TRUE(doc);
  EXPECT_STREQ(doc->root().attribute("from").value(), "storage");
  auto tex = store.getTexture("pic");
  ASSERT_TRUE(tex);
  EXPECT_FLOAT_EQ(tex->width(), 8);
  EXPECT_FLOAT_EQ(tex->height(), 4);
}

TEST_F(AssetStore, EnqueueUniqueTakesEachExactTextOnce) {
  store.enqueueUnique("config/none.xml");
  // A null progress callback is accepted. The file is deliberately absent, so the run ends with
  // nothing loaded.
  ASSERT_TRUE(store.loadQueue(nullptr));
  store.enqueueUnique("config/none.xml");
  EXPECT_TRUE(store.queue().empty()) << "the first load found no file, and still the text counts";
  store.enqueueUnique("config//none.xml");
  // Paths are compared as written, without being normalised, so the doubled slash makes a second
  // entry.
  EXPECT_EQ(store.queue().size(), 1u) << "another spelling of the same file is another text";
  EXPECT_EQ(store.uniqueUrls(), (std::vector<std::string>{"config/none.xml", "config//none.xml"}));
}

TEST_F(AssetStore, ReadingOnLaterFramesStillLoadsInTheSameOrder) {
  roots.app.write("config/a.xml", "<a/>");
  roots.app.write("config/b.xml", "<b/>");
  // Moves the reading out of the loadQueue call and into the frames that follow, one entry per
  // frame here.
  store.isFile = false;
  store.enqueue(nlohmann::json::array({"config/a.xml", "config/b.xml"}));
  std::vector<double> progress;
  ASSERT_TRUE(store.loadQueue([&](double p) { progress.push_back(p); }));
  // The first report is made within the call, before anything has been read.
  EXPECT_EQ(progress, std::vector<double>{0.0});
  driver.runFrames(1);
  EXPECT_TRUE(store.hasXml("b"));
  EXPECT_FALSE(store.hasXml("a"));
  driver.runFrames(1);
  EXPECT_EQ(progress, (std::vector<double>{0.0, 0.5, 1.0}));
}

TEST_F(AssetStore, AnEntryEnqueuedDuringARunIsLoadedNextAndProgressFallsBack) {
  // The late file is written beforehand, so that only its place in the queue is late.
  for (const char* n : {"a", "b", "c", "late"}) roots.app.write(std::string("config/") + n + ".xml", "<x/>");
  store.enqueue(nlohmann::json::array({"config/a.xml", "config/b.xml", "config/c.xml"}));
  std::vector<double> progress;
  std::vector<std::string> loadedAt;
  ASSERT_TRUE(store.loadQueue([&](double p) {
    progress.push_back(p);
    std::string held;
    for (const char* n : {"a", "b", "c", "late"})
      if (store.hasXml(n)) held += n[0];
    loadedAt.push_back(held);
    // The text is exactly "c" at one report only; from the next one on it also holds "l". The
    // extra entry is thus queued once.
    if (held == "c") store.enqueue(std::string_view("config/late.xml"));
  }));
  // After c the queue holds a, b and late: three of three left, so the next report stays at 1/3
  // where it would have been 2/3.
  EXPECT_EQ(loadedAt, (std::vector<std::string>{"", "c", "cl", "bcl", "abcl"}));
  ASSERT_EQ(progress.size(), 5u);
  EXPECT_DOUBLE_EQ(progress[1], 1.0 / 3);
  EXPECT_DOUBLE_EQ(progress[2], 1.0 / 3);
  // The divisor stays at the three entries of the start. After b one entry is left, which gives
  // 2/3, and the four files make five reports in all.
  EXPECT_DOUBLE_EQ(progress[3], 2.0 / 3);
  EXPECT_DOUBLE_EQ(progress[4], 1.0);
}

TEST_F(AssetStore, AnMp3IsKeptAsASoundAndTheQueueCompletes) {
  // The length is given because the bytes contain zeros; without it the string would end after the
  // fourth byte.
  roots.app.write("res/sound/button_music.mp3", std::string("ID3\x03\x00\x00\x00\x00\x00\x00", 10));
  store.enqueue(std::string_view("res/sound/button_music.mp3"));
  bool done = false;
  ASSERT_TRUE(store.loadQueueComplete([&] { done = true; }));
  // A sound is ready within the call, while a picture needs a later frame.
  EXPECT_TRUE(done);
  ASSERT_TRUE(store.getSound("button_music"));
  auto channel = store.playSound("button_music");
  ASSERT_TRUE(channel);
  // An unknown name gives no channel and does not throw.
  EXPECT_FALSE(store.playSound("other"));
}

TEST_F(AssetStore, TexturesAndAtlasesAreMadeOnFirstRequestAndKept) {
  roots.app.write("res/ui/icons.png", pngBytes(64, 32));
  roots.app.write("res/ui/icons.xml",
                  R"(<TextureAtlas imagePath="icons.png"><SubTexture name="run_1" x="0" y="0" width="32" height="32"/>)"
                  R"(<SubTexture name="run_2" x="32" y="0" width="32" height="32"/></TextureAtlas>)");
  store.enqueue(nlohmann::json::array({"res/ui/icons.png", "res/ui/icons.xml"}));
  bool done = false;
  store.loadQueueComplete([&] { done = true; });
  // The queue holds a picture, so completion has to be waited for over some frames.
  ASSERT_TRUE(driver.runUntil([&] { return done; }, 10));

  EXPECT_TRUE(store.isTexture("icons"));
  // isTexture asks for the picture's source, isTextures for a texture already made from it. The
  // rest of the test depends on this difference.
  EXPECT_FALSE(store.isTextures("icons")) << "loading makes no GPU texture";
  auto atlas = store.getTextureAtlas("icons");
  EXPECT_TRUE(store.isTextures("icons"));
  // A second request returns the same object, so holders of the atlas share it.
  EXPECT_EQ(store.getTextureAtlas("icons"), atlas);
  ASSERT_TRUE(store.getxTexture("run_2", "icons"));
  EXPECT_FALSE(store.getxTexture("walk", "icons"));
  // Frames are chosen by name prefix: "run_" matches both entries, while "walk_" below matches
  // none and gives no clip.
  EXPECT_EQ(store.getTextureList("icons", "run_").size(), 2u);
  auto clip = store.getFrameClip("icons", "run_", 24);
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->numFrames(), 2);
  EXPECT_FALSE(store.getFrameClip("icons", "walk_"));
  EXPECT_EQ(store.getTextureNames("run"), (std::vector<std::string>{"run_1", "run_2"}));

  // Cuts a region by coordinates out of the 64 by 32 picture, independent of the frames named in
  // the atlas.
  auto part = store.getSubTexture("icons", engine::Rectangle{0, 0, 16, 8});
  ASSERT_TRUE(part);
  EXPECT_FLOAT_EQ(part->width(), 16);
  EXPECT_FALSE(store.getSubTexture("nothing"));

  store.removeTextureAtlas("icons");
  EXPECT_FALSE(store.isTextures("icons")) << "disposing the atlas forgets its texture";
  EXPECT_TRUE(store.isTexture("icons")) << "the source stays, so it can be made again";
  // Asking again after the removal makes the texture anew from the kept source.
  EXPECT_TRUE(store.getTexture("icons"));
}

// Pictures are held as their bytes: loading decodes nothing, making the texture decodes and
// uploads it and lets the decoded pixels go; a released texture made again shows the same
// pixels, and a file that is no picture is skipped.
TEST_F(AssetStore, PicturesStayEncodedUntilTheirTextureIsMadeAndKeepNoDecodedPixelsOnceUploaded) {
  auto& stats = engine::TextureStats::getInstance();
  roots.app.write("res/ui/big.png", pngBytes(256, 128));
  roots.app.write("res/ui/bad.png", "not a picture at all");
  store.enqueue(nlohmann::json::array({"res/ui/big.png", "res/ui/bad.png"}));
  // The counters are shared by the whole process, so they are compared with readings taken before
  // the load and not with zero.
  const long long decodedBefore = stats.surfaceBytes;
  const long liveBefore = stats.liveTextures;
  bool done = false;
  store.loadQueueComplete([&] { done = true; });
  ASSERT_TRUE(driver.runUntil([&] { return done; }, 10));
  EXPECT_TRUE(store.isTexture("big"));
  EXPECT_FALSE(store.isTexture("bad")) << "bytes that are no picture are not a texture source";
  EXPECT_EQ(stats.surfaceBytes, decodedBefore) << "loading decodes nothing";
  EXPECT_EQ(stats.liveTextures, liveBefore);

  auto texture = store.getTexture("big");
  ASSERT_TRUE(texture);
  // The root stands for the whole picture, hence its full width.
  EXPECT_EQ(texture->root()->width(), 256);
  EXPECT_EQ(texture->root()->surface(), nullptr) << "uploaded when made, the decoded pixels went";
  EXPECT_TRUE(texture->root()->hasPixels());
  // Back at the earlier reading, so decoding for the upload left no pixels behind.
  EXPECT_EQ(stats.surfaceBytes, decodedBefore);
  // The surface is gone, yet the pixel can still be read: 0xC8 is 200 and 0x28 is 40, the fill
  // colour of pngBytes.
  EXPECT_EQ(texture->root()->pixel(10, 10), 0xC82828FFu) << "pixels read again from the bytes";
  EXPECT_TRUE(texture->root()->isOpaque(0, 0, 256, 128));

  // Released and shown again: the GPU copy is made anew from the kept bytes.
  store.removeTexture("big");
  // The local pointer keeps the texture usable although the store has just let it go.
  auto image = engine::Image::create(texture);
  driver.stage()->addChild(image);
  // The process id keeps test runs going on at the same time from writing the same file.
  const std::string shot = (std::filesystem::temp_directory_path() / ("dorvane-asset-shot-" + std::to_string(::getpid()) + ".png")).string();
  ASSERT_TRUE(driver.screenshot(shot));
  SDL_Surface* png = IMG_Load(shot.c_str());
  ASSERT_TRUE(png);
  // Converting first fixes the byte order to red, green, blue, alpha, whatever format the png was
  // loaded in.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
  // The pixel at column 20, row 20, well inside the picture. The row step uses pitch because rows
  // may be padded, and a pixel is 4 bytes.
  const auto* px = static_cast<const Uint8*>(rgba->pixels) + 20 * rgba->pitch + 20 * 4;
  EXPECT_EQ(px[0], 200);
  EXPECT_EQ(px[1], 40);
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(png);
  std::filesystem::remove(shot);
  // Drawing and taking the screenshot must not leave decoded pixels behind either.
  EXPECT_EQ(texture->root()->surface(), nullptr);
  image->removeFromParent();
}

TEST_F(AssetStore, AnAtlasAskedForBeforeItsFilesFindsThemOnceTheyArriveAndANewAddReplacesIt) {
  const std::string one = R"(<TextureAtlas><SubTexture name="x" x="0" y="0" width="4" height="4"/></TextureAtlas>)";
  // The failed lookup is part of the setup: it must not store an empty result that would hide the
  // files added next.
  EXPECT_FALSE(store.getxTexture("x", "late")) << "no files yet";
  EXPECT_TRUE(store.getTextureNames("x").empty()) << "and nothing kept of the early ask";
  store.addMTexture("late", one, pngBytes(8, 8));
  auto first = store.getTextureAtlas("late");
  ASSERT_TRUE(first->getTexture("x")) << "the early ask left no empty atlas behind";
  EXPECT_EQ(store.getTextureAtlas("late"), first) << "a made atlas is kept";

  // Files of the queue arriving after an early ask are found too.
  roots.app.write("res/q.xml", one);
  roots.app.write("res/q.png", pngBytes(8, 8));
  // The same early ask, this time for files that arrive through the queue and not through
  // addMTexture.
  EXPECT_FALSE(store.getxTexture("x", "q"));
  store.enqueue(nlohmann::json::array({"res/q.xml", "res/q.png"}));
  bool done = false;
  store.loadQueueComplete([&] { done = true; });
  ASSERT_TRUE(driver.runUntil([&] { return done; }, 10));
  EXPECT_TRUE(store.getxTexture("x", "q"));

  // The same name added again with other frames: the new ones are found, the old ones are gone.
  store.addMTexture("late", R"(<TextureAtlas><SubTexture name="y" x="0" y="0" width="2" height="2"/></TextureAtlas>)",
                    pngBytes(4, 4));
  // The first atlas is still held here, so a different pointer means that a new one was made.
  EXPECT_NE(store.getTextureAtlas("late"), first);
  EXPECT_TRUE(store.getxTexture("y", "late"));
  EXPECT_FALSE(store.getxTexture("x", "late"));
}

TEST_F(AssetStore, TablesParseAnewOnEveryCallUntilDisposed) {
  roots.app.write("config/t.xml", "<t a='1'/>");
  // The tag is left unclosed so that the parser rejects it.
  roots.app.write("config/broken.xml", "<t a='1'");
  store.enqueue(nlohmann::json::array({"config/t.xml", "config/broken.xml"}));
  store.loadQueue(nullptr);
  auto one = store.getXml("t");
  auto two = store.getXml("t");
  ASSERT_TRUE(one && two);
  // Each caller gets its own document, so a change made to one does not show in the other.
  EXPECT_NE(one, two);
  EXPECT_FALSE(store.getXml("broken")) << "a table that does not parse reads as none";
  // After this the table has to be loaded again before getXml can return it.
  store.disposeXmlOrJson("t");
  EXPECT_FALSE(store.getXml("t"));
}

TEST_F(AssetStore, PurgeKeepsSourcesAndTablesButDropsTexturesAndSounds) {
  store.addMTexture("p", "<TextureAtlas/>", pngBytes(4, 4));
  store.addSound("s", std::make_shared<SoundAsset>("x"));
  // Makes the texture first, so that purge has one to drop.
  ASSERT_TRUE(store.getTexture("p"));
  store.purge();
  EXPECT_FALSE(store.isTextures("p"));
  EXPECT_TRUE(store.isTexture("p"));
  EXPECT_TRUE(store.hasXml("p"));
  EXPECT_FALSE(store.getSound("s"));
}

// A plain TEST without the fixture, so there is no TestDriver and no display. The refused call
// leaves its entry in the queue.
TEST(AssetStoreWithoutDisplay, TheQueueDoesNotLoad) {
  BasisAssetsManager store;
  store.enqueue(std::string_view("config/a.xml"));
  EXPECT_FALSE(store.loadQueue(nullptr));
  EXPECT_EQ(store.queue().size(), 1u);
}

// Delivers what a test gives it, when the test pumps it.
class FakeLoader : public UrlBytesLoader {
 public:
  // The defaults describe a download that succeeds with a known size; a test sets a flag to depart
  // from that.
  struct Reply {
    std::string bytes;
    bool fail = false;
    bool knowsTotal = true;
  };
  // Looked up by full url. A url without an entry gets a default reply, which completes with no
  // bytes.
  std::map<std::string, Reply> replies;
  std::vector<std::string> requested;

  // Calls no handler itself. It keeps one request at a time, so a second load before pump would
  // replace the first.
  void load(const std::string& url, Handlers h) override {
    requested.push_back(url);
    pending_ = std::move(h);
    url_ = url;
  }
  void cancel() override { pending_ = {}; }
  // Two progress events, then the reply.
  bool pump() {
    // An empty complete handler means that nothing is waiting, which also ends pumpAll.
    if (!pending_.complete) return false;
    // The handlers are moved out and the slot cleared before any is called, because a callback may
    // start the next download through load. Clearing afterwards would drop that new request.
    Handlers h = std::move(pending_);
    pending_ = {};
    // Copied for the same reason: url_ can change during the callbacks.
    const Reply r = replies[url_];
    if (r.fail) {
      h.error("refused");
      return true;
    }
    // An unknown size is passed on as a total of 0.
    const auto total = r.knowsTotal ? r.bytes.size() : 0;
    h.progress(r.bytes.size() / 2, total);
    h.progress(r.bytes.size(), total);
    h.complete(r.bytes);
    return true;
  }

 private:
  Handlers pending_;
  std::string url_;
};

// Puts the scripted loader into the store and records what startLoad reports. Nothing proceeds
// until a test pumps the loader, so each test controls when replies arrive.
class AssetDownload : public AssetStore {
 protected:
  void SetUp() override { store.setUrlLoader(loader); }
  std::shared_ptr<FakeLoader> loader = std::make_shared<FakeLoader>();
  std::vector<double> progress;
  // Stays empty until the report callback runs, so a test can tell no report from a report without
  // files.
  std::optional<GameAssetManager::DownloadReport> report;
  // The list must be set before startLoad, which takes only the folder and the callbacks.
  void start(std::vector<GameAssetManager::DownloadEntry> list, const std::string& folder = "config") {
    store.setPath(std::move(list));
    store.startLoad(folder, [this](double p) { progress.push_back(p); },
                    [this](const GameAssetManager::DownloadReport& r) { report = r; });
  }
  // The completion of one file starts the next, so pumping until nothing is pending goes through
  // the whole list.
  void pumpAll() {
    while (loader->pump()) {
    }
  }
};

TEST_F(AssetDownload, FilesAreWrittenIntoStorageConfigAndKeptByKind) {
  loader->replies["http://h/api/bsxml"] = {"<cards v='2'/>"};
  // The two flags say that it does not fail and that its size is unknown.
  loader->replies["http://h/api/quack.txt"] = {R"({"q":1})", false, false};
  start({{"http://h/api/bsxml", "xml"}, {"http://h/api/quack.txt", "txt"}});
  pumpAll();
  ASSERT_TRUE(report);
  EXPECT_EQ(loader->requested, (std::vector<std::string>{"http://h/api/quack.txt", "http://h/api/bsxml"}))
      << "the last entry first";
  EXPECT_EQ(report->written.size(), 2u);
  EXPECT_TRUE(report->failed.empty());
  // The url has no extension, so the file name takes it from the entry's kind. The url of
  // quack.txt already ends in .txt, and it is not added twice.
  EXPECT_EQ(testing::readFile(roots.storage / "config/bsxml.xml"), "<cards v='2'/>");
  EXPECT_EQ(testing::readFile(roots.storage / "config/quack.txt"), R"({"q":1})");
  ASSERT_TRUE(store.getXml("bsxml"));
  EXPECT_EQ((*store.getJson("quack"))["q"], 1);

  // First file: without a total, 0 then 1/2 of its share; second: with a total, halves.
  ASSERT_EQ(progress.size(), 5u);
  EXPECT_DOUBLE_EQ(progress[0], 0.0);
  EXPECT_DOUBLE_EQ(progress[1], 0.25);
  // Two files have half the progress each. The second is 14 bytes long, so 7 of 14 adds a quarter
  // to the finished half.
  EXPECT_DOUBLE_EQ(progress[2], 0.75);
  EXPECT_DOUBLE_EQ(progress[3], 1.0);
  // A closing value of -1 marks the end of the whole run, apart from the 1.0 of the last file.
  EXPECT_DOUBLE_EQ(progress[4], -1.0);
}

TEST_F(AssetDownload, AFailedOrRefusedFileIsReportedAndTheRestGoOn) {
  // This is the last entry of the list and so the first to be loaded; the good file comes last.
  // Its success shows that none of the three failures stops the run.
  loader->replies["http://h/api/payxml"] = {"", true};
  loader->replies["http://h/api/..%2Fevil"] = {"x"};
  loader->replies["http://h/api/goods.exe"] = {"x"};
  loader->replies["http://h/api/goodsxml"] = {"<goods/>"};
  start({{"http://h/api/goodsxml", "xml"},
         {"http://h/api/goods.exe", "exe"},
         {"http://h/api/..%2Fevil", "xml"},
         {"http://h/api/payxml", "xml"}});
  pumpAll();
  ASSERT_TRUE(report);
  EXPECT_EQ(report->written, std::vector<std::string>{"http://h/api/goodsxml"});
  EXPECT_EQ(report->failed.size(), 3u);
  EXPECT_TRUE(std::filesystem::exists(roots.storage / "config/goodsxml.xml"));
  EXPECT_FALSE(std::filesystem::exists(roots.storage / "config/payxml.xml"));
  // Nothing was written under the names of the other entries; the entry found in the folder is the
  // good file.
  EXPECT_EQ(std::filesystem::directory_iterator(roots.storage / "config")->path().filename(), "goodsxml.xml");
  EXPECT_DOUBLE_EQ(progress.back(), -1.0);
}

TEST_F(AssetDownload, BytesTheEntryDoesNotAcceptReplaceNothingInStorageOrInTheStore) {
  roots.storage.write("config/bsxml.xml", "<cards v='1'/>");
  loader->replies["http://h/api/bsxml"] = {"<html>502</html>"};
  loader->replies["http://h/api/zbxml"] = {"<equips/>"};
  // True when the bytes start with "<cards"; rfind with position 0 looks at the beginning alone.
  const auto onlyCards = [](std::string_view bytes) { return bytes.rfind("<cards", 0) == 0; };
  // The third field judges the bytes before they are kept, and null sets no condition.
  start({{"http://h/api/zbxml", "xml", nullptr}, {"http://h/api/bsxml", "xml", onlyCards}});
  pumpAll();
  ASSERT_TRUE(report);
  EXPECT_EQ(report->failed, std::vector<std::string>{"http://h/api/bsxml"});
  EXPECT_EQ(report->written, std::vector<std::string>{"http://h/api/zbxml"}) << "the rest go on";
  EXPECT_EQ(testing::readFile(roots.storage / "config/bsxml.xml"), "<cards v='1'/>");
  // The refused bytes do not reach the store either, and the older file in storage is not loaded
  // in their place.
  EXPECT_FALSE(store.hasXml("bsxml"));
  EXPECT_TRUE(store.hasXml("zbxml"));
}

TEST_F(AssetDownload, AnEmptyListCallsNothingAndAnotherFolderIsRefused) {
  start({});
  // With no entries neither callback runs, so a caller cannot count on a report for an empty list.
  EXPECT_FALSE(report);
  EXPECT_TRUE(progress.empty());

  start({{"http://h/api/bsxml", "xml"}}, "res");
  ASSERT_TRUE(report);
  EXPECT_EQ(report->failed.size(), 1u);
  // The folder is refused before any request goes out, yet the entry is still reported as failed.
  EXPECT_TRUE(loader->requested.empty());
}

TEST_F(AssetDownload, WithoutANetworkLayerEveryFileFails) {
  store.setUrlLoader(nullptr);
  start({{"http://h/api/bsxml", "xml"}});
  // No pump is needed: without a loader the report arrives within startLoad itself.
  ASSERT_TRUE(report);
  EXPECT_EQ(report->failed.size(), 1u);
}

}  // namespace
}  // namespace dorvane
