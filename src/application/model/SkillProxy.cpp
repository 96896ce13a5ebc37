/*
 * Looks skills up in the parsed table on demand and holds the default attack apart from it, so
 * that attack is available without a table.
 */
#include "application/model/SkillProxy.h"

#include "engine/data/Xml.h"

namespace dorvane {

SkillProxy& SkillProxy::getInstance() {
  static SkillProxy instance;
  return instance;
}

void SkillProxy::setSkillList(XmlPtr xml) { xml_ = std::move(xml); }

bool SkillProxy::hasTable() const { return xml_ && xml_->ok(); }

SkillPtr SkillProxy::getSkill(long long id) const {
  if (!hasTable()) return nullptr;
  // Nothing is cached: each call searches the document again and builds its own record.
  pugi::xml_node row = engine::findByAttr(xml_->document(), "skill", "skillId", static_cast<std::int64_t>(id));
  return row ? SkillObject::fromRow(row) : nullptr;
}

void SkillProxy::setDefaultAtkSkill(const nlohmann::json& obj) {
  // A broken file must not leave the battle without its default attack.
  if (!obj.is_object()) return;
  defaultAtk_ = std::make_shared<SkillObject>(obj);
}

}  // namespace dorvane
