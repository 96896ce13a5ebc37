#pragma once
// The running round record of one battle screen. Each round the screen reaches is merged into it:
// the keys the round carries replace the record's fields, the keys it leaves out keep the values
// of earlier rounds (the short ids, the opponents and the opposing player's cards arrive in the
// first round only). From the merged record it derives the short-id table, the opponents, the
// opposing player's cards and, at each ready phase, the hand.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "application/vo/object/BaseObject.h"
#include "application/vo/object/CardObject.h"
#include "application/vo/object/EnemyObject.h"

namespace dorvane {

class FightDataObject : public BaseObject {
 public:
  // One short id of the fight: 1 the player's card (realId its owned id), 2 a monster (the monster
  // id), 3 the opposing player's card (its owned id). The player (0) and the opposing player (-1)
  // have none.
  struct ShortIdEntry {
    int shortId = 0;
    double realId = 0;
    int type = 0;
  };
  using CardList = std::vector<CardPtr>;

  explicit FightDataObject(const json& round = json());

  // --- round keys, with the values before any round set them
  int a0 = 0;
  // 0 ready, 1 battle, 2 end.
  int a1 = 0;
  json a2;
  int b1 = -1;
  int b2 = 0;
  int b3 = 0;
  // One image id, or the day and the night id joined by ";"; empty while none was sent.
  std::string b4;
  int b5 = 0;
  json p0;
  std::string p1;
  int p2 = -1;
  int p3 = 0;
  int p4 = 0;
  std::string p5;
  json p6;
  int p7 = 0;
  int e1 = 0;
  json e2;
  json e3;
  json e4;
  int e5 = 0;
  int e6 = 0;
  int e7 = 0;
  json e8;
  int e9 = 0;

  // --- kept by the client
  std::vector<EnemyPtr> enemyList;
  CardList myCardPile;
  CardList myPlayCard;
  // The player's total HP; -1 until the first p2 is known.
  int mytHp = -1;
  bool isAuto = false;
  std::vector<int> cardShortIDArr;
  std::vector<int> enemyShortIDArr;
  std::map<int, ShortIdEntry> shortIDList;
  // The opposing player's cards by owned id.
  std::map<long long, CardPtr> enemyCardList;
  // Rounds merged so far.
  int mergedRounds = 0;

  // Merges one round: the copy rule, the total HP, the short-id table, the opponents and, on the
  // first round against a player, that player's cards.
  void mergeRound(const json& round);
  // The same, the round's plain values (actions, id and hit point tables) moved into the record
  // rather than copied: for a round that is not read again.
  void mergeRound(json&& round);
  // Rebuilds the hand from p1 (from p6 when the record has it, else from the player's own cards);
  // nothing when p1 is empty or no card short id is known.
  void updataMyCardPile();
  // Every card of the player in this fight (its short ids so far), found as the hand finds them.
  CardList myDeck() const;

  std::optional<ShortIdEntry> shortIDToRealId(int shortId) const;
  EnemyPtr getEnemy(int shortId) const;
  // The card of the hand with that short id.
  CardPtr getMyCard(int shortId) const;
  // The opposing player's card with that owned id.
  CardPtr getEnemyCard(long long ownedId) const;

 protected:
  const FieldTableBase& fieldTable() const override;

 private:
  void deriveFromRound(const json& round);
  void updateShortIds();
  void buildEnemies();
  void updateEnemies(const json& round);
  void buildEnemyCards();
  CardPtr myCardRecord(int shortId) const;
};

using FightDataPtr = std::shared_ptr<FightDataObject>;

}  // namespace dorvane
