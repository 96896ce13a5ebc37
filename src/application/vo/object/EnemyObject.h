#pragma once
// One opponent of the running fight: a monster, or the opposing player (short id -1). The round
// record builds the list once and then only updates hp and the card counts; the battle's views
// and actions set the pictures, the slot and the defeat.

#include <memory>
#include <string>

#include "application/vo/object/BaseObject.h"
#include "engine/display/DisplayObject.h"

namespace dorvane {

class EnemyObject : public BaseObject {
 public:
  explicit EnemyObject(const json& obj = json());

  int place = 0;
  int shortId = 0;
  // The opposing player's user id; 0 for monsters.
  int id = 0;
  std::string name;
  int hp = 0;
  // HP at the start of the fight.
  int tHp = 0;
  // 1 a monster, 2 the opposing player.
  int type = 1;
  int atk = 0;
  int iconidB = 0;
  int iconidS = 0;
  int shadow = 0;
  json cardArr;
  // The opposing player's cards left and in all.
  int overCardNum = 0;
  int totalCardNum = 0;
  int status = 1;
  json cardInfoArr;
  // Set by the battle scene: the figure, the slot that shows it and the small bar under it.
  engine::DisplayObjectPtr bodyImg;
  engine::DisplayObjectPtr imgContainer;
  engine::DisplayObjectPtr bodyImgHpBar;
  bool isDeath = false;

 protected:
  const FieldTableBase& fieldTable() const override;
};

using EnemyPtr = std::shared_ptr<EnemyObject>;

}  // namespace dorvane
