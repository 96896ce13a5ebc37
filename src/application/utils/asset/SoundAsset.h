#pragma once
// A sound held by the asset store: the file's bytes, decoded by the sound layer when it plays.
// The store keeps no audio device of its own, so a machine without sound loads and runs the same.

#include <string>

namespace dorvane {

class SoundAsset {
 public:
  explicit SoundAsset(std::string bytes) : bytes_(std::move(bytes)) {}
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

}  // namespace dorvane
