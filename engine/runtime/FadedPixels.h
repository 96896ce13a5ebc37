#pragma once
// Software renderer: a picture fading beneath quads that stay as they are passes the same alphas
// again and again (a cross-fade there and back). Where the quads above blend with it, the frame
// is drawn again whole (scaled copies and all); what that gives at each alpha is kept here, for
// the pixels where they blend only, and put back when the fade comes to that alpha again.

#include <SDL.h>

#include <array>
#include <cstdint>
#include <vector>

#include "engine/display/RenderBackend.h"
#include "engine/runtime/FrameRecorder.h"

namespace engine {

class FadedPixels {
 public:
  // Puts back the pixels kept for frame (quad q at its alpha) at runs, on surface with the stage's
  // top left at (x, y); false when none are kept for it.
  bool put(const FrameRecorder& frame, int q, const std::vector<SdlBackend::RowRun>& runs, SDL_Surface* surface,
           int x, int y) const;
  // Keeps the pixels of surface at runs as frame's at quad q's alpha (forgetting those of another
  // frame); up to a bound in all.
  void keep(const FrameRecorder& frame, int q, const std::vector<SdlBackend::RowRun>& runs, SDL_Surface* surface,
            int x, int y);
  void clear();

 private:
  bool fits(const FrameRecorder& frame, int q, const std::vector<SdlBackend::RowRun>& runs) const;
  FrameRecorder frame_;
  int quad_ = -1;
  std::size_t pixels_ = 0;  // in the runs
  std::size_t kept_ = 0;    // in all alphas
  std::array<std::vector<std::uint32_t>, 256> byAlpha_;
};

}  // namespace engine
