#pragma once
// The display lists the render benchmarks draw: many images of one atlas, images of four atlases
// interleaved (every image breaks the batch), and short text labels. Each scene is steady: nothing
// in it changes between frames.

#include <memory>
#include <string>
#include <vector>

#include "engine/display/MovieClip.h"
#include "engine/display/Stage.h"
#include "engine/display/TextureAtlas.h"

namespace dorvane::bench {

enum class SceneKind { OneAtlas, FourAtlases, Text, Battle };

class RenderScene {
 public:
  static constexpr int kStageWidth = 768;
  static constexpr int kStageHeight = 1024;

  explicit RenderScene(SceneKind kind);

  static const char* name(SceneKind kind);
  // Quads one frame of the scene draws (the floor loop writes as many).
  static int quadCount(SceneKind kind);
  // Runs of consecutive quads on one root texture: the fewest draw calls a frame can take
  // (-1: not fixed by the scene's design).
  static int textureRuns(SceneKind kind);
  // Where the text scene finds its font: $DORVANE_APP_DIR/fonts/default.ttc, else the system's
  // CJK font; empty when neither exists.
  static std::string fontPath();

  // False when the scene could not be built (no font for the text scene); error() says why.
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  engine::Stage& stage() { return *stage_; }
  // One frame's animation (the battle's effect clips); nothing for the steady scenes.
  void advance(double seconds);

 private:
  void buildImages(int rows, int perRow, int numAtlases, float stepX, float stepY);
  void buildTexts();
  void buildBattle();
  std::vector<std::shared_ptr<engine::MovieClip>> clips_;
  static std::shared_ptr<engine::TextureAtlas> makeAtlas(int seed);

  std::shared_ptr<engine::Stage> stage_;
  std::string error_;
};

}  // namespace dorvane::bench
