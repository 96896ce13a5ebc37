/*
 * Assembles a background of any size from nine atlas pictures: corners keep their natural size,
 * edges stretch along one axis and the centre along both. An atlas has to be set first, or no
 * pieces are found. The instanceUI calls attach the finished sprite to a host and list it in a
 * child table, while getInstancePanel moves the loose pieces into a toolkit panel.
 */
#include "system/utils/tcontrol/NineSliceBgMediator.h"

#include <algorithm>
#include <array>

#include "engine/display/Image.h"
#include "system/utils/tcontrol/TPanel.h"

namespace dorvane {

NineSliceBgMediator& NineSliceBgMediator::getInstance() {
  static NineSliceBgMediator instance;
  return instance;
}

void NineSliceBgMediator::setUiTextureList(std::shared_ptr<engine::TextureAtlas> atlas) {
  if (atlas) atlas_ = std::move(atlas);
}

std::optional<NineSliceBgMediator::NineSliceTexture> NineSliceBgMediator::getNineSliceTexture(
    const std::string& prefix) const {
  if (!atlas_) return std::nullopt;
  std::array<TexturePtr, 9> p;
  for (int i = 0; i < 9; ++i) {
    p[i] = atlas_->getTexture(prefix + std::to_string(i));
    if (!p[i]) return std::nullopt;
  }
  // The digits run row by row, and this list fills the struct by position, so the member order in
  // the header must stay the same.
  return NineSliceTexture{p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8]};
}

engine::SpritePtr NineSliceBgMediator::buildBackground(float w, float h, const std::string& prefix) const {
  const auto pieces = getNineSliceTexture(prefix);
  if (!pieces) return nullptr;
  // One thickness serves both axes. With s = 20, a 200 by 120 panel gets midW 160 and midH 80.
  const float s = pieces->CC->width();
  // A panel narrower than its two borders gets edges of no length, never mirrored ones.
  const float midW = std::max(0.0f, w - 2 * s), midH = std::max(0.0f, h - 2 * s);
  // A negative size means the picture keeps its own; 0 is a real size, which an edge clamped to no
  // length relies on.
  auto piece = [](const TexturePtr& t, float x, float y, float pw = -1, float ph = -1) {
    auto image = engine::Image::create(t);
    image->setPosition(x, y);
    if (pw >= 0) image->setWidth(pw);
    if (ph >= 0) image->setHeight(ph);
    return image;
  };
  auto bg = engine::Sprite::create();
  // The centre goes last, over the edges.
  bg->addChild(piece(pieces->LT, 0, 0));
  bg->addChild(piece(pieces->CT, s, 0, midW));
  bg->addChild(piece(pieces->RT, w - s, 0));
  bg->addChild(piece(pieces->RC, w - s, s, -1, midH));
  bg->addChild(piece(pieces->RB, w - s, h - s));
  bg->addChild(piece(pieces->CB, s, h - s, midW));
  bg->addChild(piece(pieces->LB, 0, h - s));
  bg->addChild(piece(pieces->LC, 0, s, -1, midH));
  bg->addChild(piece(pieces->CC, s, s, midW, midH));
  return bg;
}

void NineSliceBgMediator::instanceUI(TPanel& panel, const std::string& prefix) const {
  instanceUI(panel, panel.wwidth, panel.hheight, panel.mcObject, prefix);
}

void NineSliceBgMediator::instanceUI(engine::DisplayObjectContainer& host, float width, float height,
                                     std::map<std::string, engine::DisplayObjectPtr>& childTable,
                                     const std::string& prefix) const {
  auto bg = buildBackground(width, height, prefix);
  if (!bg) return;
  bg->setName(prefix);
  host.addChild(bg);
  childTable[prefix] = bg;
}

engine::PanelPtr NineSliceBgMediator::getInstancePanel(float totalWidth, float totalHeight,
                                                       const std::string& prefix) const {
  auto panel = engine::Panel::create();
  if (auto bg = buildBackground(totalWidth, totalHeight, prefix)) {
    // Loops over a copy, because handing a child to the panel can change bg's own list during the
    // loop.
    for (const auto& child : std::vector<engine::DisplayObjectPtr>(bg->children())) panel->addChild(child);
  }
  return panel;
}

}  // namespace dorvane
