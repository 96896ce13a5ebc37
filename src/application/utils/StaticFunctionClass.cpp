/*
 * Works out game numbers from card and equipment records, the server's rules and the level table
 * in GameConfig, and builds small display pieces and prompts. The numbers rest on a few helpers:
 * materialBase feeds experience, silver and sale amounts, while getUserConfigObj feeds the level
 * climb and the overflow check. The ready-made prompts go through promptMsg, which refills one
 * shared record and dispatches it. State carries the return function, buyer and price from showing
 * a prompt to the press of its button, so a later prompt can replace them.
 */
#include "application/utils/StaticFunctionClass.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "application/GameConfig.h"
#include "application/controller/ErrorController.h"
#include "application/event/GameSignals.h"
#include "application/model/AppModelList.h"
#include "application/model/CardProxy.h"
#include "application/model/EquipProxy.h"
#include "application/model/SkillProxy.h"
#include "application/model/VitProxy.h"
#include "application/utils/TextList.h"
#include "application/utils/asset/BasisAssetsManager.h"
#include "application/vo/object/FieldTable.h"
#include "engine/data/Json.h"
#include "engine/data/TextConvert.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"
#include "engine/runtime/Application.h"

namespace dorvane {

namespace {

// No card or piece of equipment climbs past this level, whatever its table allows.
constexpr int kLevelCeiling = 50;
// Each material of the card's own template raises its cap by this much, as each break-through does.
constexpr int kLevelsPerSameName = 5;
// Counted per upgradeCaps in isExpOverflow: 3 break-throughs add 15 levels to levelBaseMax.
constexpr int kLevelsPerBreak = 5;

// Uses the field tables' own conversion, so computed amounts here and the texts read by asWhole
// become int by one rule.
int wrapInt32(double d) { return FieldTableBase::toInt32(nlohmann::json(d)); }

int asWhole(std::string_view text) { return FieldTableBase::toInt32(nlohmann::json(std::string(text))); }

// A borrowed pointer: fetch it for each calculation instead of keeping it, and allow for null,
// which the callers here turn into zero amounts.
const SystemObject* rules() { return GameConfig::getInstance().initSystemInfo.get(); }

// The base experience of a material: its rank's base, or its own total when larger.
double materialBase(const BaseCardObject& r) {
  // Stays 0 for a record that is neither card nor equipment; getMaxExp then gives 0 and only the
  // record's own maxExp counts.
  int rank = 0;
  if (const auto* card = dynamic_cast<const CardObject*>(&r)) rank = card->cardRank;
  else if (const auto* equip = dynamic_cast<const EquipObject*>(&r)) rank = equip->equipRank;
  // With a rank base of 300, a maxExp of 0 gives 300 and a maxExp of 1200 gives 1200.
  return std::max(StaticFunctionClass::getMaxExp(rank), r.maxExp);
}

// The 0 for a record of neither kind keeps it out of the experience in getExpAndMoney, though its
// base still enters the silver.
int expMultipleOf(const BaseCardObject& r) {
  if (const auto* card = dynamic_cast<const CardObject*>(&r)) return card->expMultiple;
  if (const auto* equip = dynamic_cast<const EquipObject*>(&r)) return equip->expMultiple;
  return 0;
}

// The 0 fallback still produces an entry in dataItemId, so that text keeps as many entries as
// dataId.
double tableIdOf(const BaseCardObject& r) {
  if (const auto* card = dynamic_cast<const CardObject*>(&r)) return card->cardId;
  if (const auto* equip = dynamic_cast<const EquipObject*>(&r)) return equip->equipId;
  return 0;
}

// `known` is reported apart from the rank because 0 alone could not tell a record of another kind
// from one whose rank is 0.
int rankOf(const BaseCardObject& r, bool& known) {
  known = true;
  if (const auto* card = dynamic_cast<const CardObject*>(&r)) return card->cardRank;
  if (const auto* equip = dynamic_cast<const EquipObject*>(&r)) return equip->equipRank;
  known = false;
  return 0;
}

// Texts hold ten-thousandths: "2500" becomes 0.25. One that is no number becomes NaN, which keeps
// the other values at their indexes and carries through any sum made with it.
std::vector<double> fractions(const std::vector<std::string>& values) {
  std::vector<double> out;
  out.reserve(values.size());
  for (const auto& v : values) {
    const auto d = engine::textToDouble(v);
    out.push_back(d ? *d / 10000.0 : std::nan(""));
  }
  return out;
}

// The first occurrence of `find` replaced.
std::string replaceFirst(std::string text, std::string_view find, std::string_view with) {
  const auto at = text.find(find);
  if (at != std::string::npos) text.replace(at, find.size(), with);
  return text;
}

// An unknown word falls back to the centre, here and in vAlignOf.
engine::HAlign hAlignOf(std::string_view a) {
  if (a == "left") return engine::HAlign::Left;
  if (a == "right") return engine::HAlign::Right;
  return engine::HAlign::Center;
}

engine::VAlign vAlignOf(std::string_view a) {
  if (a == "top") return engine::VAlign::Top;
  if (a == "bottom") return engine::VAlign::Bottom;
  return engine::VAlign::Center;
}

// The characters of a UTF-8 text, one piece each; a stray byte counts as one character.
std::vector<std::string> utf8Characters(std::string_view text) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte gives the length: 0xE6 shifted right by 4 is 0xE, so three bytes. A
    // continuation byte such as 0x80 fits no pattern and counts as 1, so the loop keeps advancing.
    std::size_t n = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
    // A character cut off by the end of the text keeps just the bytes that are there.
    if (i + n > text.size()) n = text.size() - i;
    out.emplace_back(text.substr(i, n));
    i += n;
  }
  return out;
}

// The key is added only for a callable function, so its presence in the payload means there is
// something to call.
void openRechargeList(const StaticFunctionClass::Fun& returnFun) {
  Payload p = Payload::named("rechange_list_view");
  if (returnFun) p.withAny("returnFun", returnFun);
  GameSignals::popupViewSignal.dispatch(p);
}

}  // namespace

// Lives as long as the process. The scales, the experience bases and the stamina buyer each carry
// what is needed to notice that they have gone stale: the sizes, the source text and a weak
// pointer.
struct StaticFunctionClass::State {
  // Scales by type, for the sizes they were worked out for.
  std::map<int, double> scaleDic;
  // Same order as the array in scaleDic(): stageWidth, stageHeight, stageFullWidth,
  // stageFullHeight.
  int scaleSizes[4] = {0, 0, 0, 0};
  std::shared_ptr<PromptObject> prompt = std::make_shared<PromptObject>();
  // The return function of the ingot prompt (the stamina prompt writes it too).
  Fun returnFun;
  // The stamina prompt's player and price, between showing it and its OK. Held weakly: after a
  // logout the OK of a prompt still on screen buys nothing for the next player.
  std::weak_ptr<UserObject> vitUser;
  // Serves only the local check against money1 when OK is pressed; sendBuyVit is given no price.
  int vitPrice = 0;
  // Base experience by rank, for the rankExp text it was read from: choosing another server
  // brings its own rules.
  std::string rankExpSource;
  // Index 0 holds rank 1.
  std::vector<int> rankExp;
  // Needed because rankExpSource starts empty, which is also what missing rules give; the flag
  // tells unread from read and empty.
  bool rankExpRead = false;
};

// Built on the first call, so the prompt record exists whenever a method asks for it, whatever the
// start-up order of other statics.
StaticFunctionClass::State& StaticFunctionClass::state() {
  static State s;
  return s;
}

// ===== Card and equipment rules

int StaticFunctionClass::getHP(int level, int base, int growth) {
  // 32-bit arithmetic, wrapping as the server's does.
  const auto v = static_cast<std::int64_t>(base) + (static_cast<std::int64_t>(level) - 1) * growth;
  // Level 10, base 100 and growth 15 give 100 + 9 × 15 = 235. The sum is made in 64 bits and cut
  // to the low 32, avoiding signed overflow: base 2147483647 with growth 1 at level 2 becomes
  // −2147483648.
  return static_cast<int>(static_cast<std::uint32_t>(v));
}

int StaticFunctionClass::getATK(int level, int base, int growth) { return getHP(level, base, growth); }

int StaticFunctionClass::getCardHpFormula(const CardObject& card, int kind) {
  return kind == 1 ? getHP(card.level, card.hpBase, card.hpUpgrade) : 0;
}

int StaticFunctionClass::getCardAtkFormula(const CardObject& card, int kind) {
  return kind == 1 ? getATK(card.level, card.atkBase, card.atkUpgrade) : 0;
}

int StaticFunctionClass::getEquipHpFormula(const EquipObject& equip, int kind) {
  return kind == 1 ? getHP(equip.level, equip.hpBase, equip.hpUpgrade) : 0;
}

int StaticFunctionClass::getEquipAtkFormula(const EquipObject& equip, int kind) {
  return kind == 1 ? getATK(equip.level, equip.atkBase, equip.atkUpgrade) : 0;
}

// The level plays no part for cards, unlike equipment: the fractions come straight from
// cardBaseProperty.
std::optional<std::vector<double>> StaticFunctionClass::getCardPropertyFormula(const CardObject* card, int kind) {
  if (!card || kind != 1) return std::nullopt;
  const auto values = TextList::split(card->cardBaseProperty, ";");
  // A returned vector has at least twelve entries, so indexes 0 to 11 exist; further values are
  // passed on as well.
  if (values.size() < 12) return std::nullopt;
  return fractions(values);
}

std::optional<std::vector<double>> StaticFunctionClass::getEquipPropertyFormula(const EquipObject* equip, int kind) {
  if (!equip || kind != 1) return std::nullopt;
  const auto base = TextList::split(equip->propertyBase, ";");
  const auto upgrade = TextList::split(equip->propertyUpgrade, ";");
  // Equal lengths are required because the loop below reads both vectors at the same index.
  if (base.size() < 12 || base.size() != upgrade.size()) return std::nullopt;
  std::vector<double> out = fractions(base);
  const std::vector<double> gain = fractions(upgrade);
  // Base "1000", upgrade "50" and level 11 give 0.1 + 10 × 0.005 = 0.15; level 1 leaves the base
  // as it is.
  for (std::size_t i = 0; i < out.size(); ++i) out[i] += (equip->level - 1) * gain[i];
  return out;
}

// Parses the rankExp text once and keeps the result, since this runs for each material of a list.
// With "100,300,900", rank 2 gives 300.
int StaticFunctionClass::getMaxExp(int rank) {
  State& s = state();
  const SystemObject* r = rules();
  const std::string source = r ? r->rankExp : std::string();
  // Comparing the text itself renews the cache when the rules are replaced, without anyone having
  // to announce the change.
  if (!s.rankExpRead || s.rankExpSource != source) {
    s.rankExpSource = source;
    s.rankExp = source.empty() ? std::vector<int>{} : TextList::splitInts(source, ",");
    s.rankExpRead = true;
  }
  // Checked before the subtraction below, so rank 0 or a rank past the list never becomes an
  // index.
  if (rank < 1 || rank > static_cast<int>(s.rankExp.size())) return 0;
  return s.rankExp[static_cast<std::size_t>(rank - 1)];
}

// Base 300, expMultiple 2 and upgradeExpRate 0.5 give 300. Without rules the rate is 0 and so is
// the result.
double StaticFunctionClass::getCardExp(const CardObject& card) {
  const SystemObject* r = rules();
  return materialBase(card) * card.expMultiple * (r ? r->upgradeExpRate : 0.0);
}

double StaticFunctionClass::getEquipExp(const EquipObject& equip) {
  const SystemObject* r = rules();
  return materialBase(equip) * equip.expMultiple * (r ? r->upgradeExpRate : 0.0);
}

// Adds the unrounded values, whereas getExpAndMoney turns its total into an int; the two can
// differ by a fraction.
double StaticFunctionClass::getCardAllExp(const CardList& cards) {
  double sum = 0;
  for (const auto& c : cards)
    if (c) sum += getCardExp(*c);
  return sum;
}

double StaticFunctionClass::getEquipAllExp(const EquipList& equips) {
  double sum = 0;
  for (const auto& e : equips)
    if (e) sum += getEquipExp(*e);
  return sum;
}

// Sums the materials first and applies the rates once. Bases 300 and 100 with multiples 2 and 1
// give sums of 700 and 400; at upgradeExpRate 0.5 and coinExpRate 0.2 that is 350 experience and
// 40 silver. Null entries are passed over, and the returned reference is `out` itself.
StaticFunctionClass::ExpAndMoney& StaticFunctionClass::getExpAndMoney(const CopyList& materials, ExpAndMoney& out) {
  double exp = 0, money = 0;
  // The loop appends, so a reused `out` must lose the ids of the previous selection first.
  out.dataId.clear();
  out.dataItemId.clear();
  for (const auto& m : materials) {
    if (!m) continue;
    const double base = materialBase(*m);
    exp += base * expMultipleOf(*m);
    money += base;
    out.dataId += engine::numberToText(m->id) + ",";
    out.dataItemId += engine::numberToText(tableIdOf(*m)) + ",";
  }
  const SystemObject* r = rules();
  const double upgradeRate = r ? r->upgradeExpRate : 0.0;
  const double coinRate = r ? r->coinExpRate : 0.0;
  // The silver ignores expMultiple; the experience counts it.
  out.exp = wrapInt32(exp * upgradeRate);
  // The silver takes both rates, the experience only upgradeExpRate.
  out.money = wrapInt32(money * upgradeRate * coinRate);
  return out;
}

StaticFunctionClass::ExpAndMoney StaticFunctionClass::getExpAndMoney(const CopyList& materials) {
  ExpAndMoney out;
  getExpAndMoney(materials, out);
  return out;
}

namespace {

// For a break-through, upgradeExpRate takes the place of sellCoinRate. A base sum of 1000 with
// coinExpRate 0.2 and sellCoinRate 0.5 sells for 100. Without rules the amount is 0.
int moneyOfBase(double baseSum, bool isBreak) {
  const SystemObject* r = GameConfig::getInstance().initSystemInfo.get();
  if (!r) return 0;
  const double rate = isBreak ? r->upgradeExpRate : r->sellCoinRate;
  return wrapInt32(baseSum * r->coinExpRate * rate);
}

}  // namespace

int StaticFunctionClass::getExpMoney(const BaseCardObject& one, bool isBreak) {
  return moneyOfBase(materialBase(one), isBreak);
}

// Bases are added before the one conversion to int, so the total can differ from adding up the
// amounts of single records.
int StaticFunctionClass::getExpMoney(const CopyList& list, bool isBreak) {
  double sum = 0;
  for (const auto& r : list)
    if (r) sum += materialBase(*r);
  return moneyOfBase(sum, isBreak);
}

// A level is a row and a rank one of its five columns. Both failures give 0, the same as a level
// that costs nothing, so getLevel looks for the row itself.
double StaticFunctionClass::getUserConfigObj(int rank, int level) {
  if (rank < 1 || rank > 5) return 0;
  auto row = GameConfig::getInstance().getUserConfigObj(level);
  if (!row) return 0;
  // Indexing by rank − 1 relies on the 1 to 5 check above.
  const int values[5] = {row->cardExp1, row->cardExp2, row->cardExp3, row->cardExp4, row->cardExp5};
  return values[rank - 1];
}

// Spends the experience level by level. If level 2 needs 100 and level 3 needs 150, 250 from level
// 1 pays 100, then exactly 150, and ends at 3; 240 leaves 140 after level 2 and stays there.
// Leftover experience is not reported.
int StaticFunctionClass::getLevel(int rank, int level, double exp) {
  if (exp <= 0) return level;
  const GameConfig& config = GameConfig::getInstance();
  while (true) {
    // A level the table lacks cannot be reached: without this a missing row would count as a
    // free level and the climb would run to the ceiling.
    if (!config.getUserConfigObj(level + 1)) return level;
    const double need = getUserConfigObj(rank, level + 1);
    if (exp > need && level < kLevelCeiling) {
      exp -= need;
      ++level;
      continue;
    }
    // An exact match takes the level and ends the climb, as nothing is left to spend. At the
    // ceiling neither test passes and the level is returned unchanged.
    if (exp == need && level < kLevelCeiling) ++level;
    return level;
  }
}

// Gives only the bonus, not the cap. For card 101 the text "101,205,101" yields 10; a piece that
// is not a number is passed over.
int StaticFunctionClass::getLevelBaseMax(double cardId, std::string_view materialIds) {
  int bonus = 0;
  for (const std::string& piece : TextList::split(materialIds, ",")) {
    const auto id = engine::textToDouble(piece);
    if (id && *id == cardId) bonus += kLevelsPerSameName;
  }
  return bonus;
}

// Compares the experience with the total needed from the record's next level up to its cap.
// Equipment uses the plain ceiling and ignores materialIds.
bool StaticFunctionClass::isExpOverflow(double exp, const BaseCardObject& record, std::string_view materialIds) {
  int cap = kLevelCeiling;
  int rank = 0;
  if (const auto* card = dynamic_cast<const CardObject*>(&record)) {
    // With levelBaseMax 20, 2 break-throughs and one material of the same template, the cap is 20
    // + 10 + 5 = 35.
    cap = card->levelBaseMax + card->upgradeCaps * kLevelsPerBreak + getLevelBaseMax(card->cardId, materialIds);
    rank = card->cardRank;
  } else if (const auto* equip = dynamic_cast<const EquipObject*>(&record)) {
    rank = equip->equipRank;
  }
  // Stays 0 for a record already at its cap, so any positive experience overflows; an amount equal
  // to the room still fits.
  double room = 0;
  for (int l = record.level + 1; l <= cap; ++l) room += getUserConfigObj(rank, l);
  return exp > room;
}

namespace {

// Shared by getPointExp and getPointMoney; the flag picks the column. The rank is used as the key
// of the level-table row, and a missing row or other difficulty pays 0.
int stageReward(int rank, int difficulty, bool exp) {
  double coefficient = 0;
  // Percentages, divided out at the end: a value of 200 at difficulty 2 pays 200 × 75 × 1.1 ÷ 100
  // = 165.
  switch (difficulty) {
    case 1: coefficient = 50; break;
    case 2: coefficient = 75; break;
    case 3: coefficient = 100; break;
    default: return 0;
  }
  auto row = GameConfig::getInstance().getUserConfigObj(rank);
  if (!row) return 0;
  const double v = exp ? row->pointExp : row->pointMoney;
  // This order, in double precision: 60 × 50 × 1.1 ÷ 100 lands just above 33 and pays 34.
  return wrapInt32(std::ceil(((v * coefficient) * 1.1) / 100));
}

}  // namespace

int StaticFunctionClass::getPointExp(int rank, int difficulty) { return stageReward(rank, difficulty, true); }

int StaticFunctionClass::getPointMoney(int rank, int difficulty) { return stageReward(rank, difficulty, false); }

// userExp is the cost of one level, while totalExp counts from the start, so the cost of the
// levels below is taken off first. With costs 0, 100 and 200 for levels 1 to 3, a total of 150
// towards level 3 gives (150 − 100) ÷ 200 = 0.25.
double StaticFunctionClass::getLevelExp(double totalExp, int nextLevel) {
  const GameConfig& config = GameConfig::getInstance();
  auto next = config.getUserConfigObj(nextLevel);
  // The player stands at the table's last level: the bar is full.
  if (!next || next->userExp <= 0) return 1.0;
  double sum = 0;
  for (int l = 1; l < nextLevel; ++l)
    if (auto row = config.getUserConfigObj(l)) sum += row->userExp;
  return (totalExp - sum) / next->userExp;
}

int StaticFunctionClass::getVitPrice(int buyVitNum) {
  const SystemObject* r = rules();
  const int base = r ? r->vitBuy : 0;
  // A base of 20 after 3 purchases gives 20 × 8 = 160; a negative count is treated as 0, so the
  // price never drops below the base.
  return wrapInt32(base * std::pow(2.0, std::max(buyVitNum, 0)));
}

// Going from level 15 to 25 with "11,1;12,20;13,40", skill 11 gets state 0, skill 12 state 1, and
// skill 13 is left out because 40 is not reached.
StaticFunctionClass::json StaticFunctionClass::getSkillName(std::string_view cardSkills, int levelBefore, int levelAfter) {
  json out = json::object();
  const auto entries = TextList::split(cardSkills, ";");
  for (std::size_t k = 0; k < entries.size(); ++k) {
    const auto fields = TextList::split(entries[k], ",");
    const int skillId = asWhole(fields[0]);
    // An entry without an unlock level counts as unlocked from 0, hence as open already for any
    // ordinary level.
    const int unlock = fields.size() > 1 ? asWhole(fields[1]) : 0;
    SkillPtr skill = SkillProxy::getInstance().getSkill(skillId);
    if (!skill) continue;
    int state = -1;
    // The lower bound is strict: a skill unlocked exactly at levelBefore was open before the gain
    // and falls to state 0.
    if (levelBefore < unlock && unlock <= levelAfter) state = 1;
    else if (unlock <= levelBefore) state = 0;
    if (state < 0) continue;
    // The key follows the position in the text, not the count of results, so skipped entries leave
    // gaps such as skill1 and skill3.
    out["skill" + std::to_string(k + 1)] = {{"name", skill->skillName}, {"state", state}};
  }
  return out;
}

StaticFunctionClass::CardList StaticFunctionClass::getCardName(const CardList& cards, std::string_view name) {
  CardList out;
  for (const auto& c : cards)
    if (c && c->cardName == name) out.push_back(c);
  return out;
}

// Both bounds are included; a lowest above the highest gives an empty list.
StaticFunctionClass::CardList StaticFunctionClass::getCardXing(const CardList& cards, int lowest, int highest) {
  CardList out;
  for (const auto& c : cards)
    if (c && c->cardRank >= lowest && c->cardRank <= highest) out.push_back(c);
  return out;
}

StaticFunctionClass::EquipList StaticFunctionClass::getEquipXing(const EquipList& equips, int lowest, int highest) {
  EquipList out;
  for (const auto& e : equips)
    if (e && e->equipRank >= lowest && e->equipRank <= highest) out.push_back(e);
  return out;
}

// Works on mixed lists of cards and equipment. The result shares its records with the input, so a
// change made through one list shows in the other.
StaticFunctionClass::CopyList StaticFunctionClass::getXingArr(const CopyList& list, const std::vector<int>& ranks) {
  CopyList out;
  for (const auto& r : list) {
    if (!r) continue;
    bool known = false;
    const int rank = rankOf(*r, known);
    // Testing `known` keeps a record of another kind out even when 0 is among the wanted ranks.
    if (known && std::find(ranks.begin(), ranks.end(), rank) != ranks.end()) out.push_back(r);
  }
  return out;
}

// A positive teamIndex counts as placed, and `placed` selects which side of that test is returned.
StaticFunctionClass::CardList StaticFunctionClass::getCardFight(const CardList& cards, bool placed, double leaveOutId,
                                                               int leaveOutType) {
  CardList out;
  for (const auto& c : cards) {
    if (!c || (c->teamIndex > 0) != placed) continue;
    // Either match is enough to leave a card out, so passing a cardType drops every card of that
    // type, not just the one with leaveOutId.
    if (c->id == leaveOutId || c->cardType == leaveOutType) continue;
    out.push_back(c);
  }
  return out;
}

// The counterpart of getCardFight, with layout_line deciding whether a piece is worn and
// equipStype as the kind to leave out.
StaticFunctionClass::EquipList StaticFunctionClass::getEquipFight(const EquipList& equips, bool worn,
                                                                 double leaveOutId, int leaveOutStype) {
  EquipList out;
  for (const auto& e : equips) {
    if (!e || (e->layout_line > 0) != worn) continue;
    if (e->id == leaveOutId || e->equipStype == leaveOutStype) continue;
    out.push_back(e);
  }
  return out;
}

// One record at or above the rank is enough; an empty list gives false.
bool StaticFunctionClass::isSeniorStar(const CopyList& list, int rank) {
  for (const auto& r : list) {
    if (!r) continue;
    bool known = false;
    // The order matters: rankOf sets `known`, and && evaluates its left side first.
    if (rankOf(*r, known) >= rank && known) return true;
  }
  return false;
}

// ===== Presentation

const std::map<int, double>& StaticFunctionClass::scaleDic() {
  State& s = state();
  const GameConfig& c = GameConfig::getInstance();
  const int sizes[4] = {c.stageWidth, c.stageHeight, c.stageFullWidth, c.stageFullHeight};
  // The cache belongs to one pair of design and device sizes; a change of either starts it anew.
  if (!std::equal(std::begin(sizes), std::end(sizes), std::begin(s.scaleSizes))) {
    std::copy(std::begin(sizes), std::end(sizes), std::begin(s.scaleSizes));
    s.scaleDic.clear();
  }
  return s.scaleDic;
}

double StaticFunctionClass::getScale(int type) {
  // Called for its effect: it empties the cache after a size change, so the lookup below cannot
  // return a scale meant for another screen.
  scaleDic();
  auto& dic = state().scaleDic;
  if (auto it = dic.find(type); it != dic.end()) return it->second;
  const GameConfig& c = GameConfig::getInstance();
  double s = 1.0;
  switch (type) {
    case 1: s = c.coverFactor(); break;
    case 2:
    case 4:
    case 5: s = c.widthFactor(); break;
    case 3: s = c.gameAreaFactor(); break;
    // Returns before the store below, so unknown types do not enter the map that scaleDic() hands
    // out.
    default: return 1.0;
  }
  dic[type] = s;
  return s;
}

double StaticFunctionClass::adaptive(engine::DisplayObject& object, int type) {
  // An unknown type leaves the object's scale and position untouched, not merely its returned
  // factor at 1.
  if (type < 1 || type > 5) return 1.0;
  const double s = getScale(type);
  const GameConfig& c = GameConfig::getInstance();
  object.setScale(static_cast<float>(s));
  if (type == 1) {
    // Centres by splitting the difference. Design width 768 at scale 2.5 is 1920; on a device 1536
    // wide x is −192, so the overhang is equal on both sides.
    object.setPosition(static_cast<float>((c.stageFullWidth - c.stageWidth * s) / 2),
                       static_cast<float>((c.stageFullHeight - c.stageHeight * s) / 2));
  } else if (type == 4) {
    // Sets y alone, keeping the caller's x. Device height 2000, design height 1024 and scale 1.5
    // give 1000 − 768 = 232.
    object.setY(static_cast<float>(c.stageFullHeight / 2.0 - c.stageHeight * s / 2));
  }
  return s;
}

// Each call writes every one of these fields, so no button function or flag of an earlier prompt
// lingers in the shared record. The dispatch must stay last, or listeners would read a half-filled
// record.
void StaticFunctionClass::promptMsg(const std::string& message, int uitype, const std::string& type, Fun okFun,
                                    Fun noFun, Fun rechargeFun, bool isHtml, bool isBg) {
  std::shared_ptr<PromptObject> record = state().prompt;
  record->type = type;
  record->uitype = uitype;
  record->content = message;
  record->okFun = std::move(okFun);
  record->noFun = std::move(noFun);
  record->rechargeFun = std::move(rechargeFun);
  record->isHtml = isHtml;
  record->isBg = isBg;
  GameSignals::promptSignal.dispatch(record);
}

void StaticFunctionClass::promptYuanBao(const std::string& message, Fun returnFun) {
  state().returnFun = std::move(returnFun);
  // The function is read from State when the button is pressed, not captured here, so a later
  // promptYuanBao or showVit call decides which one runs.
  promptMsg(message, 2, "nore", nullptr, nullptr, [] { openRechargeList(state().returnFun); });
}

void StaticFunctionClass::promptYinBi() { promptMsg("您的银币不足", 2, "ok"); }

// Refuses when nobody is signed in or stamina is full, and otherwise remembers the buyer and price
// for the OK function, which captures nothing and reads them back from State.
void StaticFunctionClass::showVit(Fun returnFun) {
  State& s = state();
  s.returnFun = std::move(returnFun);
  std::shared_ptr<UserObject> user = AppModelList::getInstance().cdataModel().userObject;
  if (!user) {
    // Nobody is signed in: there is no stamina to buy.
    std::fprintf(stderr, "[prompt] stamina prompt asked for without a player record\n");
    return;
  }
  // Uses >= because stamina above the limit also counts as full.
  if (user->currVit >= user->vit) {
    promptMsg("您的体力已达到上限！", 2, "ok");
    return;
  }
  s.vitUser = user;
  s.vitPrice = getVitPrice(user->buyVitNum);
  // The font tag is why this call passes isHtml as true.
  const std::string text = "体力值不足，是否消耗<font color='#F371FF'>" + std::to_string(s.vitPrice) + "</font>个元宝购买体力！";
  promptMsg(text, 2, "okno",
            [] {
              State& st = state();
              std::shared_ptr<UserObject> buyer = st.vitUser.lock();
              // Two cases end here: the record is gone, or it still exists but another one has
              // become the current player.
              if (!buyer || buyer != AppModelList::getInstance().cdataModel().userObject) return;
              // Tested at the press, since the ingots may have changed while the prompt was open.
              if (buyer->money1 < st.vitPrice) {
                promptMsg("元宝不足，是否再去购买点？", 2, "nore", nullptr, nullptr, [] { openRechargeList(nullptr); });
                return;
              }
              // Only the request goes out; neither stamina nor ingots are changed here.
              VitProxy::getInstance().sendBuyVit();
            },
            nullptr, nullptr, true);
}

// Calls off a loading fight at once, but leaves the model and the host path alone until OK is
// pressed.
void StaticFunctionClass::showLogin() {
  // A fight being loaded will not come: the player goes back under the box, so that 取消 leaves
  // him on the screen he started it from and 确定 still leads to the login screen.
  ErrorController::callOffLoadingFight();
  promptMsg("您与服务器断开连接，是否重新登录？", 1, "okno", [] {
    // The next login may be another account: start it from an empty model rather than laying its
    // replies over the old player's data. The reset also points requests at the login host.
    AppModelList::getInstance().cdataModel().bowOut();
    GameConfig& config = GameConfig::getInstance();
    // With no login path configured, requests keep their present host.
    if (!config.apiLoginPath.empty()) config.apiMainPath = config.apiLoginPath;
    // Dispatched last, so the login screen opens on the emptied model and the restored path.
    GameSignals::scenesViewSignal.dispatch(Payload::named("scenes_login_view"));
  });
}

void StaticFunctionClass::addStarLevel(engine::DisplayObjectContainer& panel, double panelWidth, int count,
                                       double gap, const std::string& textureName, const std::string& align,
                                       const std::string& atlas) {
  // Comes before the checks, so a count of 0 or a missing texture leaves an empty panel rather
  // than the previous stars.
  panel.removeChildren(0, -1, true);
  auto texture = GameConfig::getInstance().assetManager().getxTexture(textureName, atlas);
  if (!texture || count <= 0) return;
  const double w = texture->width();
  // One gap fewer than stars: five of width 20 with gap 3 take 112. In a panel of 200 the row
  // starts at 44 when centred and at 88 when aligned right.
  const double row = w * count + gap * (count - 1);
  double first = 0;
  if (align == "center") first = (panelWidth - row) / 2;
  else if (align == "right") first = panelWidth - row;
  for (int i = 0; i < count; ++i) {
    auto star = engine::Image::create(texture);
    star->setPosition(static_cast<float>(first + (gap + w) * i), 0);
    panel.addChild(star);
  }
}

// The panel width of 0 has no effect, because left alignment never reads it.
void StaticFunctionClass::starLevel(engine::DisplayObjectContainer& container, int count, double gap,
                                    const std::string& textureName, const std::string& atlas) {
  addStarLevel(container, 0, count, gap, textureName, "left", atlas);
}

std::shared_ptr<engine::TextField> StaticFunctionClass::makeTextField(float width, float height, float x, float y,
                                                                     const std::string& text, int size,
                                                                     const std::string& font, std::uint32_t color,
                                                                     bool bold, const std::string& vAlign,
                                                                     const std::string& hAlign) {
  auto field = std::make_shared<engine::TextField>(width, height, text, font, size, color, bold);
  field->setPosition(x, y);
  field->setVAlign(vAlignOf(vAlign));
  field->setHAlign(hAlignOf(hAlign));
  // The label does not take touches itself.
  field->setTouchable(false);
  // Shrink the text until it fits the box.
  while (field->fontSize() > 6 && !text.empty()) {
    const auto b = field->textBounds();
    if (b.width <= width && b.height <= height) break;
    field->setFontSize(field->fontSize() - 1);
  }
  return field;
}

void StaticFunctionClass::setfilterFun(engine::TextField&, std::uint32_t, double, double, double) {}

// Shifts the text by half a character for each one short of four: two characters at size 20 give a
// pivot of −20, which draws the text 20 lower. The inner cast drops the fraction, so three at size
// 17 give −8.
void StaticFunctionClass::setName(engine::TextField& text) {
  // Counts characters, not bytes, since a Chinese character takes three bytes in UTF-8.
  const int characters = static_cast<int>(utf8Characters(text.text()).size());
  text.setPivotY(static_cast<float>(static_cast<int>(-(4 - characters) / 2.0 * text.fontSize())));
}

void StaticFunctionClass::setVerticalText(engine::DisplayObjectContainer& container, const std::string& text,
                                          int perColumn, int size, const std::string& font, std::uint32_t color,
                                          bool bold, const std::string& vAlign, const std::string& hAlign) {
  container.removeChildren(0, -1, true);
  // Guards the division below; the container has already been emptied.
  if (perColumn <= 0) return;
  const std::vector<std::string> chars = utf8Characters(text);
  // Rounds up: 8 characters at 6 per column make (8 + 5) ÷ 6 = 2 columns, and empty text makes
  // none.
  const int columns = static_cast<int>((chars.size() + perColumn - 1) / perColumn);
  // Runs from the last column to the first, so the first column is added last. At size 22 it
  // stands at x 0 and the second at −22.
  for (int c = columns - 1; c >= 0; --c) {
    std::string column;
    for (std::size_t i = static_cast<std::size_t>(c) * perColumn;
         i < chars.size() && i < static_cast<std::size_t>(c + 1) * perColumn; ++i) {
      column += chars[i];
    }
    // The box is one font size wide and perColumn sizes tall; makeTextField may still shrink one
    // column without the others.
    auto field = makeTextField(static_cast<float>(size), static_cast<float>(size * perColumn),
                               static_cast<float>(-size * c), 0, column, size, font, color, bold, vAlign, hAlign);
    container.addChild(field);
  }
}

void StaticFunctionClass::AlertVisible(bool visible) {
  engine::Application* app = GameConfig::getInstance().displayEngine;
  if (!app || !app->overlay()) return;
  // Touches the children present now, not the overlay itself, so a child added later keeps its own
  // visibility.
  for (const auto& child : app->overlay()->children()) child->setVisible(visible);
}

void StaticFunctionClass::textColor(engine::TextField& text, int rank) {
  // Returns early because itemColor's 0 for such ranks would turn the text black.
  if (rank > 5) return;
  text.setColor(itemColor(rank));
}

std::uint32_t StaticFunctionClass::itemColor(int rank) {
  // Takes in 0 and negative ranks as well.
  if (rank <= 2) return 0x00FF00;
  switch (rank) {
    case 3: return 0x0FCEFF;
    case 4: return 0xFF00FF;
    case 5: return 0xFFE60F;
    default: return 0;
  }
}

std::uint32_t StaticFunctionClass::moneyColor(long long itemId) {
  switch (itemId) {
    case 990001: return 0x00FF00;
    case 990002: return 0xFF00FF;
    case 990003: return 0xFFFF00;
    default: return 0;
  }
}

std::optional<std::string> StaticFunctionClass::getCardCamp(int code) {
  switch (code) {
    case 0: return "正";
    case 1: return "邪";
    case 2: return "异";
    default: return std::nullopt;
  }
}

std::optional<std::string> StaticFunctionClass::getEquipType(int code) {
  switch (code) {
    case 0: return "武器";
    case 1: return "防具";
    case 2: return "饰品";
    default: return std::nullopt;
  }
}

// Gives the words for "at most" and "at least", which getFightFininsh puts in front of the number
// of condition 9.
std::optional<std::string> StaticFunctionClass::getRemaining(int code) {
  switch (code) {
    case 0: return "小于等于";
    case 1: return "大于等于";
    default: return std::nullopt;
  }
}

// Turns each entry into up to two texts by its id, then sets them into that id's zhMessage. No
// conditions give an empty string.
std::string StaticFunctionClass::getFightFininsh(const std::optional<std::string>& conditions) {
  if (!conditions) return {};
  std::string result;
  const auto entries = TextList::split(*conditions, ";");
  // Walks backwards, so the last condition in the text comes first in the result.
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    const auto fields = TextList::split(*it, ",");
    const int id = asWhole(fields[0]);
    const std::string a = fields.size() > 1 ? fields[1] : std::string();
    const std::string b = fields.size() > 2 ? fields[2] : std::string();
    std::string first, second;
    switch (id) {
      case 0: case 2: case 3: case 4: case 7: case 8: first = a; second = b; break;
      case 1: first = b; break;
      case 5: {
        const auto v = engine::textToDouble(b);
        // The value is stored in hundredths: 1500 is shown as 15, and a text that is no number as
        // 0.
        first = engine::numberToText(v ? *v / 100 : 0);
        break;
      }
      case 6: first = getEquipType(asWhole(a)).value_or(""); second = b; break;
      case 9: first = getRemaining(asWhole(a)).value_or(""); second = b; break;
      case 11: first = getCardCamp(asWhole(a)).value_or(""); second = b; break;
      // Continues the entry loop, so an id without a case, such as 10, adds no line.
      default: continue;
    }
    auto row = GameConfig::getInstance().getFightFinishConfig(id);
    // A condition the message table does not know is left out rather than shown as a bare mark.
    if (!row) continue;
    std::string message = engine::asString((*row)["zhMessage"]);
    // The second mark is looked for only when the first is present; a message without $1$ is added
    // unchanged. Only the first occurrence of each mark is replaced.
    if (message.find("$1$") != std::string::npos) {
      message = replaceFirst(message, "$1$", first);
      message = replaceFirst(message, "$2$", second);
    }
    result += message + "；\n";
  }
  return result;
}

// With separator "," and ending "!", the text "a,b" becomes "a!b!".
std::string StaticFunctionClass::getAnalyzeMessage(std::string_view text, std::string_view separator,
                                                   std::string_view ending) {
  std::string out;
  for (const std::string& piece : TextList::split(text, separator)) {
    out += piece;
    out += ending;
  }
  return out;
}

std::shared_ptr<engine::Image> StaticFunctionClass::getQiDai(engine::DisplayObjectContainer& container, float x,
                                                             float y) {
  auto texture = GameConfig::getInstance().assetManager().getxTexture("jinqingqidai_Image", "commonUi");
  // Without the texture nothing is added and the caller gets null; otherwise the container and the
  // caller share the image.
  if (!texture) return nullptr;
  auto image = engine::Image::create(texture);
  image->setPosition(x, y);
  container.addChild(image);
  return image;
}

StaticFunctionClass::CopyList StaticFunctionClass::awardArr(const std::vector<std::string>& ids, bool owned) {
  CopyList out;
  const CDataModel& model = AppModelList::getInstance().cdataModel();
  for (const std::string& text : ids) {
    // The first digit picks the kind, for owned ids as well: "10023" is looked up among cards,
    // "20001" among equipment.
    if (text.empty() || (text[0] != '1' && text[0] != '2')) continue;
    const auto number = engine::textToDouble(text);
    if (!number) continue;
    std::shared_ptr<BaseCardObject> record;
    // The whole number, leading digit included, is the id looked up in either source.
    if (text[0] == '1') {
      if (owned) record = model.getCard(*number);
      else record = CardProxy::getInstance().getCard(static_cast<long long>(*number));
    } else {
      if (owned) record = model.getEquip(*number);
      else record = EquipProxy::getInstance().getEquip(static_cast<long long>(*number));
    }
    // An id that finds nothing leaves no null entry, so the result can be shorter than `ids` and
    // its positions need not match.
    if (record) out.push_back(std::move(record));
  }
  return out;
}

}  // namespace dorvane
