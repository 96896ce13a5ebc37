#pragma once
// A row of the recent servers: the same look and choice as a row of all servers; its disposal
// leaves the panel's filter alone.

#include "application/view/ui/components/area/AreaListItemClass.h"

namespace dorvane {

class SelectAreaListItemClass : public AreaListItemClass {
 public:
  explicit SelectAreaListItemClass(pugi::xml_node panelXml = {});

 protected:
  bool clearsGreyOnDispose() const override;
};

}  // namespace dorvane
