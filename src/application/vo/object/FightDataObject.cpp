/*
 * Merges fight rounds into one record and derives the fight's working state from it. A merge first
 * copies the round's keys through the field table, then deriveFromRound fixes the total HP,
 * extends the short-id table, and builds or updates the opponents. That table is the shared link:
 * opponents, the opposing player's cards and the hand are all resolved through it. The hand is not
 * part of a merge; updataMyCardPile has to be called after the round that brought its p1.
 */
#include "application/vo/object/FightDataObject.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "application/model/CardProxy.h"
#include "application/model/MonsterProxy.h"
#include "engine/data/Json.h"
#include "engine/data/TextConvert.h"

namespace dorvane {

namespace {

// The keys of an object read as short ids, in numeric order: the object itself keeps no order,
// and a numeric order is the order the server writes them in. Keys that are no number are left
// out.
std::vector<std::pair<int, const nlohmann::json*>> shortIdsOf(const nlohmann::json& object) {
  // The pointers refer to values inside `object`, so the list must be used before that object
  // changes.
  std::vector<std::pair<int, const nlohmann::json*>> ids;
  if (!object.is_object()) return ids;
  ids.reserve(object.size());
  for (auto it = object.begin(); it != object.end(); ++it) {
    const auto id = engine::textToInt64(it.key());
    if (id) ids.emplace_back(static_cast<int>(*id), &it.value());
  }
  // A stable insertion sort: the lists are short and std::stable_sort takes a buffer from the heap.
  const auto byId = [](const auto& a, const auto& b) { return a.first < b.first; };
  // Each step rotates one element into the sorted part before it: 10, 2, 3 becomes 2, 10, 3 and
  // then 2, 3, 10.
  for (auto it = ids.begin(); it != ids.end(); ++it) std::rotate(std::upper_bound(ids.begin(), it, *it, byId), it, it + 1);
  return ids;
}

// The value of an object under a short id, whatever text form the key takes.
const nlohmann::json* memberOf(const nlohmann::json& object, int shortId) {
  // The result points into `object`, not into the temporary list, so it stays valid after the
  // loop.
  for (const auto& [id, value] : shortIdsOf(object))
    if (id == shortId) return value;
  return nullptr;
}

std::string ownedKey(double realId) { return engine::numberToText(realId); }

// A fresh card-table record for an entry {cardId, cardLevel}; null when the table lacks the card.
CardPtr cardOfEntry(const nlohmann::json& entry, double ownedId) {
  // An entry without a cardId gives no card; one without a cardLevel keeps the level the table
  // record came with.
  if (!entry.is_object() || !engine::hasKey(entry, "cardId")) return nullptr;
  CardPtr card = CardProxy::getInstance().getCard(engine::readInt64(entry, "cardId"));
  if (!card) return nullptr;
  card->id = ownedId;
  card->level = engine::readInt(entry, "cardLevel", card->level);
  return card;
}

}  // namespace

FightDataObject::FightDataObject(const json& round) {
  // A record built without a round has merged none, so the first real round still counts as the
  // first.
  if (!round.is_null()) mergeRound(round);
}

void FightDataObject::mergeRound(const json& round) {
  if (!round.is_object()) return;
  setObject(round);
  deriveFromRound(round);
}

void FightDataObject::mergeRound(json&& round) {
  if (!round.is_object()) return;
  setObject(std::move(round));
  deriveFromRound(round);
}

// `round` keeps its keys and its scalar values; what it carried of the plain ones is read from
// the record, which holds it now either way.
void FightDataObject::deriveFromRound(const json& round) {
  // The first p2 received becomes the total: 30 followed by 25 leaves mytHp at 30. Until one
  // arrives both stay at -1 and the next merge tries again.
  if (mytHp < 0) mytHp = p2;
  // This must come first: buildEnemies walks enemyShortIDArr and buildEnemyCards searches
  // shortIDList, both filled here.
  updateShortIds();
  if (enemyList.empty()) buildEnemies();
  else updateEnemies(round);
  if (mergedRounds == 0 && e1 == 2) buildEnemyCards();
  ++mergedRounds;
}

// p0 and e2 stay in the record, so they are read again on each merge. A known id has its entry
// overwritten but keeps its place in the order list. Ids also outlive a replaced p0: {"1","2"}
// followed by {"3"} leaves cardShortIDArr at 1, 2, 3.
void FightDataObject::updateShortIds() {
  auto put = [this](int shortId, double realId, int type, std::vector<int>& order) {
    shortIDList[shortId] = ShortIdEntry{shortId, realId, type};
    if (std::find(order.begin(), order.end(), shortId) == order.end()) order.push_back(shortId);
  };
  for (const auto& [id, value] : shortIdsOf(p0)) put(id, engine::asDouble(*value), 1, cardShortIDArr);
  if (e1 == 1 || e1 == 2)
    for (const auto& [id, value] : shortIdsOf(e2)) put(id, engine::asDouble(*value), e1 == 1 ? 2 : 3, enemyShortIDArr);
}

void FightDataObject::buildEnemies() {
  // Without opponent ids the list stays empty, so the next merge comes back here instead of
  // updating.
  if (e1 <= 0 || shortIdsOf(e2).empty()) return;
  if (e1 == 1) {
    for (int shortId : enemyShortIDArr) {
      auto enemy = std::make_shared<EnemyObject>();
      enemy->shortId = shortId;
      enemy->type = 1;
      enemy->status = 1;
      const auto entry = shortIDToRealId(shortId);
      // A monster missing from the table still gets a record, so getEnemy can find its short id.
      if (auto monster = entry ? MonsterProxy::getInstance().getMonster(static_cast<long long>(entry->realId)) : nullptr) {
        enemy->name = monster->monsterName;
        enemy->iconidS = monster->monsterIconidS;
        enemy->iconidB = monster->monsterIconidB;
        enemy->shadow = monster->monsterShadow;
        enemy->hp = enemy->tHp = monster->monsterHp;
      }
      const json* hp = memberOf(e3, shortId);
      // A hit point value other than 0 in e3 overrides the table for both current and total: table
      // 500 with e3 320 gives 320 of 320.
      if (hp && engine::asInt(*hp) != 0) enemy->hp = enemy->tHp = engine::asInt(*hp);
      enemyList.push_back(enemy);
    }
  } else if (e1 == 2) {
    // The opposing player is a single opponent under short id -1; the short ids in e2 belong to
    // that player's cards, not to opponents.
    auto enemy = std::make_shared<EnemyObject>();
    enemy->shortId = -1;
    enemy->type = 2;
    enemy->status = 1;
    enemy->hp = enemy->tHp = e7;
    enemy->id = engine::readInt(e4, "uId");
    enemy->name = engine::readString(e4, "uName");
    enemy->iconidB = engine::readInt(e4, "image");
    enemy->shadow = engine::readInt(e4, "shadow");
    enemy->overCardNum = e5;
    enemy->totalCardNum = e6;
    enemyList.push_back(enemy);
  }
}

// e3 is applied only when this round carried the key; otherwise the older e3 still in the record
// would overwrite hit points with outdated values. enemyList must not be empty, which
// deriveFromRound checks before calling.
void FightDataObject::updateEnemies(const json& round) {
  // The hit points this round sent, as the record holds them now.
  if (engine::findKey(round, "e3") && e3.is_object()) {
    for (auto it = e3.begin(); it != e3.end(); ++it) {
      const auto id = engine::textToInt64(it.key());
      if (!id) continue;
      // Only the current hit points change; tHp keeps the total set when the opponent was built.
      if (auto enemy = getEnemy(static_cast<int>(*id))) enemy->hp = engine::asInt(it.value());
    }
  }
  const int left = engine::readInt(round, "e5");
  const int total = engine::readInt(round, "e6");
  if (left != 0) enemyList.front()->overCardNum = left;
  if (total != 0) enemyList.front()->totalCardNum = total;
}

void FightDataObject::buildEnemyCards() {
  if (!e8.is_object()) return;
  for (auto it = e8.begin(); it != e8.end(); ++it) {
    const auto owned = engine::textToDouble(it.key());
    if (!owned) continue;
    CardPtr card = cardOfEntry(it.value(), *owned);
    if (!card) continue;
    // The type is compared too, since the player's own cards and monsters share this table and may
    // have an equal realId.
    for (const auto& [shortId, entry] : shortIDList)
      if (entry.type == 3 && entry.realId == *owned) card->fCardIndex = shortId;
    enemyCardList[static_cast<long long>(*owned)] = card;
  }
}

void FightDataObject::updataMyCardPile() {
  // Returning before the clear keeps the previous hand.
  if (p1.empty() || cardShortIDArr.empty()) return;
  myCardPile.clear();
  std::size_t start = 0;
  // The last part sets `start` past the end, which stops the loop: "4,7" reads "4", moves to 2,
  // reads "7" and moves to 4. Empty parts are skipped as no number, and the hand keeps the order
  // of p1.
  while (start <= p1.size()) {
    const std::size_t end = p1.find(',', start);
    const std::string_view part = std::string_view(p1).substr(start, end == std::string::npos ? std::string::npos : end - start);
    start = end == std::string::npos ? p1.size() + 1 : end + 1;
    const auto shortId = engine::textToInt64(part);
    if (!shortId) continue;
    if (CardPtr card = myCardRecord(static_cast<int>(*shortId))) myCardPile.push_back(card);
  }
}

CardPtr FightDataObject::myCardRecord(int shortId) const {
  const auto entry = shortIDToRealId(shortId);
  if (!entry) return nullptr;
  CardPtr card;
  // Once p6 is an object it is the only source: a card it lacks gives null, with no fallback to
  // the player's own cards.
  if (p6.is_object()) {
    const json* given = engine::findKey(p6, ownedKey(entry->realId));
    card = given ? cardOfEntry(*given, entry->realId) : nullptr;
  } else {
    card = AppModelList::getInstance().cdataModel().getCard(entry->realId);
  }
  // getMyCard finds a hand card by this index, so it has to be set before the card enters the
  // pile.
  if (card) card->fCardIndex = shortId;
  return card;
}

// Cards come in the order their short ids were first seen; ids without a record are left out.
FightDataObject::CardList FightDataObject::myDeck() const {
  CardList deck;
  for (int shortId : cardShortIDArr)
    if (CardPtr card = myCardRecord(shortId)) deck.push_back(card);
  return deck;
}

// Returns a copy of the entry, which later merges do not alter.
std::optional<FightDataObject::ShortIdEntry> FightDataObject::shortIDToRealId(int shortId) const {
  auto it = shortIDList.find(shortId);
  if (it == shortIDList.end()) return std::nullopt;
  return it->second;
}

EnemyPtr FightDataObject::getEnemy(int shortId) const {
  for (const auto& enemy : enemyList)
    if (enemy->shortId == shortId) return enemy;
  return nullptr;
}

CardPtr FightDataObject::getMyCard(int shortId) const {
  for (const auto& card : myCardPile)
    if (card->fCardIndex == shortId) return card;
  return nullptr;
}

// The key is the owned id cut to a whole number, as buildEnemyCards stores it.
CardPtr FightDataObject::getEnemyCard(long long ownedId) const {
  auto it = enemyCardList.find(ownedId);
  return it == enemyCardList.end() ? nullptr : it->second;
}

const FieldTableBase& FightDataObject::fieldTable() const {
  // Only the round keys: the end round's result keys and the client's own fields are never
  // copied from a round.
  static const FieldTable<FightDataObject> table = [] {
    // Keys entered as plain are moved out of a round merged as an rvalue. deriveFromRound and what
    // it calls may therefore read only integer and text keys from the round itself, such as e5 and
    // e6.
    FieldTable<FightDataObject> t;
    t.integer("a0", &FightDataObject::a0)
        .integer("a1", &FightDataObject::a1)
        .plain("a2", &FightDataObject::a2)
        .integer("b1", &FightDataObject::b1)
        .integer("b2", &FightDataObject::b2)
        .integer("b3", &FightDataObject::b3)
        .text("b4", &FightDataObject::b4)
        .integer("b5", &FightDataObject::b5)
        .plain("p0", &FightDataObject::p0)
        .text("p1", &FightDataObject::p1)
        .integer("p2", &FightDataObject::p2)
        .integer("p3", &FightDataObject::p3)
        .integer("p4", &FightDataObject::p4)
        .text("p5", &FightDataObject::p5)
        .plain("p6", &FightDataObject::p6)
        .integer("p7", &FightDataObject::p7)
        .integer("e1", &FightDataObject::e1)
        .plain("e2", &FightDataObject::e2)
        .plain("e3", &FightDataObject::e3)
        .plain("e4", &FightDataObject::e4)
        .integer("e5", &FightDataObject::e5)
        .integer("e6", &FightDataObject::e6)
        .integer("e7", &FightDataObject::e7)
        .plain("e8", &FightDataObject::e8)
        .integer("e9", &FightDataObject::e9);
    return t;
  }();
  return table;
}

}  // namespace dorvane
