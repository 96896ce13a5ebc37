#pragma once
// The asset store: the one place through which the client finds and holds its files. Every file
// is known by a short asset name taken from its path. A load queue brings a file's bytes into
// memory, last in first out; the GPU texture of a name is made only when it is first asked for
// (for a screen, when its texture group registers, under the loading cover); an atlas is the
// texture and the XML description of one name. Files found in application storage win over the
// packaged copies, and newer files can be downloaded into storage.
//
// Pictures are held as their encoded bytes, a few per cent of their decoded size. A picture is
// decoded when its texture is made and uploaded at once, and the decoded pixels go once the GPU
// copy holds them; a filter that needs pixels decodes them again from the bytes.

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "application/utils/asset/SoundAsset.h"
#include "application/utils/asset/SoundAssetChannel.h"
#include "application/utils/asset/UrlBytesLoader.h"
#include "engine/data/XmlDocument.h"
#include "engine/display/Texture.h"
#include "engine/display/TextureAtlas.h"
#include "engine/display/TextureData.h"
#include "engine/signal/Connection.h"

namespace dorvane {

class GameAssetManager {
 public:
  using json = nlohmann::json;
  using TexturePtr = std::shared_ptr<engine::Texture>;
  using AtlasPtr = std::shared_ptr<engine::TextureAtlas>;
  using ProgressFun = std::function<void(double)>;
  using SoundPlayer =
      std::function<std::shared_ptr<SoundAssetChannel>(const SoundAsset& sound, double startTime, int loops)>;

  struct QueueEntry {
    std::string name;
    std::string asset;
  };
  // One file to download: its address, the extension to use when the address has none, and what
  // its bytes must be to replace the file in storage (any bytes when not given).
  struct DownloadEntry {
    std::string url;
    std::string type;
    std::function<bool(std::string_view bytes)> accepts = nullptr;
  };
  // What a download did, by address: the files written into storage, and those that were not
  // (no reply, an error, a name or extension refused, bytes not accepted, a failed write).
  struct DownloadReport {
    std::vector<std::string> written;
    std::vector<std::string> failed;
  };

  GameAssetManager();
  virtual ~GameAssetManager();
  GameAssetManager(const GameAssetManager&) = delete;
  GameAssetManager& operator=(const GameAssetManager&) = delete;

  // The asset name of a path: "%20" read as a space, the part after the last "/" or "\", and of
  // that the first run of ASCII letters, digits, "_", spaces and "-" ("config/bsxml.xml" ->
  // "bsxml", "a.b.png" -> "a"). Empty when there is none.
  static std::string assetName(std::string_view path);
  // The text after the last ".", lower-cased; empty without a dot.
  static std::string extensionOf(std::string_view path);

  // --- the load queue
  // A path; an entry whose path gives no name is skipped.
  void enqueue(std::string_view path);
  // A path, or a list of them (nested lists too); anything else is skipped.
  void enqueue(const json& assets);
  // The files of a folder of the application directory, with its sub-folders: visible files of
  // the kinds the store reads.
  void enqueueFolder(std::string_view relFolder);
  // Loads the queue. Progress is reported before each file and once at the end: 1 - left/total,
  // so 1 at the normal end and NaN for a queue empty from the start. False (nothing loaded) when
  // no display exists yet or a run or a download is under way on this store.
  bool loadQueue(ProgressFun onProgress);
  // True reads byte files whole within the step; false reads them on a later frame, as a URL
  // loader would deliver them. Pictures always arrive on a later frame.
  bool isFile = true;
  // What a later frame does of the queue: at least one deferred entry, then more while the
  // budget lasts: real time when frames follow the wall clock, a count on the fixed clock (so
  // runs there stay exact). The default is one entry per frame.
  struct FrameBudget {
    int fixedClockEntries = 1;
    double realTimeMs = 0;
  };
  void setFrameBudget(FrameBudget budget) { budget_ = budget; }
  const FrameBudget& frameBudget() const { return budget_; }
  std::size_t numElements() const { return numElements_; }
  const std::vector<QueueEntry>& queue() const { return queue_; }
  bool isLoading() const { return loading_; }

  // --- download of newer files into application storage
  void setPath(std::vector<DownloadEntry> list);
  // Downloads the list, last entry first, into `folder` of application storage. Files are written
  // only into the tables folder "config", under a name of [A-Za-z0-9_-] and a known extension.
  // Progress runs from 0 to 1 over the files, then -1 once; then onComplete. An empty list
  // returns at once without a callback.
  void startLoad(const std::string& folder, ProgressFun progress, std::function<void(const DownloadReport&)> onComplete);
  void setUrlLoader(std::shared_ptr<UrlBytesLoader> loader) { urlLoader_ = std::move(loader); }
  bool isDownloading() const { return downloading_; }

  // --- textures and atlases
  // The name's GPU texture, made on first request; null without a texture source.
  TexturePtr getTexture(const std::string& name);
  // The name's atlas, made on first request and kept; an empty atlas, not kept, while the texture
  // or the description is missing.
  AtlasPtr getTextureAtlas(const std::string& name);
  TexturePtr getxTexture(const std::string& subName, const std::string& atlasName);
  // Empty when the atlas describes no such sub-texture.
  std::vector<TexturePtr> getxTextures(const std::string& prefix, const std::string& atlasName);
  // Names of the GPU textures and of the atlas sub-textures that begin with the prefix, sorted
  // without regard to case.
  std::vector<std::string> getTextureNames(const std::string& prefix = "") const;
  // The textures of those names (a sub-texture for an atlas region).
  std::vector<TexturePtr> getTextures(const std::string& prefix = "");
  // A name already present keeps what it holds.
  void addTexture(const std::string& name, TexturePtr texture);
  void addTextureAtlas(const std::string& name, AtlasPtr atlas);
  void removeTexture(const std::string& name, bool dispose = true);
  // Disposing an atlas disposes its texture, and forgets the GPU texture of the same name when
  // that is the atlas's texture.
  void removeTextureAtlas(const std::string& name, bool dispose = true);
  bool isTexture(const std::string& name) const { return mTexture_.count(name) > 0; }
  bool isTextures(const std::string& name) const { return mTextures_.count(name) > 0; }
  // Makes the name's GPU texture from its source now, replacing the one held.
  void setTexture(const std::string& name);
  // Replaces the name's files; the texture and atlas made from the old ones are dropped.
  void addMTexture(const std::string& name, std::string xmlBytes, std::string textureBytes);
  // Registers the name's texture and description as the bitmap font "myFont" and forgets the
  // texture (the font keeps it). False when the font has no glyphs.
  bool registerBitmapFont(const std::string& name);

  // --- tables and sounds
  // A new document on every call; null without bytes or when they do not parse.
  std::shared_ptr<engine::XmlDocument> getXml(const std::string& name) const;
  // A new value on every call; empty without bytes or when they do not parse. txt files hold
  // JSON text, so both read the same table.
  std::optional<json> getJson(const std::string& name) const;
  std::optional<json> getTxt(const std::string& name) const { return getJson(name); }
  bool hasXml(const std::string& name) const { return mXml_.count(name) > 0; }
  bool hasJson(const std::string& name) const { return mJson_.count(name) > 0; }
  void disposeXmlOrJson(const std::string& name);
  // Stores a sound unless the name has one.
  void addSound(const std::string& name, std::shared_ptr<SoundAsset> sound);
  std::shared_ptr<SoundAsset> getSound(const std::string& name) const;
  void removeSound(const std::string& name) { mSounds_.erase(name); }
  // Null for a name without a sound; a silent, ended channel while no sound layer is installed.
  std::shared_ptr<SoundAssetChannel> playSound(const std::string& name, double startTime = 0, int loops = 0);
  void setSoundPlayer(SoundPlayer player) { soundPlayer_ = std::move(player); }

  // --- the whole store
  // Releases every GPU texture and atlas; the tables keep their entries.
  void dispose();
  // Releases every GPU texture and atlas, empties the queue and starts new texture, atlas and
  // sound tables; texture sources, XML and JSON stay.
  void purge();

  // --- screen texture groups and texture generations
  // A screen's group is a list of atlas or texture names, shared by the screen and the store: the
  // store keeps the very list object last registered as the current group.
  using TextureList = std::vector<std::string>;
  using TextureListPtr = std::shared_ptr<TextureList>;
  // Makes the list the current group and the GPU texture of each of its names. complete runs once
  // the last name is ready, which for pictures is within the call. A last name with no texture
  // source still completes (with a trace line), so a screen never waits for a group the start-up
  // queue did not load. An empty list only becomes the current group; complete is not called.
  void registerUiTexture(const TextureListPtr& list, std::function<void()> complete = nullptr);
  // Registers, as groups of one without completion, the rows of a texture-list table marked
  // "local": "1", so the first screen finds them ready.
  void registerLocalTextures(const nlohmann::json& rows);
  // Releases every name of the list that the current group does not hold (all of them without a
  // current group), then empties the list in place.
  void removeUiTexture(const TextureListPtr& list);
  // Releases one name whatever the current group holds.
  void removeOneUiTexture(const std::string& name);
  // The current textures and atlases become the previous generation; the store goes on with empty
  // tables and makes textures again from the bytes it keeps. A previous generation not yet freed
  // is replaced without being disposed.
  void changeTexture();
  // Disposes the previous generation and asks for a texture collection.
  void removeAllTexture();
  const TextureListPtr& textureArr() const { return textureArr_; }
  std::size_t previousGeneration() const { return nTextures_.size() + nAtlases_.size(); }

 protected:
  // Runs the function on a later frame (the next poll of the main loop).
  void later(std::function<void()> fn);

 private:
  // The encoded bytes of a picture (png, jpg) or of a compressed texture, shared with the
  // textures made from them.
  struct TextureSource {
    std::shared_ptr<const std::string> bytes;
  };
  struct Download {
    std::string folder;
    std::size_t total = 0;
    std::size_t finished = 0;
    std::size_t eventsWithoutTotal = 0;
    ProgressFun progress;
    std::function<void(const DownloadReport&)> onComplete;
    DownloadReport report;
  };

  void step();
  // Loads one entry; true when it completed within the call, else `done` runs when it has.
  bool loadEntry(const QueueEntry& entry, std::function<void()> done);
  void keepBytes(const std::string& name, const std::string& ext, std::string bytes);
  void nextDownload();
  void downloadArrived(const DownloadEntry& entry, std::string bytes);
  void downloadFailed(const DownloadEntry& entry, const std::string& reason);
  void downloadProgress(std::uint64_t received, std::uint64_t total);
  void loadPicture(const QueueEntry& entry);
  void readBytes(const QueueEntry& entry, const std::string& ext);
  // True while this frame's deferred work may take one more entry.
  bool budgetLeft() const;
  TexturePtr makeTexture(const TextureSource& source) const;
  static void releaseTexture(const TexturePtr& texture);
  void runLater();

  std::map<std::string, TextureSource> mTexture_;
  std::map<std::string, TexturePtr> mTextures_;
  std::map<std::string, AtlasPtr> mAtlases_;
  std::map<std::string, std::string> mXml_;
  std::map<std::string, std::string> mJson_;
  std::map<std::string, std::shared_ptr<SoundAsset>> mSounds_;

  std::vector<QueueEntry> queue_;
  std::size_t numElements_ = 0;
  bool loading_ = false;
  ProgressFun onProgress_;

  std::vector<DownloadEntry> pathArr_;
  bool downloading_ = false;
  std::unique_ptr<Download> download_;
  std::shared_ptr<UrlBytesLoader> urlLoader_;
  SoundPlayer soundPlayer_;

  TextureListPtr textureArr_;
  std::map<std::string, TexturePtr> nTextures_;
  std::map<std::string, AtlasPtr> nAtlases_;

  float scaleFactor_ = 1.0f;
  std::vector<std::function<void()>> later_;
  FrameBudget budget_;
  // The deferred work of the frame now running: when it began and the entries it took.
  bool inLater_ = false;
  double laterStartMs_ = 0;
  int entriesThisFrame_ = 0;
  // Last, so that it is dropped first: no deferred step runs on a store being destroyed.
  engine::Connection poll_;
};

}  // namespace dorvane
