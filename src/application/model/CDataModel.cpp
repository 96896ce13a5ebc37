/*
 * Keeps the signed-in player's cards, equipment, props, line-up and placement in step with server
 * replies. A card or equipment block is matched by user id to an owned record and laid over it, or
 * a new record is built from the template, its health and attack are worked out, and it is
 * appended and indexed. Line-up and placement blocks find their records through the same id
 * lookup, so the owned copies must be stored before the blocks that name them. Removals touch only
 * the owned lists, and logout empties the data before it signals the other holders of player
 * state.
 */
#include "application/model/CDataModel.h"

#include <algorithm>

#include "application/GameConfig.h"
#include "application/model/CardProxy.h"
#include "application/model/EquipProxy.h"
#include "application/model/ItemProxy.h"
#include "application/utils/StaticFunctionClass.h"
#include "application/utils/TextList.h"
#include "application/vo/object/FieldTable.h"
#include "engine/data/TextConvert.h"

namespace dorvane {

namespace {

// Compares addresses, not ids, so another record with the same user id stays. The order of the
// remaining records is kept.
template <typename T, typename U>
void removeByIdentity(std::vector<std::shared_ptr<T>>& list, const U* record) {
  list.erase(std::remove_if(list.begin(), list.end(), [record](const auto& r) { return r.get() == record; }),
             list.end());
}

// A reply map's key read as the copy rule reads a text: blank is 0, a text that is no number is 0.
double keyNumber(std::string_view key) {
  if (engine::trimText(key).empty()) return 0.0;
  return engine::textToDouble(key).value_or(0.0);
}

// Grows the list for a reply of `more` records at once, doubling at the least so that many small
// replies still grow it in amortised steps.
template <typename T>
std::size_t reserveFor(std::vector<T>& list, std::size_t more) {
  // With 100 records in a capacity of 100 and 3 more coming, want is 103 but room is made for 200.
  // The result is the record total, 103, which the callers pass on to the id index.
  const std::size_t want = list.size() + more;
  if (want > list.capacity()) list.reserve(std::max(want, 2 * list.capacity()));
  return want;
}

// A block without the key gives template id 0. The cast drops a fraction, so 12.7 becomes 12.
long long templateId(const nlohmann::json& block, const char* key) {
  const auto it = block.find(key);
  if (it == block.end()) return 0;
  return static_cast<long long>(FieldTableBase::toReal(*it));
}

// The formulas read the record itself, so this has to run after a block has been laid over it;
// earlier, the values would come from the old fields.
void refreshCard(CardObject& c) {
  c.hp = StaticFunctionClass::getCardHpFormula(c);
  c.atk = StaticFunctionClass::getCardAtkFormula(c);
}

void refreshEquip(EquipObject& e) {
  e.hp = StaticFunctionClass::getEquipHpFormula(e);
  e.atk = StaticFunctionClass::getEquipAtkFormula(e);
}

// Null entries are skipped. Copies of one template at levels 3, 7 and 5 give a single entry of 7.
template <typename T, typename IdOf>
std::map<long long, int> highestLevels(const std::vector<std::shared_ptr<T>>& list, IdOf idOf) {
  std::map<long long, int> dic;
  for (const auto& r : list) {
    if (!r) continue;
    const long long id = idOf(*r);
    auto it = dic.find(id);
    if (it == dic.end()) dic.emplace(id, r->level);
    else if (r->level > it->second) it->second = r->level;
  }
  return dic;
}

}  // namespace

// --- lookups

CDataModel::CDataModel() {
  // The leaving player's index goes with the lists.
  forgetIndex_ = bowOutSignal.add([this] {
    cardIndex_.clear();
    equipIndex_.clear();
  });
}

// Const for callers, yet the lookup may rebuild the mutable index when the list no longer matches
// what the index last saw.
CardPtr CDataModel::getCard(double id) const { return cardIndex_.find(cardArray, id); }

EquipPtr CDataModel::getEquip(double id) const { return equipIndex_.find(equipArray, id); }

ItemPtr CDataModel::getItem(long long propId) const {
  for (const auto& p : propCard)
    if (p && p->propId == propId) return p;
  return nullptr;
}

CDataModel::EquipList CDataModel::getEquipType(int type, int stype) const {
  EquipList out;
  for (const auto& e : equipArray)
    if (e && e->equipType == type && (stype == -1 || e->equipStype == stype)) out.push_back(e);
  return out;
}

// Reads each piece's own layout_line rather than teamEquipList, so a piece removed from equipArray
// is gone from the result at once, even while teamEquipList still holds it.
std::optional<CDataModel::EquipLine> CDataModel::getTeamLineEquip(int line) const {
  if (equipArray.empty()) return std::nullopt;
  EquipLine placed;
  for (const auto& e : equipArray)
    if (e && e->layout_line == line) placed[e->layout_pos] = e;
  return placed;
}

EquipPtr CDataModel::getTeamPosEquip(int line, int pos) const {
  for (const auto& e : equipArray)
    if (e && e->layout_line == line && e->layout_pos == pos) return e;
  return nullptr;
}

std::map<long long, int> CDataModel::getCardDic() const {
  return highestLevels(cardArray, [](const CardObject& c) { return static_cast<long long>(c.cardId); });
}

std::map<long long, int> CDataModel::getEquipDic() const {
  return highestLevels(equipArray, [](const EquipObject& e) { return static_cast<long long>(e.equipId); });
}

void CDataModel::addCardNum(long long cardId) { ++cardNum[cardId]; }

// --- capacity tests

bool CDataModel::isCanEquipMax(const EquipPtr& equip) const {
  // A null piece sets no limit. Otherwise, with haveMax 2, one placed copy gives 1 < 2 and true,
  // while two placed copies give false.
  if (!equip) return true;
  auto placed = [](const EquipObject& e) { return e.layout_line > 0 && e.layout_pos > 0; };
  int count = 0;
  bool listed = false;
  for (const auto& e : equipArray) {
    if (!e) continue;
    if (e == equip) listed = true;
    if (e->equipId == equip->equipId && placed(*e)) ++count;
  }
  // A piece that is not one of the owned records still counts itself when it is placed.
  if (!listed && placed(*equip)) ++count;
  return count < equip->haveMax;
}

// Compares template ids, so a second copy with its own user id is refused as well. The answer
// follows teamList, which changes only with a new line-up or at logout.
bool CDataModel::isCanCard(const CardPtr& card) const {
  if (!card) return true;
  for (const auto& [slot, c] : teamList)
    if (c && c->cardId == card->cardId) return false;
  return true;
}

// --- removals

void CDataModel::deleteCard(CardList& list) {
  // The argument must be a list of its own: passing cardArray itself would erase from the vector
  // being walked.
  for (const auto& c : list) removeByIdentity(cardArray, c.get());
  list.clear();
}

void CDataModel::deleteEquip(EquipList& list) {
  for (const auto& e : list) removeByIdentity(equipArray, e.get());
  list.clear();
}

void CDataModel::deleteCardOrEquip(CopyList& list) {
  for (const auto& r : list) deleteItem(r);
  list.clear();
}

// The record's runtime type chooses the list; a record that is neither a card nor equipment
// changes nothing.
void CDataModel::deleteItem(const std::shared_ptr<BaseCardObject>& record) {
  if (!record) return;
  if (auto* card = dynamic_cast<CardObject*>(record.get())) removeByIdentity(cardArray, card);
  else if (auto* equip = dynamic_cast<EquipObject*>(record.get())) removeByIdentity(equipArray, equip);
}

bool CDataModel::removeCardById(double id) {
  // The local pointer keeps the record alive through the erase. The index needs no notice here,
  // because the next lookup sees the changed list length and rebuilds.
  CardPtr c = getCard(id);
  if (!c) return false;
  removeByIdentity(cardArray, c.get());
  return true;
}

bool CDataModel::removeEquipById(double id) {
  EquipPtr e = getEquip(id);
  if (!e) return false;
  removeByIdentity(equipArray, e.get());
  return true;
}

// --- reply blocks

UserObject& CDataModel::installUserObject() {
  // The model and the configuration share one object from here on, so a player block laid over it
  // shows in both.
  if (!userObject) {
    GameConfig& config = GameConfig::getInstance();
    if (!config.initUserInfo) config.initUserInfo = UserObject::makePlayerRecord();
    userObject = config.initUserInfo;
  }
  return *userObject;
}

CDataModel::CopyResult<CardObject> CDataModel::putCard(double userCardId, const json& block) {
  if (!block.is_object()) return {};
  // An owned copy is changed in place, so the line-up and any screen holding the same object see
  // the new values.
  if (CardPtr owned = getCard(userCardId)) {
    owned->setObject(block);
    // The block may have overwritten the id, which would leave the index filed under the old one.
    if (owned->id != userCardId) cardIndex_.invalidate();
    refreshCard(*owned);
    return {owned, false};
  }
  CardPtr card = CardProxy::getInstance().getCard(templateId(block, "cardId"));
  if (!card) return {};
  // Set before the block is laid over, so an "id" inside the block has the last word.
  card->id = userCardId;
  card->setObject(block);
  refreshCard(*card);
  cardArray.push_back(card);
  // Has to follow both setObject and push_back: the index files the record under its final id and
  // expects the list to be exactly one longer than it last saw.
  cardIndex_.appended(cardArray, card);
  addCardNum(static_cast<long long>(card->cardId));
  return {card, true};
}

CDataModel::CopyResult<CardObject> CDataModel::putCard(std::string_view userCardId, const json& block) {
  return putCard(keyNumber(userCardId), block);
}

void CDataModel::reserveCards(std::size_t more) { cardIndex_.reserve(reserveFor(cardArray, more)); }

void CDataModel::reserveEquips(std::size_t more) { equipIndex_.reserve(reserveFor(equipArray, more)); }

// Takes the same path as putCard, with the equipment index and formulas.
CDataModel::CopyResult<EquipObject> CDataModel::putEquip(double userEquipId, const json& block) {
  if (!block.is_object()) return {};
  if (EquipPtr owned = getEquip(userEquipId)) {
    owned->setObject(block);
    if (owned->id != userEquipId) equipIndex_.invalidate();
    refreshEquip(*owned);
    return {owned, false};
  }
  EquipPtr equip = EquipProxy::getInstance().getEquip(templateId(block, "equipId"));
  if (!equip) return {};
  equip->id = userEquipId;
  equip->setObject(block);
  refreshEquip(*equip);
  equipArray.push_back(equip);
  equipIndex_.appended(equipArray, equip);
  return {equip, true};
}

CDataModel::CopyResult<EquipObject> CDataModel::putEquip(std::string_view userEquipId, const json& block) {
  return putEquip(keyNumber(userEquipId), block);
}

ItemPtr CDataModel::putProp(long long propId, int count) {
  ItemPtr prop = getItem(propId);
  if (!prop) {
    prop = ItemProxy::getInstance().getItem(propId);
    // No prop table, or a prop it does not know.
    if (!prop || prop->propId == 0 || prop->propId != propId) return nullptr;
    propCard.push_back(prop);
  }
  // The count replaces the old one and is not added: owning 5 and receiving 3 leaves 3.
  prop->num = count;
  return prop;
}

// For "12,3;15", prop 12 gets count 3 and prop 15, which has no count, gets 0. Props the text does
// not name keep their counts.
void CDataModel::putPropText(std::string_view text) {
  if (text.empty()) return;
  for (const std::string& pair : TextList::split(text, ";")) {
    if (pair.empty()) continue;
    const auto fields = TextList::split(pair, ",");
    const long long id = static_cast<long long>(FieldTableBase::toReal(nlohmann::json(fields[0])));
    const int count = fields.size() > 1 ? FieldTableBase::toInt32(nlohmann::json(fields[1])) : 0;
    putProp(id, count);
  }
}

void CDataModel::setLineUp(std::string_view cardList) {
  // Every slot empties, whatever number it has: a slot outside the rules' range must not keep a
  // card that the new line-up left out.
  for (auto& [slot, card] : teamList)
    if (card) card->teamIndex = 0;
  teamList.clear();
  teamListNum = 0;
  int cost = 0;
  const auto ids = TextList::split(cardList, ",");
  for (std::size_t i = 0; i < ids.size(); ++i) {
    const double id = FieldTableBase::toReal(nlohmann::json(ids[i]));
    // Written as a negation so that a NaN id is skipped along with 0 and negative ones.
    if (!(id > 0)) continue;
    CardPtr card = getCard(id);
    if (!card) continue;
    // The slot comes from the place in the text, so gaps stay open. For "501,0,777" with both
    // cards owned and costing 4 and 6, slots 1 and 3 are filled, teamListNum is 2 and the cost is
    // 10.
    const int slot = static_cast<int>(i) + 1;
    card->teamIndex = slot;
    teamList[slot] = card;
    cost += card->cardCost;
    ++teamListNum;
  }
  if (userObject) userObject->teamCost = cost;
}

void CDataModel::setEquipPlacement(const json& equipList) {
  const int lines = GameConfig::getInstance().teamMaxNum;
  for (int line = 1; line <= lines; ++line) teamEquipList[line];
  for (auto& [line, positions] : teamEquipList) {
    for (auto& [pos, piece] : positions) {
      // Reaches pieces that have left equipArray but are still held by the old placement; the loop
      // over equipArray below would miss them.
      if (piece) piece->layout_line = piece->layout_pos = 0;
    }
    positions.clear();
  }
  // The block is the whole placement: a piece it does not name is worn nowhere.
  for (const auto& e : equipArray)
    if (e) e->layout_line = e->layout_pos = 0;
  // A block with the wrong number of lines is dropped whole, after everything has been taken off.
  if (!equipList.is_array() || static_cast<int>(equipList.size()) != lines) return;
  for (int i = 0; i < lines; ++i) {
    const json& ids = equipList[static_cast<std::size_t>(i)];
    if (!ids.is_array()) continue;
    for (std::size_t j = 0; j < ids.size(); ++j) {
      const double id = FieldTableBase::toReal(ids[j]);
      if (!(id > 0)) continue;
      EquipPtr piece = getEquip(id);
      if (!piece) continue;
      piece->layout_line = i + 1;
      piece->layout_pos = static_cast<int>(j) + 2;
      teamEquipList[i + 1][piece->layout_pos] = piece;
    }
  }
}

// --- logout

void CDataModel::bowOut() {
  GameConfig& config = GameConfig::getInstance();
  // A fresh default record for the model and the configuration alike: the old default record
  // became the leaving player's own once the first player block was laid over it.
  config.initUserInfo = UserObject::makePlayerRecord();
  // The pointer is replaced and the old record is not wiped, so whoever still holds it keeps
  // seeing the leaving player's values.
  userObject = config.initUserInfo;

  cardArray.clear();
  equipArray.clear();
  propCard.clear();
  teamList.clear();
  teamListNum = 0;
  teamEquipList.clear();
  cardNum.clear();
  tollArr.clear();

  // Without a stored login path the current main path stays in use.
  if (!config.apiLoginPath.empty()) config.apiMainPath = config.apiLoginPath;

  // The rest of what belongs to the leaving account.
  config.tid.clear();
  config.accId = 0;
  config.isOpenAutoFight = false;
  config.initActivity = json::object();

  // Every proxy and record holding the player's state forgets it through its own LogoutReset.
  bowOutSignal.dispatch();
}

}  // namespace dorvane
