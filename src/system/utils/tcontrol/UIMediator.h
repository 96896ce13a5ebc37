#pragma once
// The control factory of the layout kit. It turns a named top-level part of the layout file into
// a live control tree and gives the kit its textures: every region lookup of the controls goes
// through the asset store set here (the shared store of the configuration).

#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "engine/data/XmlDocument.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/Texture.h"
#include "engine/display/TextureAtlas.h"
#include "engine/ui/Scale3Image.h"

namespace dorvane {

class BasisAssetsManager;
class IControl;

class UIMediator {
 public:
  using TexturePtr = std::shared_ptr<engine::Texture>;

  // A nine-slice texture set: the region and the centre rectangle of its grid, in its points.
  struct Scale9Textures {
    TexturePtr texture;
    engine::Rectangle grid;
  };
  // A three-slice texture set: the region, the lengths of its first and middle band, and the
  // direction of the bands.
  struct Scale3Textures {
    TexturePtr texture;
    float firstRegion = 0;
    float secondRegion = 0;
    engine::SliceDirection direction = engine::SliceDirection::Horizontal;
  };

  // Where a control is built: the two columns of the factory table differ for a few kinds.
  enum class Place { TopLevel, InPanel };

  static UIMediator& getInstance();
  UIMediator(const UIMediator&) = delete;
  UIMediator& operator=(const UIMediator&) = delete;

  // The store every texture lookup of the kit uses; not owned (it lives as long as the process).
  void setUiTextureList(BasisAssetsManager* assets) { assets_ = assets; }
  BasisAssetsManager* assets() const { return assets_; }
  // The start-up "uiTexture" rows by name (kept for screens; the kit does not read them). Also
  // empties the nine-slice store.
  void setUiObjectList(nlohmann::json list);
  const nlohmann::json& uiObjectList() const { return uiObjectList_; }
  // Hands the layout to the layout store; null does nothing.
  void loadLayoutData(std::shared_ptr<const engine::XmlDocument> xml);

  // The region of the atlas; null without a store, an atlas or a region.
  TexturePtr getTexture(const std::string& imageName, const std::string& fileName) const;
  // Without a rectangle the grid's x, y, width and height are each a third of the region's width.
  Scale9Textures getScale9Textures(const std::string& imageName, const std::string& fileName);
  Scale9Textures getScale9Textures(const std::string& imageName, const std::string& fileName,
                                   const engine::Rectangle& rect);
  Scale3Textures getScale3Textures(const std::string& imageName, const std::string& fileName, float firstRegionSize,
                                   float secondRegionSize,
                                   engine::SliceDirection direction = engine::SliceDirection::Horizontal) const;
  std::size_t scale9StoreSize() const { return scale9Store_.size(); }

  // Adds to the store an atlas or a texture of that name; a name present keeps what it holds.
  void addTextureTarget(const std::string& name, std::shared_ptr<engine::TextureAtlas> atlas);
  void addTextureTarget(const std::string& name, TexturePtr texture);
  // type 1 removes the atlas, type 2 the texture, releasing its GPU memory unless told not to.
  void delTextureTarget(const std::string& name, int type = 1, bool dispose = true);

  // Builds the top-level part named id; null for an unknown name or a part that gives no control
  // (a row template, a shape, any other type).
  engine::DisplayObjectPtr instanceUI(const std::string& id);
  template <typename T>
  std::shared_ptr<T> instanceUIAs(const std::string& id) {
    return std::dynamic_pointer_cast<T>(instanceUI(id));
  }
  // Builds one element by the factory table's column for the place; null when it gives no control.
  engine::DisplayObjectPtr buildControl(pugi::xml_node xml, Place place) const;

 private:
  UIMediator() = default;

  BasisAssetsManager* assets_ = nullptr;
  nlohmann::json uiObjectList_ = nlohmann::json::object();
  std::map<std::string, Scale9Textures> scale9Store_;
};

}  // namespace dorvane
