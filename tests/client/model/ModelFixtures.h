#pragma once
// Setting up the player model and its tables for the model and rules suites: the shipped tables
// handed to their owners as the start-up loader would, the rules of a server, an empty player,
// and small hand-made tables where a case needs rows of its own.

#include <memory>
#include <string>

#include "application/GameConfig.h"
#include "application/model/AppModelList.h"
#include "application/model/CardProxy.h"
#include "application/model/EquipProxy.h"
#include "application/model/ItemProxy.h"
#include "application/model/MonsterProxy.h"
#include "application/model/SkillProxy.h"
#include "engine/data/Json.h"
#include "engine/data/XmlDocument.h"
#include "tests/client/support/ClientTestSupport.h"

namespace dorvane::testing {

inline std::shared_ptr<const engine::XmlDocument> xmlOf(const std::string& text) {
  return std::make_shared<engine::XmlDocument>(engine::XmlDocument::parse(text));
}

// The shipped tables in their owners, and the rules of server 8001 (the shipped rates).
inline void loadShippedTables() {
  CardProxy::getInstance().setCardList(shippedTable("bsxml"));
  EquipProxy::getInstance().setCardList(shippedTable("zbxml"));
  SkillProxy::getInstance().setSkillList(shippedTable("skillxml"));
  MonsterProxy::getInstance().setMonsterList(shippedTable("monsterxml"));
  MonsterProxy::getInstance().setMonsterTeamList(shippedTable("monsterGroupxml"));
  ItemProxy::getInstance().setItemList(shippedTable("propxml"));
  auto defaultAtk = engine::parseJson(readFile(builtAppDir() / "config" / "defaultAtk.txt"));
  if (defaultAtk) SkillProxy::getInstance().setDefaultAtkSkill(engine::readObject(*defaultAtk, "skill"));
  GameConfig& config = GameConfig::getInstance();
  config.setSystem(shippedTable("configxml"));
  config.setSystemSever(8001);
  config.setUserConfigXml(shippedTable("numxml"));
  config.setFightFinishConfig(shippedTable("fightFinishMessagexml"));
}

// An empty player model with a fresh player record, as after a logout.
inline CDataModel& freshModel() {
  CDataModel& model = AppModelList::getInstance().cdataModel();
  model.bowOut();
  return model;
}

// An owned card of the shipped table, as the reply update would build it.
inline CardPtr ownCard(double userId, long long cardId, nlohmann::json block = nlohmann::json::object()) {
  block["cardId"] = cardId;
  return AppModelList::getInstance().cdataModel().putCard(userId, block).record;
}

inline EquipPtr ownEquip(double userId, long long equipId, nlohmann::json block = nlohmann::json::object()) {
  block["equipId"] = equipId;
  return AppModelList::getInstance().cdataModel().putEquip(userId, block).record;
}

}  // namespace dorvane::testing
