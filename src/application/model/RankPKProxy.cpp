/*
 * Keeps the ranked match's state and does the work behind it: finding the reward for a rank,
 * timing the cool-down and rebuilding a rival's line-up from a reply. The line-up is built in two
 * stages, first the pieces and cards by id, then their places, which are looked up among the
 * objects just made. Equipment lines are then read from the layout fields those places set, also
 * by RivalTeamEquip through a callback. The reward table is pulled from TableKeeper when a rank is
 * looked up.
 */
#include "application/model/RankPKProxy.h"

#include <string>

#include "application/GameConfig.h"
#include "application/controller/result/pvp/AddRankFightNumController.h"
#include "application/controller/result/pvp/ClearRankFightTimeController.h"
#include "application/controller/result/pvp/RivalLayoutController.h"
#include "application/controller/result/pvp/SelectRankPKFightController.h"
#include "application/controller/result/pvp/SelectRankPKRankController.h"
#include "application/controller/result/pvp/selectRankReportInfoController.h"
#include "application/controller/resources/TableKeeper.h"
#include "application/model/CardProxy.h"
#include "application/model/EquipProxy.h"
#include "application/utils/StaticFunctionClass.h"
#include "application/view/ui/components/card/RivalTeamEquip.h"
#include "engine/data/Json.h"

namespace dorvane {

namespace {

constexpr const char* kArenaBackdrop = "30000001;30000002";
// The fixed number of equipment lines of a line-up.
constexpr std::size_t kEquipLines = 20;

// The whole text must be a number: stoll stops at the first foreign character, so "12a" is refused
// by the length check, while empty or out-of-range text throws and is refused too. The value in
// out counts only when the result is true.
bool readsAsInt(const std::string& s, long long& out) {
  try {
    std::size_t used = 0;
    out = std::stoll(s, &used);
    return used == s.size();
  } catch (...) {
    return false;
  }
}

}  // namespace

RankPKProxy& RankPKProxy::getInstance() {
  static RankPKProxy instance;
  return instance;
}

// The callback captures this, which keeps pointing at the right object because the proxy is a
// single instance that cannot be copied.
RankPKProxy::RankPKProxy() {
  RivalTeamEquip::getInstance().setSource([this](int line) { return getTeamLineEquip(line); });
}

// Ids are compared exactly as doubles, which is reliable for whole numbers up to 2^53.
RankPKProxy::CardPtr RankPKProxy::getCard(double id) const {
  if (!rivalCardArray) return nullptr;
  for (const auto& c : *rivalCardArray)
    if (c && c->id == id) return c;
  return nullptr;
}

RankPKProxy::EquipPtr RankPKProxy::getEquip(double id) const {
  if (!rivalEquipArray) return nullptr;
  for (const auto& e : *rivalEquipArray)
    if (e && e->id == id) return e;
  return nullptr;
}

// No equipment at all gives nothing, while equipment with none on this line gives an empty map. If
// two pieces share a position, the later one in the array stays.
std::optional<CDataModel::EquipLine> RankPKProxy::getTeamLineEquip(int line) const {
  if (!rivalEquipArray || rivalEquipArray->empty()) return std::nullopt;
  CDataModel::EquipLine out;
  for (const auto& e : *rivalEquipArray)
    if (e && e->layout_line == line) out[e->layout_pos] = e;
  return out;
}

void RankPKProxy::setRankAwardXml(std::shared_ptr<const engine::XmlDocument> doc) { rankAward_ = std::move(doc); }

// A kept table replaces one given through setRankAwardXml; a kept entry without a document leaves
// the current table alone.
void RankPKProxy::takeKept() const {
  if (auto kept = TableKeeper::getInstance().take("rankAwardxml"); kept && kept->xml) rankAward_ = kept->xml;
}

RankPKProxy::json RankPKProxy::getRankAwardObj(int rank) const {
  takeKept();
  if (!rankAward_ || !rankAward_->ok()) return nullptr;
  for (pugi::xml_node row = rankAward_->root().child("rankAward"); row; row = row.next_sibling("rankAward")) {
    const int start = row.attribute("rankStart").as_int();
    const int end = row.attribute("rankEnd").as_int();
    // Both ends belong to the range, so a row from 11 to 20 covers rank 11 as well as rank 20.
    if (start <= rank && rank <= end) {
      return json{{"id", row.attribute("id").as_int()},
                  {"rankStart", start},
                  {"rankEnd", end},
                  {"desc", row.attribute("desc").as_string()},
                  {"award", row.attribute("award").as_string()}};
    }
  }
  return nullptr;
}

RankPKProxy::Reward RankPKProxy::getRankReward(int rank) const {
  Reward r;
  const json row = getRankAwardObj(rank);
  if (!row.is_object()) return r;
  const std::string award = row["award"].get<std::string>();
  std::size_t pos = 0;
  // Entries are split at ';' and their fields at ','. For example "0,990001,500;0,990003,20" gives
  // coin 500 and prestige 20. A trailing ';' yields one last empty entry, which has too few fields
  // and is ignored.
  while (pos <= award.size()) {
    std::size_t end = award.find(';', pos);
    if (end == std::string::npos) end = award.size();
    const std::string entry = award.substr(pos, end - pos);
    std::vector<std::string> parts;
    std::size_t p = 0;
    while (true) {
      const std::size_t c = entry.find(',', p);
      parts.push_back(entry.substr(p, c == std::string::npos ? std::string::npos : c - p));
      if (c == std::string::npos) break;
      p = c + 1;
    }
    long long kind = 0;
    long long amount = 0;
    // Only kind 0 entries with an id listed below count. An id that appears twice keeps the later
    // amount, as values are assigned and not summed.
    if (parts.size() >= 3 && readsAsInt(parts[0], kind) && kind == 0 && readsAsInt(parts[2], amount)) {
      if (parts[1] == "990001") r.coin = static_cast<int>(amount);
      else if (parts[1] == "990002") r.gold = static_cast<int>(amount);
      else if (parts[1] == "990003") r.prestige = static_cast<int>(amount);
    }
    pos = end + 1;
  }
  return r;
}

double RankPKProxy::coolDownLeft(double now) const {
  // With a start at 1000, a now of 1300 leaves 600 - 300 = 300 seconds, and from 1600 on the
  // answer is 0.
  const double elapsed = now - rankPKTime;
  return elapsed >= kCoolDown ? 0 : kCoolDown - elapsed;
}

void RankPKProxy::sendSelectRankPvp() { std::make_shared<SelectRankPKFightController>()->start(); }
void RankPKProxy::sendSelectRankPKRand(const Payload& data) {
  std::make_shared<SelectRankPKRankController>()->start(data);
}
void RankPKProxy::sendAddRankFightNum(const Payload& data) {
  std::make_shared<AddRankFightNumController>()->start(data);
}
void RankPKProxy::sendClearRankFightTime() { std::make_shared<ClearRankFightTimeController>()->start(); }
void RankPKProxy::sendRankReportInfo() { std::make_shared<selectRankReportInfoController>()->start(); }
void RankPKProxy::sendRivalLayout(const Payload& data) { std::make_shared<RivalLayoutController>()->start(data); }

std::vector<RankPKProxy::RivalPtr> RankPKProxy::rivalsOf(const json& list) {
  std::vector<RivalPtr> out;
  for (const json& entry : list) out.push_back(std::make_shared<PVPRivalObject>(entry));
  return out;
}

// Edits the reply in place and only its first round; a missing or 0 arena id, or one the
// configuration does not know, leaves the reply as it came.
void RankPKProxy::applyArenaBackdrop(json& reply) {
  if (!reply.is_object() || !reply.contains("round")) return;
  json& rounds = reply["round"];
  if (!rounds.is_array() || rounds.empty() || !rounds[0].is_object()) return;
  json& first = rounds[0];
  const long long arena = engine::readInt64(first, "e9", 0);
  if (arena == 0) return;
  if (GameConfig::getInstance().getPVPArenafBgObj(arena)) first["b4"] = kArenaBackdrop;
}

void RankPKProxy::rebuildRivalLayout(const json& reply) {
  // The previous rival is cleared before the reply is checked, so a reply without usable data
  // shows no line-up instead of the last one.
  rivalCardArray.reset();
  rivalEquipArray.reset();
  rivalTeamList.clear();
  if (!reply.is_object() || !reply.contains("rivalData") || !reply["rivalData"].is_object()) return;
  const json& rival = reply["rivalData"];

  if (const json* equips = engine::findKey(rival, "equipCard"); equips && equips->is_object()) {
    rivalEquipArray.emplace();
    for (const auto& [key, entry] : equips->items()) {
      if (!entry.is_object()) continue;
      EquipPtr equip = EquipProxy::getInstance().getEquip(engine::readInt64(entry, "equipId", 0));
      if (!equip) continue;
      // The object's key is the id of this piece, while equipId above only selects which equipment
      // it is; the layout lists below refer to the key.
      equip->id = engine::asDouble(json(key), 0);
      equip->setObject(entry);
      // Computed after setObject, so that the formulas see the values from the reply.
      equip->hp = StaticFunctionClass::getEquipHpFormula(*equip);
      equip->atk = StaticFunctionClass::getEquipAtkFormula(*equip);
      rivalEquipArray->push_back(std::move(equip));
    }
  }
  // Cards have to be built before cardList is read, because getCard searches this array.
  if (const json* cards = engine::findKey(rival, "guardCard"); cards && cards->is_object()) {
    rivalCardArray.emplace();
    for (const auto& [key, entry] : cards->items()) {
      if (!entry.is_object()) continue;
      CardPtr card = CardProxy::getInstance().getCard(engine::readInt64(entry, "cardId", 0));
      if (!card) continue;
      card->id = engine::asDouble(json(key), 0);
      card->setObject(entry);
      card->atk = StaticFunctionClass::getCardAtkFormula(*card);
      card->hp = StaticFunctionClass::getCardHpFormula(*card);
      rivalCardArray->push_back(std::move(card));
    }
  }
  if (const json* list = engine::findKey(rival, "cardList"); list && !list->is_null()) {
    const std::string text = engine::asString(*list);
    std::size_t pos = 0;
    int place = 0;
    // Each comma-separated slot counts, even an empty or zero one: "12,0,15" puts card 12 at place
    // 1 and card 15 at place 3, and place 2 has no entry.
    while (pos <= text.size()) {
      std::size_t end = text.find(',', pos);
      if (end == std::string::npos) end = text.size();
      const double id = engine::asDouble(json(text.substr(pos, end - pos)), 0);
      if (id > 0) {
        if (CardPtr card = getCard(id)) {
          card->teamIndex = place + 1;
          rivalTeamList[place + 1] = card;
        }
      }
      ++place;
      pos = end + 1;
    }
  }
  // The lines are used only when exactly kEquipLines came; otherwise the pieces keep the layout
  // they already have.
  if (const json* lines = engine::findKey(rival, "equipList");
      lines && lines->is_array() && lines->size() == kEquipLines) {
    for (std::size_t i = 0; i < lines->size(); ++i) {
      const json& line = (*lines)[i];
      if (!line.is_array()) continue;
      for (std::size_t j = 0; j < line.size(); ++j) {
        const double id = engine::asDouble(line[j], 0);
        if (id <= 0) continue;
        if (EquipPtr equip = getEquip(id)) {
          equip->layout_line = static_cast<int>(i) + 1;
          equip->layout_pos = static_cast<int>(j) + 2;
        }
      }
    }
  }
}

void RankPKProxy::dispose() {
  rankPKFightArr.reset();
  rankPKRankArr.reset();
  fightReportArr.reset();
  rankPKTime = 0;
  rankPKNum = 0;
  rankPKMyRank = 0;
  rankPKBuyNum = 0;
  rivalUserInfo.reset();
  rivalCardArray.reset();
  rivalEquipArray.reset();
  rivalTeamList.clear();
}

}  // namespace dorvane
