#pragma once
// The container control: it builds its children from its layout element, draws them in element
// order and hands them out by name (image controls by their region name). An empty panel gets a
// nine-piece background when its element asks for one, or else a transparent quad of its
// designed size, so that it has its designed bounds.

#include <map>
#include <memory>
#include <string>

#include "engine/display/Sprite.h"
#include "system/utils/tcontrol/data/LayoutPlacement.h"
#include "system/utils/tcontrol/iinterface/IControl.h"

namespace dorvane {

class TPanel : public engine::Sprite, public IControl {
 public:
  static std::shared_ptr<TPanel> create() { return std::make_shared<TPanel>(); }

  void setControlInfo(pugi::xml_node xml) override;
  // Only the element's name, position, atlas and designed bounds, without children: the stand-in
  // for kinds whose own controls are not built yet.
  void setBoundsInfo(pugi::xml_node xml);

  // The child registered under the name, or null.
  engine::DisplayObjectPtr sonDisplay(const std::string& name) const;
  template <typename T>
  std::shared_ptr<T> sonDisplayAs(const std::string& name) const {
    return std::dynamic_pointer_cast<T>(sonDisplay(name));
  }

  // Removes every child and disposes each one.
  void dispose() override;

  // The atlas of the panel's element; screens take further regions of it.
  std::string fileName;
  float ox = 0, oy = 0;
  // The designed size, which can differ from the bounds of what the panel draws.
  float wwidth = 0, hheight = 0;
  std::string isPslice;
  std::string psliceType;
  // The child controls by name; the nine-piece background registers here too.
  std::map<std::string, engine::DisplayObjectPtr> mcObject;

 private:
  void readFrame(pugi::xml_node xml);
  void buildChild(pugi::xml_node child);
  void addBoundsQuad(float w, float h);

  LayoutPlacement placement_;
};

using TPanelPtr = std::shared_ptr<TPanel>;

}  // namespace dorvane
