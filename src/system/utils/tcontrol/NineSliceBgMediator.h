#pragma once
// Stretchable backgrounds of empty panels, made of nine separate pieces of the nine-slice atlas
// named by one prefix and a digit: box_slice0 top-left corner to box_slice8 bottom-right. The
// border thickness is the natural width of the centre piece.

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Sprite.h"
#include "engine/display/Texture.h"
#include "engine/display/TextureAtlas.h"
#include "engine/ui/Panel.h"

namespace dorvane {

class TPanel;

class NineSliceBgMediator {
 public:
  using TexturePtr = std::shared_ptr<engine::Texture>;
  // Pieces 0 to 8 in this order.
  struct NineSliceTexture {
    TexturePtr LT, CT, RT, LC, CC, RC, LB, CB, RB;
  };

  static NineSliceBgMediator& getInstance();
  NineSliceBgMediator(const NineSliceBgMediator&) = delete;
  NineSliceBgMediator& operator=(const NineSliceBgMediator&) = delete;

  // Null keeps the atlas held.
  void setUiTextureList(std::shared_ptr<engine::TextureAtlas> atlas);
  const std::shared_ptr<engine::TextureAtlas>& atlas() const { return atlas_; }

  // The nine pieces, or nothing unless all nine regions exist.
  std::optional<NineSliceTexture> getNineSliceTexture(const std::string& prefix) const;
  // Builds the background of the panel's designed size, adds it as the panel's topmost child and
  // registers it under the prefix; with a piece missing nothing is added.
  void instanceUI(TPanel& panel, const std::string& prefix) const;
  // The same for any host with a designed size and a child table (wheel pickers).
  void instanceUI(engine::DisplayObjectContainer& host, float width, float height,
                  std::map<std::string, engine::DisplayObjectPtr>& childTable, const std::string& prefix) const;
  // A container of the nine pieces laid out for the size; null with a piece missing.
  engine::SpritePtr buildBackground(float width, float height, const std::string& prefix) const;
  // A toolkit panel holding the pieces for the size; empty when a piece is missing.
  engine::PanelPtr getInstancePanel(float totalWidth, float totalHeight, const std::string& prefix) const;

 private:
  NineSliceBgMediator() = default;
  std::shared_ptr<engine::TextureAtlas> atlas_;
};

}  // namespace dorvane
