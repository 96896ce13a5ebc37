#pragma once
// One row of the battle effect table: a frame clip (effect type 1) or a list of sub-actions
// (effect type 2), with the offsets the battle effects place it by.

#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "application/vo/object/ActionObject.h"
#include "application/vo/object/BaseObject.h"

namespace dorvane {

class ActionEffectObject : public BaseObject {
 public:
  // A mark on one frame of a clip, reported while that frame shows.
  struct FrameMark {
    int frame = 0;
    int type = 0;
    std::string label;
    bool operator==(const FrameMark&) const = default;
  };

  explicit ActionEffectObject(const json& obj = json());
  // Reads an "effect" element. Unlike the copy rule, an attribute the row lacks reads as 0, "" or
  // false, so a row without "scale" has scale 0.
  static ActionEffectObject fromRow(pugi::xml_node row);
  // "frame,type,label" entries joined by ";"; entries with fewer than three parts are skipped.
  static std::vector<FrameMark> parseFrameMarks(const std::string& text);

  int effectId = 0;
  std::string effectName;
  int effectType = 0;
  int textureType = 0;
  std::string textureId;
  std::string textures;
  int fps = 30;
  bool isLoop = false;
  int playNum = 1;
  double offsetX = 0;
  double offsetY = 0;
  double scale = 1;
  // Effect type 2 only, in document order.
  std::optional<std::vector<ActionObject>> actionArray;
  // Present whenever the row's "fLabel" is not empty.
  std::optional<std::vector<FrameMark>> frameArray;

 protected:
  const FieldTableBase& fieldTable() const override;
};

}  // namespace dorvane
