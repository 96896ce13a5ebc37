/*
 * Reads rows of the battle effect table, and can also fill the same record from a plain object.
 * fromRow reads the attributes directly and branches on effectType: 1 takes the clip's texture
 * fields, 2 collects the child actions, and other values take neither. Both routes share
 * parseFrameMarks for the frame labels. The sub-actions have no entry in fieldTable, so only
 * fromRow can fill them.
 */
#include "application/vo/object/ActionEffectObject.h"

#include "application/utils/TextList.h"
#include "engine/data/Xml.h"

namespace dorvane {

ActionEffectObject::ActionEffectObject(const json& obj) { setObject(obj); }

std::vector<ActionEffectObject::FrameMark> ActionEffectObject::parseFrameMarks(const std::string& text) {
  std::vector<FrameMark> marks;
  for (const auto& entry : TextList::split(text, ";")) {
    // For "3,1,hit;5,2" the first entry gives frame 3, type 1, label "hit", and the second is
    // dropped for want of a label. Parts after the third are ignored.
    const auto parts = TextList::split(entry, ",");
    if (parts.size() < 3) continue;
    marks.push_back({FieldTableBase::toInt32(json(parts[0])), FieldTableBase::toInt32(json(parts[1])), parts[2]});
  }
  return marks;
}

ActionEffectObject ActionEffectObject::fromRow(pugi::xml_node row) {
  using namespace engine;
  ActionEffectObject e;
  e.effectId = attrInt(row, "effectId");
  e.effectName = attrString(row, "effectName");
  e.effectType = attrInt(row, "effectType");
  e.isLoop = attrInt(row, "isLoop") != 0;
  e.playNum = attrInt(row, "playNum");
  e.offsetX = attrDouble(row, "offsetX");
  e.offsetY = attrDouble(row, "offsetY");
  e.scale = attrDouble(row, "scale");
  const std::string marks = attrString(row, "fLabel");
  // Text without one usable entry still sets frameArray, to an empty list, so its presence does
  // not mean there is a mark to report.
  if (!marks.empty()) e.frameArray = parseFrameMarks(marks);
  // For types other than 1 the texture fields are not read and keep their defaults, such as fps
  // 30.
  if (e.effectType == 1) {
    e.textureType = attrInt(row, "textureType");
    e.textures = attrString(row, "textures");
    e.textureId = attrString(row, "textureId");
    e.fps = attrInt(row, "fps");
  } else if (e.effectType == 2) {
    // Set before the loop, so a type 2 row without children has an empty list rather than none.
    e.actionArray.emplace();
    int layer = 0;
    for (const auto& child : childElements(row, "action")) {
      ActionObject step;
      step.actionId = attrInt(child, "actionId");
      step.actionName = attrString(child, "actionName");
      step.textureType = attrInt(child, "textureType");
      step.textureId = attrString(child, "textureId");
      step.textures = attrString(child, "textures");
      step.fps = attrInt(child, "fps");
      step.isLoop = attrInt(child, "isLoop") != 0;
      step.playNum = attrInt(child, "playNum");
      step.start = attrDouble(child, "start");
      step.end = attrDouble(child, "end");
      // Text that is no JSON array gives an empty list.
      step.setObject(json{{"process", attrString(child, "process")}});
      step.offsetX = attrDouble(child, "offsetX");
      step.offsetY = attrDouble(child, "offsetY");
      step.scale = attrDouble(child, "scale");
      // Counts up in document order: three actions get layers 0, 1 and 2.
      step.layer = layer++;
      e.actionArray->push_back(std::move(step));
    }
  }
  return e;
}

const FieldTableBase& ActionEffectObject::fieldTable() const {
  static const FieldTable<ActionEffectObject> table = [] {
    FieldTable<ActionEffectObject> t;
    t.integer("effectId", &ActionEffectObject::effectId)
        .text("effectName", &ActionEffectObject::effectName)
        .integer("effectType", &ActionEffectObject::effectType)
        .integer("textureType", &ActionEffectObject::textureType)
        .text("textureId", &ActionEffectObject::textureId)
        .text("textures", &ActionEffectObject::textures)
        .integer("fps", &ActionEffectObject::fps)
        .truth("isLoop", &ActionEffectObject::isLoop)
        .integer("playNum", &ActionEffectObject::playNum)
        .real("offsetX", &ActionEffectObject::offsetX)
        .real("offsetY", &ActionEffectObject::offsetY)
        .real("scale", &ActionEffectObject::scale)
        .custom("fLabel", [](ActionEffectObject& r, const json& v) {
          const std::string text = FieldTableBase::toText(v);
          // Empty text leaves the marks already held in place; it does not clear them.
          if (text.empty()) return;
          r.frameArray = parseFrameMarks(text);
        });
    return t;
  }();
  return table;
}

}  // namespace dorvane
