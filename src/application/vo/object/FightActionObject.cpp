/*
 * Fills a fight action from its JSON entry through a field table built once, and cuts the skill id
 * and the step out of the text in c1 anew on each call.
 */
#include "application/vo/object/FightActionObject.h"

#include "engine/data/TextConvert.h"

namespace dorvane {

namespace {

// Steps over `index` commas, then reads up to the next comma or the end: for "120,3", index 1
// moves `start` to 4 and gives 3.
int partOf(const std::string& text, int index) {
  std::size_t start = 0;
  for (int i = 0; i < index; ++i) {
    start = text.find(',', start);
    if (start == std::string::npos) return 0;
    ++start;
  }
  const std::size_t end = text.find(',', start);
  const auto value = engine::textToInt64(std::string_view(text).substr(start, end == std::string::npos ? std::string::npos : end - start));
  return value ? static_cast<int>(*value) : 0;
}

// Built at start-up rather than on first use: the first action of a fight is read in the frame
// that plays it.
const FieldTable<FightActionObject> kFields = [] {
  // skillInfo, actionType and playerType have no entry here, so an action's JSON cannot set them
  // through this table.
  FieldTable<FightActionObject> t;
  t.text("c1", &FightActionObject::c1)
      .integer("c2", &FightActionObject::c2)
      .text("c3", &FightActionObject::c3)
      .text("c4", &FightActionObject::c4)
      .text("c5", &FightActionObject::c5)
      .integer("d1", &FightActionObject::d1)
      .text("d2", &FightActionObject::d2)
      .text("d3", &FightActionObject::d3)
      .text("d4", &FightActionObject::d4)
      .integer("e5", &FightActionObject::e5);
  return t;
}();

}  // namespace

FightActionObject::FightActionObject(const json& obj) { setObject(obj); }

int FightActionObject::skillId() const { return partOf(c1, 0); }
int FightActionObject::step() const { return partOf(c1, 1); }

const FieldTableBase& FightActionObject::fieldTable() const { return kFields; }

}  // namespace dorvane
