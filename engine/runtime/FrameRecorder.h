#pragma once
// The draws of one frame, kept so that the next frame can be compared with it and drawn only
// when it differs, and replayed to the real backend when it does: whole, or only inside the
// rectangles where it differs from the frame on screen.

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/display/RenderBackend.h"

namespace engine {

class FrameRecorder : public RenderBackend {
 public:
  void beginFrame(int width, int height, std::uint32_t clearColor) override;
  void draw(TextureData* texture, const SDL_Vertex* vertices, int numVertices, const int* indices, int numIndices,
            BlendMode mode, const Rectangle* clip) override;
  // On for the frames a software renderer draws at a scale of 1 from the target's top left: a
  // quad it copies is then compared by the whole pixels it is copied between (the renderer cuts
  // the destination's corner and size to whole pixels), so a quad that moved or grew by less
  // than a pixel there, and so draws the same pixels, is the same quad. Set before the frame's
  // draws.
  void compareAsDrawn(bool on) { asDrawn_ = on; }
  // The same draws, in the same order, of the same textures with the same pixels.
  bool sameAs(const FrameRecorder& other) const;
  void replay(RenderBackend& backend) const;

  // Where this frame's picture can differ from shown's, in stage pixels, merged into a few
  // rectangles: the bounds of every quad that one frame draws and the other does not (a quad
  // that moved damages where it was and where it is). With wholeScaledCopies (the software
  // renderer, which samples a clipped scaled copy afresh from where the clip cuts it), a
  // rectangle that cuts a quad drawn as a scaled copy grows over that quad. False when the whole
  // picture is to be drawn: another size or clear colour, pixels changed in place, draws that are
  // not quads, or most of the stage changed.
  bool damageAgainst(const FrameRecorder& shown, bool wholeScaledCopies, std::vector<SDL_Rect>& out) const;
  // Draws this frame inside the rectangles only, into the renderer's current target: each
  // rectangle is cleared and drawn with the quads that reach into it, clipped to it, in drawing
  // order. The whole stage as one rectangle draws the whole frame.
  void replayInside(SdlBackend& backend, const std::vector<SDL_Rect>& rects) const;
  // Merges the rectangles (more than most become their bounds) and grows each that cuts a scaled
  // copy over that copy, as the software renderer needs; false when they do not settle.
  bool takeInScaledCopies(std::vector<SDL_Rect>& rects, std::size_t most) const;
  int width() const { return width_; }
  int height() const { return height_; }
  std::uint32_t clearColor() const { return clear_; }

  int quads() const { return static_cast<int>(quadCall_.size()); }
  // How many quads at the end this frame draws as shown does, the same in the same order, over
  // the same pixels (0 when the two cannot be compared: another size or clear colour, pixels
  // changed in place, draws that are not quads).
  int sharedTail(const FrameRecorder& shown) const;
  // Draws quads [first, last) to the backend in drawing order, as the frame draws them, without
  // beginning a frame.
  void replayQuads(RenderBackend& backend, int first, int last) const;
  // Whether the quads from first on are drawn blended normally (or, with unblended, also not
  // blended): what lies beneath shows through them in proportion to their alpha.
  bool blendsNormallyFrom(int first, bool unblended) const;
  // The one quad whose alpha alone differs from shown's (the same draws, pixels and corners
  // otherwise; its four corners of one alpha in both, blended normally): a picture fading over
  // what lies beneath. -1 when no quad or more than one differs, or anything else does.
  int fadingQuad(const FrameRecorder& shown) const;
  Uint8 quadAlpha(int q) const { return vertices_[static_cast<std::size_t>(q) * 4].color.a; }
  // Sets the alpha of quad q's four corners.
  void setQuadAlpha(int q, Uint8 alpha);

 private:
  struct Call {
    TextureData* texture;
    std::uint64_t textureId;
    int firstVertex, numVertices, firstIndex, numIndices;
    BlendMode mode;
    bool hasClip;
    Rectangle clip;
  };
  // A quad the software path copies, as it is drawn: the source rectangle, the destination's
  // corner and size cut to whole pixels, whether each was whole already (a copy one texel to one
  // pixel from a whole corner takes other paths), and the alpha.
  struct Drawn {
    SDL_Rect src;
    int x, y, w, h;
    int exact;
    int alpha;
    bool operator==(const Drawn& o) const {
      return src.x == o.src.x && src.y == o.src.y && src.w == o.src.w && src.h == o.src.h && x == o.x && y == o.y &&
             w == o.w && h == o.h && exact == o.exact && alpha == o.alpha;
    }
  };
  // Whether the first quad drawn into the rectangle covers all of it with opaque pixels, so that
  // the rectangle need not be cleared first.
  bool firstCoversOpaque(const SDL_Rect& rect) const;
  static Drawn drawnForm(const TextureData* texture, const SDL_Vertex* quad);
  bool sameQuad(int q, const FrameRecorder& o, int oq) const;
  bool asDrawn_ = false;
  // Per quad when compared as drawn; a src width of 0 marks a quad compared by its vertices.
  std::vector<Drawn> drawn_;
  int width_ = 0, height_ = 0;
  std::uint32_t clear_ = 0;
  std::uint64_t pixelChanges_ = 0;
  // A draw that is not whole quads in the painter's index pattern: only replayed whole.
  bool irregular_ = false;
  std::vector<Call> calls_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  // Per quad: its call, and the pixels it can touch (inside its clip and the stage; empty: none).
  std::vector<int> quadCall_;
  std::vector<SDL_Rect> quadBounds_;
};

}  // namespace engine
