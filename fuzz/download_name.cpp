// Table downloads named by addresses from the network: whatever the address and its type say,
// a file is written only inside the storage folder "config", under a name of [A-Za-z0-9_-] and a
// known extension. Any other path into storage (a stored file name) stays inside storage.
// Input: one download per line, "address<TAB>type".

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "application/utils/asset/GameAssetManager.h"
#include "application/utils/asset/UrlBytesLoader.h"
#include "engine/io/FileSystem.h"
#include "fuzz/FuzzSupport.h"

using namespace dorvane;
namespace fs = std::filesystem;

namespace {

// Every fetch answers at once with a few bytes.
class AnsweringLoader : public UrlBytesLoader {
 public:
  void load(const std::string&, Handlers handlers) override {
    if (handlers.complete) handlers.complete("<x/>");
  }
  void cancel() override {}
};

fs::path root() {
  static const fs::path dir = [] {
    std::string tmpl = (fs::temp_directory_path() / "dorvane-fuzz-XXXXXX").string();
    const char* made = mkdtemp(tmpl.data());
    if (!made) fuzzing::fail("no temporary folder");
    return fs::path(made) / "storage";
  }();
  return dir;
}

bool nameAccepted(const std::string& file) {
  const auto dot = file.find('.');
  if (dot == 0 || dot == std::string::npos || file.find('.', dot + 1) != std::string::npos) return false;
  for (std::size_t i = 0; i < dot; ++i) {
    const char c = file[i];
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

// Checks where files went and empties the folders for the next input.
void checkAndClear(const fs::path& top, bool downloads) {
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(top, ec); it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (ec) break;
    if (!it->is_regular_file()) continue;
    const fs::path rel = fs::relative(it->path(), top);
    if (downloads) {
      fuzzing::require(rel.has_parent_path() && rel.parent_path() == "config", "a download was written outside config");
      fuzzing::require(nameAccepted(rel.filename().string()), "a download was written under a refused name");
    }
  }
  fs::remove_all(top, ec);
  fs::create_directories(top, ec);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input = fuzzing::text(data, size);
  const fs::path storage = root();
  const fs::path outside = storage.parent_path();
  std::error_code ec;
  fs::create_directories(storage, ec);
  engine::FileSystem::getInstance().setStorageDir(storage);

  std::vector<GameAssetManager::DownloadEntry> list;
  std::size_t start = 0;
  while (start <= input.size() && list.size() < 16) {
    std::size_t end = input.find('\n', start);
    if (end == std::string::npos) end = input.size();
    const std::string line = input.substr(start, end - start);
    const std::size_t tab = line.find('\t');
    list.push_back({line.substr(0, tab), tab == std::string::npos ? std::string("xml") : line.substr(tab + 1)});
    start = end + 1;
  }
  {
    GameAssetManager assets;
    assets.setUrlLoader(std::make_shared<AnsweringLoader>());
    assets.setPath(list);
    assets.startLoad("config", nullptr, [](const GameAssetManager::DownloadReport&) {});
  }
  checkAndClear(storage, true);

  // A stored name straight from the input: inside storage or refused, never beside it.
  (void)engine::FileSystem::getInstance().writeStorage(input, "x");
  for (const auto& entry : fs::directory_iterator(outside, ec))
    fuzzing::require(entry.path() == storage, "a write left the storage folder");
  checkAndClear(storage, false);
  return 0;
}
