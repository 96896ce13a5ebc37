#pragma once
// One step of a composite battle effect: an "action" element of an effect-table row of effect
// type 2.

#include <string>

#include "application/vo/object/BaseObject.h"

namespace dorvane {

class ActionObject : public BaseObject {
 public:
  explicit ActionObject(const json& obj = json());

  int actionId = 0;
  std::string actionName;
  int textureType = 0;
  std::string textureId;
  std::string textures;
  int fps = 30;
  bool isLoop = false;
  int playNum = 1;
  double start = 0;
  double end = 0;
  // Read from the JSON array text of the element; empty when the text is no array.
  json process = json::array();
  double offsetX = 0;
  double offsetY = 0;
  double scale = 1;
  // The element's position among its siblings, from 0.
  int layer = 0;

 protected:
  const FieldTableBase& fieldTable() const override;
};

}  // namespace dorvane
