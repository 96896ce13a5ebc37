#pragma once
// One line of a plot scene: a `dialogue` row of the plot table. Fields that hold a male and a
// female variant join them by ","; the view picks one by the player's gender.

#include <memory>
#include <string>

#include <pugixml.hpp>

#include "application/vo/object/BaseObject.h"

namespace dorvane {

class GutObject : public BaseObject {
 public:
  explicit GutObject(const json& obj = json());
  // Refills the record from a row; fields the row lacks go back to their defaults, since records
  // are reused from scene to scene.
  void fill(pugi::xml_node row);

  int dialogueId = 0;
  int pensonId = 0;
  // 0: before the first fight of the stage; 1: after its first clear.
  int dialogueType = 0;
  std::string content;
  std::string replace;
  int dialogueOrder = 0;
  int pointId = 0;
  std::string pensonName;
  std::string personImg;
  std::string coordX;
  std::string coordY;
  std::string mirrorMulti;
  std::string faceImageId;
  std::string faceX;
  std::string faceY;

 protected:
  const FieldTableBase& fieldTable() const override;
};

using GutPtr = std::shared_ptr<GutObject>;

}  // namespace dorvane
