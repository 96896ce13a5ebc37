/*
 * Keeps assets by name in two layers: the bytes of files as read (mTexture_, mXml_, mJson_) and
 * the textures and atlases made from them at first request (mTextures_, mAtlases_). A queue run
 * goes from loadQueue through step and loadEntry, and spreads over frames by handing work to later
 * and runLater. Downloads fill the same byte maps through keepBytes, and a store does either a run
 * or a download at one time. Removing a made texture leaves its bytes, so the next getTexture
 * makes it again. changeTexture and removeAllTexture set aside and then free what a scene made.
 */
#include "application/utils/asset/GameAssetManager.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/data/Json.h"
#include "engine/data/TextConvert.h"
#include "engine/display/BitmapFont.h"
#include "engine/display/FontRegistry.h"
#include "engine/gc/TextureCollector.h"
#include "engine/io/FileSystem.h"
#include "engine/runtime/Application.h"
#include "engine/time/Time.h"

namespace dorvane {

namespace {

enum class Kind { Compressed, Picture, Xml, Json, Sound, None };

// Expects the extension as extensionOf gives it, in lower case and without the dot. None makes the
// folder scan, the queue and the download refuse a file.
Kind kindOf(const std::string& ext) {
  if (ext == "atf") return Kind::Compressed;
  if (ext == "png" || ext == "jpg" || ext == "jpeg") return Kind::Picture;
  if (ext == "xml" || ext == "fnt") return Kind::Xml;
  if (ext == "json" || ext == "txt") return Kind::Json;
  if (ext == "mp3") return Kind::Sound;
  return Kind::None;
}

bool isNameChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == ' ' || c == '-';
}

// Downloaded files are named only by [A-Za-z0-9_-]: no path, dot or blank can reach the file name.
bool isSafeFileName(std::string_view name) {
  if (name.empty() || name.size() > 128) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

constexpr const char* kTablesFolder = "config";

// A steady clock, unaffected by changes of the system time; only differences between two readings
// mean anything.
double steadyMs() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

GameAssetManager::GameAssetManager() = default;

GameAssetManager::~GameAssetManager() {
  // The handlers given to the loader hold this store's address, so a transfer still under way must
  // not outlive it.
  if (downloading_ && urlLoader_) urlLoader_->cancel();
}

std::string GameAssetManager::assetName(std::string_view path) {
  std::string p;
  p.reserve(path.size());
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (path.compare(i, 3, "%20") == 0) {
      p.push_back(' ');
      i += 2;
    } else {
      p.push_back(path[i]);
    }
  }
  const auto slash = p.find_last_of("/\\");
  std::string_view file = slash == std::string::npos ? std::string_view(p) : std::string_view(p).substr(slash + 1);
  // Leading characters that cannot be in a name are skipped, so "(a).png" gives "a"; a file name
  // with none that can gives an empty key, which enqueue refuses.
  std::size_t b = 0;
  while (b < file.size() && !isNameChar(file[b])) ++b;
  std::size_t e = b;
  while (e < file.size() && isNameChar(file[e])) ++e;
  return std::string(file.substr(b, e - b));
}

// Looks at the whole path: "a/B.PNG" gives "png", while "a.b/c" gives "b/c", which is no known
// kind.
std::string GameAssetManager::extensionOf(std::string_view path) {
  const auto dot = path.rfind('.');
  if (dot == std::string_view::npos) return {};
  return engine::lowerAscii(path.substr(dot + 1));
}

// --- the load queue

void GameAssetManager::enqueue(std::string_view path) {
  std::string name = assetName(path);
  if (name.empty()) {
    std::fprintf(stderr, "[assets] skipped a path without a name: '%.*s'\n", static_cast<int>(path.size()), path.data());
    return;
  }
  queue_.push_back({std::move(name), std::string(path)});
  // Enqueueing during a run restarts the measure: with 1 entry left of 4, one more makes the total
  // 2 and the next progress 0.
  numElements_ = queue_.size();
}

// Arrays may be nested to any depth; a value that is neither text nor array is ignored.
void GameAssetManager::enqueue(const json& assets) {
  if (assets.is_string()) {
    enqueue(std::string_view(assets.get_ref<const std::string&>()));
  } else if (assets.is_array()) {
    for (const auto& a : assets) enqueue(a);
  }
}

// Walks the package folder and its subfolders, queueing the files of known kinds by their full
// relative path. Entries that begin with a dot are passed over.
void GameAssetManager::enqueueFolder(std::string_view relFolder) {
  auto& fs = engine::FileSystem::getInstance();
  std::string base(relFolder);
  while (!base.empty() && base.back() == '/') base.pop_back();
  for (const std::string& entry : fs.listApp(base)) {
    if (entry.empty() || entry.front() == '.') continue;
    const std::string rel = base.empty() ? entry : base + "/" + entry;
    if (fs.isFolderApp(rel)) {
      enqueueFolder(rel);
    } else if (kindOf(extensionOf(entry)) != Kind::None) {
      enqueue(std::string_view(rel));
    }
  }
}

// A refused call reports nothing to onProgress. An accepted one may report its end before it
// returns: an empty queue does so at once.
bool GameAssetManager::loadQueue(ProgressFun onProgress) {
  if (!engine::Application::current()) {
    std::fprintf(stderr, "[assets] the queue cannot load before the display exists\n");
    return false;
  }
  if (loading_ || downloading_) {
    std::fprintf(stderr, "[assets] a queue run or a download is already under way on this store\n");
    return false;
  }
  loading_ = true;
  onProgress_ = std::move(onProgress);
  numElements_ = queue_.size();
  step();
  return true;
}

// Drives a run: each pass reports the progress, then takes one entry. Four entries report 0, 0.25,
// 0.5, 0.75 and finally 1. A run that had nothing to load reports NaN instead of 1, so a listener
// waiting for 1 must treat that case separately.
void GameAssetManager::step() {
  // A loop rather than recursion, so that a long queue read at once does not grow the stack.
  while (loading_) {
    const std::size_t left = queue_.size();
    const double total = static_cast<double>(numElements_);
    const double p = total == 0 ? std::numeric_limits<double>::quiet_NaN() : 1.0 - static_cast<double>(left) / total;
    if (left == 0) {
      // The run is closed and its listener moved out before the last report, so the listener can
      // start the next run from inside it.
      loading_ = false;
      ProgressFun report = std::move(onProgress_);
      onProgress_ = nullptr;
      if (report) report(p);
      return;
    }
    if (onProgress_) onProgress_(p);
    if (queue_.empty()) continue;  // a progress listener purged the store
    // Last in, first out: the entry enqueued last is loaded first.
    QueueEntry entry = std::move(queue_.back());
    queue_.pop_back();
    // False means the entry was deferred and its done call will resume the loop. Going on here as
    // well would have two loops drawing on one queue.
    if (!loadEntry(entry, [this] { step(); })) return;
  }
}

// True means the entry is dealt with, found or not, and done is not called. False means it waits
// for a later frame, which loads it and then calls done. A caller must rely on just one of the two
// to continue.
bool GameAssetManager::loadEntry(const QueueEntry& entry, std::function<void()> done) {
  const std::string ext = extensionOf(entry.asset);
  const Kind kind = kindOf(ext);
  switch (kind) {
    case Kind::None:
      std::fprintf(stderr, "[assets] skipped %s: not a kind the store reads\n", entry.asset.c_str());
      return true;
    case Kind::Picture:
      if (budgetLeft()) {
        loadPicture(entry);
        return true;
      }
      // Entry is captured by value because the caller's copy is gone by the time the work runs.
      later([this, entry, done = std::move(done)] {
        loadPicture(entry);
        done();
      });
      return false;
    default: {
      // With isFile set, everything but pictures is read in the call, outside the frame budget and
      // without being counted in it.
      if (isFile) {
        readBytes(entry, ext);
        return true;
      }
      if (budgetLeft()) {
        // Counted here because readBytes does not count itself, unlike loadPicture.
        entriesThisFrame_++;
        readBytes(entry, ext);
        return true;
      }
      later([this, entry, ext, done = std::move(done)] {
        entriesThisFrame_++;
        readBytes(entry, ext);
        done();
      });
      return false;
    }
  }
}

void GameAssetManager::loadPicture(const QueueEntry& entry) {
  // Counted before the read, so a missing picture uses up its share of the frame too.
  entriesThisFrame_++;
  // Pictures come from the package only, at the path as enqueued. Kept encoded: they are decoded
  // when their texture is made.
  auto bytes = engine::FileSystem::getInstance().readApp(entry.asset);
  if (bytes && engine::TextureData::looksLikePicture(*bytes))
    mTexture_[entry.name] = TextureSource{std::make_shared<const std::string>(std::move(*bytes))};
  else std::fprintf(stderr, "[assets] skipped %s: no picture there\n", entry.asset.c_str());
}

void GameAssetManager::readBytes(const QueueEntry& entry, const std::string& ext) {
  // Files the server updated win over the packaged copies.
  auto bytes = engine::FileSystem::getInstance().readStorageOrApp(entry.asset);
  if (bytes) keepBytes(entry.name, ext, std::move(*bytes));
  else std::fprintf(stderr, "[assets] skipped %s: found in neither storage nor package\n", entry.asset.c_str());
}

// Tells whether this frame may load another entry. With the real-time clock the limit is time
// spent, otherwise a number of entries: were that number 3, the deferred entry and two more would
// be read and the fourth would wait. The deferred entry itself is read without asking, so a run
// moves on by at least one entry a frame.
bool GameAssetManager::budgetLeft() const {
  // Only within a later frame's deferred work: the call that starts a run defers its first entry.
  if (!inLater_) return false;
  if (engine::Time::getInstance().clock().realTime()) return steadyMs() - laterStartMs_ < budget_.realTimeMs;
  return entriesThisFrame_ < budget_.fixedClockEntries;
}

// Files bytes under the map of their kind, replacing earlier ones, except that addSound keeps a
// sound already held. Pictures are not taken here; loadPicture stores those.
void GameAssetManager::keepBytes(const std::string& name, const std::string& ext, std::string bytes) {
  switch (kindOf(ext)) {
    case Kind::Compressed:
      // A texture already made from older bytes stays in mTextures_ and is still handed out until
      // it is removed or setTexture makes it anew.
      mTexture_[name] = TextureSource{std::make_shared<const std::string>(std::move(bytes))};
      break;
    case Kind::Xml:
      mXml_[name] = std::move(bytes);
      break;
    case Kind::Json:
      mJson_[name] = std::move(bytes);
      break;
    case Kind::Sound:
      addSound(name, std::make_shared<SoundAsset>(std::move(bytes)));
      break;
    default:
      break;
  }
}

void GameAssetManager::later(std::function<void()> fn) {
  later_.push_back(std::move(fn));
  // One connection serves all the work deferred in a frame.
  if (!poll_.connected()) poll_ = engine::Time::getInstance().pollSignal.add([this](double) { runLater(); });
}

void GameAssetManager::runLater() {
  // Work deferred while these run waits for the next frame.
  std::vector<std::function<void()>> due;
  due.swap(later_);
  // Disconnected before the work runs, so that work it defers in turn finds no connection and
  // makes a new one. Disconnecting afterwards would cut that one off and the run would stall.
  poll_.disconnect();
  inLater_ = true;
  // Both budget measures start afresh with each frame's batch.
  laterStartMs_ = steadyMs();
  entriesThisFrame_ = 0;
  for (auto& fn : due) fn();
  inLater_ = false;
}

// --- download

void GameAssetManager::setPath(std::vector<DownloadEntry> list) { pathArr_ = std::move(list); }

void GameAssetManager::startLoad(const std::string& folder, ProgressFun progress,
                                 std::function<void(const DownloadReport&)> onComplete) {
  // With nothing to download neither callback is called, so a caller that waits for one must check
  // its list first.
  if (pathArr_.empty()) return;
  if (downloading_ || loading_ || folder != kTablesFolder) {
    std::fprintf(stderr, "[assets] download refused: %s\n",
                 folder != kTablesFolder ? "files are written into the tables folder only" : "the store is busy");
    DownloadReport report;
    // Listed from the end, the order in which nextDownload would have taken them.
    for (auto it = pathArr_.rbegin(); it != pathArr_.rend(); ++it) report.failed.push_back(it->url);
    pathArr_.clear();
    // A progress of -1 marks the end, for a refusal as for a finished download; which files failed
    // is told by the report.
    if (progress) progress(-1);
    if (onComplete) onComplete(report);
    return;
  }
  downloading_ = true;
  download_ = std::make_unique<Download>();
  download_->folder = folder;
  download_->total = pathArr_.size();
  download_->progress = std::move(progress);
  download_->onComplete = std::move(onComplete);
  nextDownload();
}

// Fetches one file at a time from the end of the list. Success and failure both come back here, so
// the chain runs until the list is empty.
void GameAssetManager::nextDownload() {
  if (!download_) return;
  if (pathArr_.empty()) {
    // The state is moved out and downloading_ cleared before the callbacks, so that they can start
    // another download on this store.
    std::unique_ptr<Download> finished = std::move(download_);
    downloading_ = false;
    if (finished->progress) finished->progress(-1);
    if (finished->onComplete) finished->onComplete(finished->report);
    return;
  }
  DownloadEntry entry = std::move(pathArr_.back());
  pathArr_.pop_back();
  download_->eventsWithoutTotal = 0;
  if (!urlLoader_) {
    // Without a loader each entry fails in turn and the whole list is finished within the call.
    downloadFailed(entry, "no network layer");
    return;
  }
  UrlBytesLoader::Handlers h;
  h.progress = [this](std::uint64_t received, std::uint64_t total) { downloadProgress(received, total); };
  // Each handler holds its own copy of the entry, since the local one ends with this call.
  h.complete = [this, entry](std::string bytes) { downloadArrived(entry, std::move(bytes)); };
  h.error = [this, entry](const std::string& reason) { downloadFailed(entry, reason); };
  urlLoader_->load(entry.url, std::move(h));
}

// Turns one file's progress into that of the whole list: with 4 files, 1 finished and half of the
// next received, it reports 1/4 + 0.5/4 = 0.375.
void GameAssetManager::downloadProgress(std::uint64_t received, std::uint64_t total) {
  if (!download_ || !download_->progress) return;
  double f;
  if (total > 0) {
    f = std::min(1.0, static_cast<double>(received) / static_cast<double>(total));
  } else {
    // With no known size the share only creeps up by event, 0, 1/2, 2/3 and so on, and never
    // reaches 1 before the file is done.
    const double c = static_cast<double>(download_->eventsWithoutTotal++);
    f = c / (c + 1.0);
  }
  const double n = static_cast<double>(download_->total);
  download_->progress(static_cast<double>(download_->finished) / n + f / n);
}

// Checks a received file, writes it to storage, then keeps it in memory. The name ends at the
// first dot and the extension starts after the last: "map.v2.json?x=1" is written as "map.json" in
// the tables folder. A file name without a dot takes its extension from the entry's type.
void GameAssetManager::downloadArrived(const DownloadEntry& entry, std::string bytes) {
  if (!download_) return;
  std::string_view url = entry.url;
  // The query and fragment go first, because a slash or dot in them would be mistaken for part of
  // the file name.
  url = url.substr(0, url.find_first_of("?#"));
  const auto slash = url.rfind('/');
  const std::string_view filePart = slash == std::string_view::npos ? url : url.substr(slash + 1);
  const auto firstDot = filePart.find('.');
  const std::string name(filePart.substr(0, firstDot));
  const std::string ext = firstDot == std::string_view::npos ? engine::lowerAscii(entry.type) : extensionOf(filePart);
  if (!isSafeFileName(name) || kindOf(ext) == Kind::None) {
    downloadFailed(entry, "the file name or its extension is not accepted");
    return;
  }
  if (entry.accepts && !entry.accepts(bytes)) {
    // Neither written nor kept: the file in use stays until a whole one arrives.
    downloadFailed(entry, "the file is not a whole " + ext + " file of its kind");
    return;
  }
  const std::string rel = download_->folder + "/" + name + "." + ext;
  // Written before it is kept, so a failed write leaves the copy in memory as it was.
  if (!engine::FileSystem::getInstance().writeStorage(rel, bytes)) {
    downloadFailed(entry, "cannot write " + rel);
    return;
  }
  keepBytes(name, ext, std::move(bytes));
  download_->report.written.push_back(entry.url);
  download_->finished++;
  nextDownload();
}

void GameAssetManager::downloadFailed(const DownloadEntry& entry, const std::string& reason) {
  if (!download_) return;
  std::fprintf(stderr, "[assets] download of %s failed: %s\n", entry.url.c_str(), reason.c_str());
  download_->report.failed.push_back(entry.url);
  // Failed files count as finished too, so the overall progress still moves towards its end. An
  // entry is not tried again.
  download_->finished++;
  nextDownload();
}

// --- textures and atlases

GameAssetManager::TexturePtr GameAssetManager::makeTexture(const TextureSource& source) const {
  if (!source.bytes || source.bytes->empty()) return nullptr;
  // Decoded and uploaded by the frame that first draws it (or ahead, a share per frame, when its
  // screen asks: engine::PictureWork), and the decoded pixels go once the GPU copy holds them (the
  // bytes give them again when needed). A picture never drawn is never decoded, and the scene
  // change's collection, which releases every GPU copy, finds nothing of the new screen's to throw
  // away.
  std::shared_ptr<engine::TextureData> data = engine::TextureData::fromEncodedLater(source.bytes);
  if (!data) return nullptr;
  return engine::Texture::fromData(std::move(data), scaleFactor_);
}

void GameAssetManager::releaseTexture(const TexturePtr& texture) {
  // Frees the GPU copy now; an image that still shows the texture uploads it again when drawn.
  if (texture && texture->root()) texture->root()->releaseGpu();
}

// Returns the texture already made, or makes and keeps one from the file's bytes. Null means no
// bytes are held under the name or no texture could be made of them; nothing is kept then, so a
// later call tries again.
GameAssetManager::TexturePtr GameAssetManager::getTexture(const std::string& name) {
  if (auto it = mTextures_.find(name); it != mTextures_.end()) return it->second;
  auto src = mTexture_.find(name);
  if (src == mTexture_.end()) return nullptr;
  TexturePtr texture = makeTexture(src->second);
  if (!texture) {
    std::fprintf(stderr, "[assets] the texture %s cannot be decoded\n", name.c_str());
    return nullptr;
  }
  mTextures_[name] = texture;
  return texture;
}

GameAssetManager::AtlasPtr GameAssetManager::getTextureAtlas(const std::string& name) {
  if (auto it = mAtlases_.find(name); it != mAtlases_.end()) return it->second;
  TexturePtr texture = getTexture(name);
  auto xml = mXml_.find(name);
  // An empty answer is not kept: a name asked for before its files arrive (a battle looking up
  // its clips early) would otherwise stay without frames for good.
  if (!texture || xml == mXml_.end()) return std::make_shared<engine::TextureAtlas>(nullptr);
  // The atlas shares the texture that getTexture has just kept under the same name, which is why
  // removeTextureAtlas looks in both maps.
  AtlasPtr atlas = std::make_shared<engine::TextureAtlas>(texture, xml->second);
  mAtlases_[name] = atlas;
  return atlas;
}

GameAssetManager::TexturePtr GameAssetManager::getxTexture(const std::string& subName, const std::string& atlasName) {
  // Needs no null check: getTextureAtlas answers with an empty atlas when the files are not there.
  return getTextureAtlas(atlasName)->getTexture(subName);
}

std::vector<GameAssetManager::TexturePtr> GameAssetManager::getxTextures(const std::string& prefix,
                                                                         const std::string& atlasName) {
  return getTextureAtlas(atlasName)->getTextures(prefix);
}

// Covers only textures and atlases already made; files merely read are not listed. A name found
// both as a texture and in an atlas appears twice.
std::vector<std::string> GameAssetManager::getTextureNames(const std::string& prefix) const {
  std::vector<std::string> names;
  for (const auto& [name, texture] : mTextures_)
    if (name.compare(0, prefix.size(), prefix) == 0) names.push_back(name);
  for (const auto& [name, atlas] : mAtlases_)
    for (auto& sub : atlas->getNames(prefix)) names.push_back(std::move(sub));
  // Upper and lower case sort alike; names equal in that sense keep their order, whole textures
  // before atlas pieces.
  std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) { return engine::lowerAscii(a) < engine::lowerAscii(b); });
  return names;
}

// The result runs parallel to getTextureNames. For each name a whole texture wins over an atlas
// piece, and among atlases the first that has it.
std::vector<GameAssetManager::TexturePtr> GameAssetManager::getTextures(const std::string& prefix) {
  std::vector<TexturePtr> out;
  for (const std::string& name : getTextureNames(prefix)) {
    TexturePtr t;
    if (auto it = mTextures_.find(name); it != mTextures_.end()) t = it->second;
    for (auto a = mAtlases_.begin(); !t && a != mAtlases_.end(); ++a) t = a->second->getTexture(name);
    out.push_back(std::move(t));
  }
  return out;
}

void GameAssetManager::addTexture(const std::string& name, TexturePtr texture) {
  // The first texture under a name stays; to replace one it must be removed first.
  if (!texture || mTextures_.count(name)) return;
  mTextures_[name] = std::move(texture);
}

void GameAssetManager::addTextureAtlas(const std::string& name, AtlasPtr atlas) {
  if (!atlas || mAtlases_.count(name)) return;
  mAtlases_[name] = std::move(atlas);
}

void GameAssetManager::removeTexture(const std::string& name, bool dispose) {
  auto it = mTextures_.find(name);
  if (it == mTextures_.end()) return;
  // Frees the GPU copy only; holders of the texture keep a usable object.
  if (dispose) releaseTexture(it->second);
  mTextures_.erase(it);
}

void GameAssetManager::removeTextureAtlas(const std::string& name, bool dispose) {
  auto it = mAtlases_.find(name);
  if (it == mAtlases_.end()) return;
  // Held here because the texture is still needed after the map entry has gone.
  AtlasPtr atlas = it->second;
  mAtlases_.erase(it);
  // Without dispose the atlas's texture stays in mTextures_ and can still be asked for by name.
  if (!dispose) return;
  releaseTexture(atlas->texture());
  // Erased only if it is the very texture of this atlas; setTexture may have put a newer one under
  // the name.
  if (auto t = mTextures_.find(name); t != mTextures_.end() && t->second == atlas->texture()) mTextures_.erase(t);
}

// Makes the texture anew from the bytes now held. The new one is made before the old is released,
// so a failure leaves the old in place. An atlas already made goes on using the old texture.
void GameAssetManager::setTexture(const std::string& name) {
  auto src = mTexture_.find(name);
  if (src == mTexture_.end()) return;
  TexturePtr texture = makeTexture(src->second);
  if (!texture) return;
  if (auto old = mTextures_.find(name); old != mTextures_.end()) releaseTexture(old->second);
  mTextures_[name] = std::move(texture);
}

void GameAssetManager::addMTexture(const std::string& name, std::string xmlBytes, std::string textureBytes) {
  // New files for a name: what was made from the old ones goes, so the next request reads these.
  removeTextureAtlas(name, true);
  removeTexture(name, true);
  mXml_[name] = std::move(xmlBytes);
  mTexture_[name] = TextureSource{std::make_shared<const std::string>(std::move(textureBytes))};
}

bool GameAssetManager::registerBitmapFont(const std::string& name) {
  TexturePtr texture = getTexture(name);
  auto xml = mXml_.find(name);
  if (!texture || xml == mXml_.end()) return false;
  auto font = std::make_shared<engine::BitmapFont>(texture, xml->second);
  const bool ok = font->ok();
  // Registered under this one font name whatever the asset is called, and even when the font
  // reports that it is not ok; the return value tells the caller.
  engine::FontRegistry::getInstance().registerBitmapFont("myFont", std::move(font));
  // Taken out without a release, so that later removals and scene changes, which go through
  // mTextures_, do not free the font's texture.
  mTextures_.erase(name);
  return ok;
}

// --- tables and sounds

std::shared_ptr<engine::XmlDocument> GameAssetManager::getXml(const std::string& name) const {
  // The text is parsed on each call and a new document returned, so a caller that reads often
  // should hold on to it.
  auto it = mXml_.find(name);
  if (it == mXml_.end()) return nullptr;
  auto doc = std::make_shared<engine::XmlDocument>(engine::XmlDocument::parse(it->second));
  if (!doc->ok()) {
    std::fprintf(stderr, "[assets] %s is not well-formed XML: %s\n", name.c_str(), doc->error().c_str());
    return nullptr;
  }
  return doc;
}

// No value is returned both for a table that is not held and for one that does not parse; only the
// second is logged. Each call parses again.
std::optional<GameAssetManager::json> GameAssetManager::getJson(const std::string& name) const {
  auto it = mJson_.find(name);
  if (it == mJson_.end()) return std::nullopt;
  std::string error;
  auto value = engine::parseJson(it->second, error);
  if (!value) std::fprintf(stderr, "[assets] %s is not valid JSON: %s\n", name.c_str(), error.c_str());
  return value;
}

// An atlas already made is unaffected, but one not made yet needs the description and would come
// back empty from now on.
void GameAssetManager::disposeXmlOrJson(const std::string& name) {
  mXml_.erase(name);
  mJson_.erase(name);
}

void GameAssetManager::addSound(const std::string& name, std::shared_ptr<SoundAsset> sound) {
  if (!sound || mSounds_.count(name)) return;
  mSounds_[name] = std::move(sound);
}

std::shared_ptr<SoundAsset> GameAssetManager::getSound(const std::string& name) const {
  auto it = mSounds_.find(name);
  return it == mSounds_.end() ? nullptr : it->second;
}

// Null only for a sound that is not held. A known sound that cannot be played, for want of a
// player or a channel, still gets a channel object, so callers can tell the two cases apart.
std::shared_ptr<SoundAssetChannel> GameAssetManager::playSound(const std::string& name, double startTime, int loops) {
  auto sound = getSound(name);
  if (!sound) return nullptr;
  if (soundPlayer_) {
    if (auto channel = soundPlayer_(*sound, startTime, loops)) return channel;
  }
  return std::make_shared<SoundAssetChannel>();
}

// --- the whole store

void GameAssetManager::dispose() {
  // Only GPU copies go; the maps stay filled, and the generation set aside by changeTexture is not
  // touched.
  for (const auto& [name, texture] : mTextures_) releaseTexture(texture);
  for (const auto& [name, atlas] : mAtlases_) releaseTexture(atlas->texture());
}

// Drops the queue, everything made and the sounds, but keeps the bytes of textures and tables, so
// textures can be made again without a load. A run under way is not stopped here: step finds the
// queue empty and ends it.
void GameAssetManager::purge() {
  dispose();
  queue_.clear();
  mTextures_.clear();
  mAtlases_.clear();
  mSounds_.clear();
}

// --- screen texture groups and texture generations

void GameAssetManager::registerLocalTextures(const nlohmann::json& rows) {
  for (const auto& row : rows) {
    const std::string name = engine::readString(row, "name");
    if (name.empty() || engine::readString(row, "local") != "1") continue;
    std::fprintf(stderr, "其他资源注册纹理:%s\n", name.c_str());
    // Each row is registered as a group of its own, so the last one registered is left as the
    // current group.
    registerUiTexture(std::make_shared<TextureList>(TextureList{name}));
  }
}

void GameAssetManager::registerUiTexture(const TextureListPtr& list, std::function<void()> complete) {
  // Set before the check, so a null or empty list still replaces the current group, though
  // complete is not called for it.
  textureArr_ = list;
  if (!list || list->empty()) return;
  // A copy: a completion may register or release lists of its own.
  const TextureList names = *list;
  for (const std::string& name : names) {
    if (!isTextures(name)) std::fprintf(stderr, "注册纹理。。。。。。%s\n", name.c_str());
    // Called for its effect of making and keeping the texture; a name that fails does not stop the
    // others.
    getTexture(name);
  }
  if (!isTextures(names.back()))
    std::fprintf(stderr, "[assets] the group's last texture %s was never loaded; the group completes without it\n",
                 names.back().c_str());
  if (complete) complete();
}

void GameAssetManager::removeUiTexture(const TextureListPtr& list) {
  if (!list) return;
  for (const std::string& name : *list) {
    // Names the next screen registered stay made; a list released while it is itself the current
    // group therefore releases nothing.
    const bool kept = textureArr_ && std::find(textureArr_->begin(), textureArr_->end(), name) != textureArr_->end();
    if (!kept) removeOneUiTexture(name);
  }
  // The list is shared, so every holder sees it emptied, names that were kept included.
  list->clear();
}

void GameAssetManager::removeOneUiTexture(const std::string& name) {
  if (isTextures(name) || mAtlases_.count(name)) std::fprintf(stderr, "删除纹理。。。。。。%s\n", name.c_str());
  // The atlas goes first and takes its own texture along; the second call catches a texture that
  // had no atlas or was replaced since.
  removeTextureAtlas(name, true);
  removeTexture(name, true);
}

// From here getTexture finds nothing made and builds new textures for the new scene, while the old
// ones live on in the second pair of maps. A generation still set aside is replaced, so
// removeAllTexture belongs between two changes.
void GameAssetManager::changeTexture() {
  nTextures_ = std::move(mTextures_);
  nAtlases_ = std::move(mAtlases_);
  // A map that has been moved from is not guaranteed to be empty, hence the explicit clear.
  mTextures_.clear();
  mAtlases_.clear();
}

void GameAssetManager::removeAllTexture() {
  std::fprintf(stderr, "删除了纹理！！！！！！！\n");
  for (const auto& [name, texture] : nTextures_) releaseTexture(texture);
  for (const auto& [name, atlas] : nAtlases_) releaseTexture(atlas->texture());
  nTextures_.clear();
  nAtlases_.clear();
  // Runs after the maps are cleared, when the store no longer holds the old generation.
  engine::TextureCollector::getInstance().collect();
  std::fprintf(stderr, "删除所有纹理\n");
}

}  // namespace dorvane
