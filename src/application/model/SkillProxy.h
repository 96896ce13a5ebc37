#pragma once
// The skill table "skillxml" and the default attack of "defaultAtk". Skill lookups build a new
// record each time; the default attack is one shared record for the whole run.

#include <memory>

#include <nlohmann/json.hpp>

#include "application/vo/object/SkillObject.h"
#include "engine/data/XmlDocument.h"

namespace dorvane {

class SkillProxy {
 public:
  using XmlPtr = std::shared_ptr<const engine::XmlDocument>;

  static SkillProxy& getInstance();
  SkillProxy(const SkillProxy&) = delete;
  SkillProxy& operator=(const SkillProxy&) = delete;

  void setSkillList(XmlPtr xml);
  bool hasTable() const;
  // The first row whose skillId text is the decimal text of the id, with groutArr built; null
  // without a row or table.
  SkillPtr getSkill(long long id) const;

  // Builds the default attack from the "skill" member of the default-attack file by the copy
  // rule, replacing an earlier one; a value that is no object leaves the old one.
  void setDefaultAtkSkill(const nlohmann::json& obj);
  // The same record on every call; null until one was set.
  SkillPtr getDefaultAtkSkill() const { return defaultAtk_; }

 private:
  SkillProxy() = default;
  XmlPtr xml_;
  SkillPtr defaultAtk_;
};

}  // namespace dorvane
