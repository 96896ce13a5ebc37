#pragma once
// What playing a stored sound hands back. The sound layer subclasses it; the base is a sound that
// has already ended, given when nothing can play.

namespace dorvane {

class SoundAssetChannel {
 public:
  virtual ~SoundAssetChannel() = default;
  virtual void stop() {}
  virtual bool playing() const { return false; }
};

}  // namespace dorvane
