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

  // The marker that stands for the player's own name.
  static constexpr const char* kPlayerName = "&#玩家名#&";
  // A field with a male and a female variant joined by ",": gender 0 takes the first, any other
  // the second; a field without "," is used whole.
  static std::string variant(const std::string& field, int gender);
  // The speaker's name, the marker resolved.
  std::string speaker(const std::string& uName) const;
  // The line with each "{#n#}" replaced by the n-th `replace` entry: the marker becomes the
  // player's name, an "&&$#&&" pair is picked by gender. A placeholder without an entry shows
  // nothing; one without its closing "#}" is left as it stands. The name is plain text here:
  // a view that shows the line as markup escapes it.
  std::string text(int gender, const std::string& uName) const;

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
