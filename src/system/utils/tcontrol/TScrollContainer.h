#pragma once
// A scroll area whose content the owning screen or row adds at run time and places itself; the
// element's children are not built.

#include <memory>
#include <string>

#include "engine/ui/ScrollContainer.h"
#include "system/utils/tcontrol/data/LayoutPlacement.h"
#include "system/utils/tcontrol/iinterface/IControl.h"

namespace dorvane {

class TScrollContainer : public engine::ScrollContainer, public IControl {
 public:
  void setControlInfo(pugi::xml_node xml) override;

  const std::string& fileName() const { return fileName_; }
  void setFileName(std::string name) { fileName_ = std::move(name); }

  float wwidth = 0, hheight = 0;
  float ox = 0, oy = 0;

 private:
  std::string fileName_;
  LayoutPlacement placement_;
};

using TScrollContainerPtr = std::shared_ptr<TScrollContainer>;

}  // namespace dorvane
