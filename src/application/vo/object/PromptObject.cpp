/*
 * Maps the JSON form of a message box request to its fields, keeping button and data as raw JSON.
 */
#include "application/vo/object/PromptObject.h"

namespace dorvane {

PromptObject::PromptObject(const json& obj) { setObject(obj); }

const FieldTableBase& PromptObject::fieldTable() const {
  static const FieldTable<PromptObject> table = [] {
    FieldTable<PromptObject> t;
    // The three callbacks have no entry because JSON cannot carry a function; code that wants one
    // called must assign okFun, noFun or rechargeFun directly.
    t.text("msg", &PromptObject::msg)
        .integer("code", &PromptObject::code)
        .plain("button", &PromptObject::button)
        .text("type", &PromptObject::type)
        .integer("uitype", &PromptObject::uitype)
        .text("uiClass", &PromptObject::uiClass)
        .text("icon", &PromptObject::icon)
        .plain("data", &PromptObject::data)
        .text("content", &PromptObject::content)
        .real("x", &PromptObject::x)
        .real("y", &PromptObject::y)
        .truth("isHtml", &PromptObject::isHtml)
        .truth("isBg", &PromptObject::isBg);
    return t;
  }();
  return table;
}

}  // namespace dorvane
