#pragma once
// Shared rules and presentation helpers, all static.
//
// Rules: what the server is expected to decide, shown before any request: health, attack and
// properties at a level, strengthening experience and silver, the level reached and its cap,
// sale and break-through money, stage rewards, the stamina price, level progress, the skills a
// level gain opens, and the subsets of cards and equipment the lists offer. None of them changes
// the model; the server decides every real outcome.
//
// Presentation: the scale that fits the 768 × 1024 design to the device, the prompt shortcut and
// the ready-made prompts, star rows, text fields, vertical text, rank and currency colours, the
// names of camps and equipment types, victory-condition texts and reward-id lookups.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "application/vo/object/CardObject.h"
#include "application/vo/object/EquipObject.h"
#include "application/vo/object/PromptObject.h"

namespace engine {
class DisplayObject;
class DisplayObjectContainer;
class Image;
class TextField;
}  // namespace engine

namespace dorvane {

class StaticFunctionClass {
 public:
  StaticFunctionClass() = delete;

  using json = nlohmann::json;
  using Fun = std::function<void()>;
  using CardList = std::vector<CardPtr>;
  using EquipList = std::vector<EquipPtr>;
  using CopyList = std::vector<std::shared_ptr<BaseCardObject>>;

  // The strengthening preview the screens read and send on.
  struct ExpAndMoney {
    int exp = 0;
    int money = 0;
    // Owned ids of the materials, each followed by ",".
    std::string dataId;
    // Table ids of the materials, each followed by ",".
    std::string dataItemId;
  };

  // ===== Card and equipment rules

  // Health and attack at the record's level; 0 for a formula kind other than 1.
  static int getCardHpFormula(const CardObject& card, int kind = 1);
  static int getCardAtkFormula(const CardObject& card, int kind = 1);
  static int getEquipHpFormula(const EquipObject& equip, int kind = 1);
  static int getEquipAtkFormula(const EquipObject& equip, int kind = 1);
  // base + (level − 1) × growth, in 32-bit arithmetic.
  static int getHP(int level, int base, int growth);
  static int getATK(int level, int base, int growth);
  // The twelve (or more) property values as fractions; nothing for a null record, a kind other
  // than 1, fewer than 12 values, or equipment texts of unequal length.
  static std::optional<std::vector<double>> getCardPropertyFormula(const CardObject* card, int kind = 1);
  static std::optional<std::vector<double>> getEquipPropertyFormula(const EquipObject* equip, int kind = 1);

  // Base experience of a star rank from the rules' rankExp; 0 for a rank without an entry.
  static int getMaxExp(int rank);
  // What a card or piece gives as strengthening material: the larger of its rank's base and its
  // own maxExp, × expMultiple × upgradeExpRate, unrounded.
  static double getCardExp(const CardObject& card);
  static double getEquipExp(const EquipObject& equip);
  static double getCardAllExp(const CardList& cards);
  static double getEquipAllExp(const EquipList& equips);
  // The strengthening preview of the materials (cards and equipment), written into `out`.
  static ExpAndMoney& getExpAndMoney(const CopyList& materials, ExpAndMoney& out);
  static ExpAndMoney getExpAndMoney(const CopyList& materials);
  // Silver a sale brings, or with isBreak what a break-through costs.
  static int getExpMoney(const BaseCardObject& one, bool isBreak = false);
  static int getExpMoney(const CopyList& list, bool isBreak = false);

  // Experience a record of the rank needs to reach the level from the level below; 0 for a rank
  // outside 1 to 5 or a level the table lacks.
  static double getUserConfigObj(int rank, int level);
  // The level reached from `level` with `exp` to spend; never above 50. The climb also stops at
  // a level the table lacks.
  static int getLevel(int rank, int level, double exp);
  // 5 for each material table id (in a ","-joined text) equal to the card's table id.
  static int getLevelBaseMax(double cardId, std::string_view materialIds);
  // Whether the experience is more than fits between the record's level and its cap.
  static bool isExpOverflow(double exp, const BaseCardObject& record, std::string_view materialIds);
  // Experience and silver of a story stage of the rank at difficulty 1 to 3.
  static int getPointExp(int rank, int difficulty);
  static int getPointMoney(int rank, int difficulty);
  // Progress from the player's total experience towards `nextLevel`, unclamped; 1 (a full bar)
  // when the table has no row for nextLevel.
  static double getLevelExp(double totalExp, int nextLevel);
  // Ingots of the next stamina purchase: vitBuy × 2^buyVitNum.
  static int getVitPrice(int buyVitNum);
  // Skills of "skillId,unlockLevel;..." that a gain from levelBefore to levelAfter concerns:
  // {"skill<k>": {"name", "state"}} with state 1 for opened by this gain, 0 for open already.
  static json getSkillName(std::string_view cardSkills, int levelBefore, int levelAfter);

  // List filters: new lists in input order.
  static CardList getCardName(const CardList& cards, std::string_view name);
  static CardList getCardXing(const CardList& cards, int lowest, int highest);
  static EquipList getEquipXing(const EquipList& equips, int lowest, int highest);
  static CopyList getXingArr(const CopyList& list, const std::vector<int>& ranks);
  static CardList getCardFight(const CardList& cards, bool placed, double leaveOutId = 0, int leaveOutType = -1);
  static EquipList getEquipFight(const EquipList& equips, bool worn, double leaveOutId = 0, int leaveOutStype = -1);
  template <typename T>
  static std::vector<std::shared_ptr<T>> getStreng(const std::vector<std::shared_ptr<T>>& list, bool strengthened) {
    std::vector<std::shared_ptr<T>> out;
    for (const auto& r : list)
      if (r && ((r->upgradeCount > 0) == strengthened)) out.push_back(r);
    return out;
  }
  static bool isSeniorStar(const CopyList& list, int rank = 4);

  // ===== Presentation

  // Scales (and for types 1 and 4 places) the object for the device; returns the scale.
  // 1 cover and centre, 2/3/5 width ratio, 4 width ratio centred vertically; any other type 1.
  static double adaptive(engine::DisplayObject& object, int type = 1);
  static double getScale(int type);
  // The scales worked out so far, by type, for the current design and device sizes.
  static const std::map<int, double>& scaleDic();

  // Fills the one shared prompt record and dispatches it on promptSignal; the latest call wins.
  static void promptMsg(const std::string& message = "", int uitype = 1, const std::string& type = "ok",
                        Fun okFun = nullptr, Fun noFun = nullptr, Fun rechargeFun = nullptr, bool isHtml = false,
                        bool isBg = false);
  // Too few ingots: No and Recharge; Recharge opens the recharge list with the return function.
  static void promptYuanBao(const std::string& message = "您的元宝不足，是否立即充值？", Fun returnFun = nullptr);
  // Too little silver.
  static void promptYinBi();
  // The stamina purchase prompt with the price of the next purchase.
  static void showVit(Fun returnFun = nullptr);
  // The connection is lost: OK forgets the player's data and returns to the login screen.
  static void showLogin();

  // A row of star pictures of the atlas; the panel's children are replaced. Alignment "left",
  // "center" or "right" within panelWidth.
  static void addStarLevel(engine::DisplayObjectContainer& panel, double panelWidth, int count, double gap = 3,
                           const std::string& textureName = "level_Image", const std::string& align = "left",
                           const std::string& atlas = "commonUi");
  static void starLevel(engine::DisplayObjectContainer& container, int count, double gap = 3,
                        const std::string& textureName = "level_Image", const std::string& atlas = "commonUi");
  // A text field that shrinks its text to fit. Alignments: "top"/"center"/"bottom",
  // "left"/"center"/"right".
  static std::shared_ptr<engine::TextField> makeTextField(float width = 50, float height = 20, float x = 0, float y = 0,
                                                          const std::string& text = "", int size = 17,
                                                          const std::string& font = "nameFont",
                                                          std::uint32_t color = 0xFFFFFF, bool bold = false,
                                                          const std::string& vAlign = "center",
                                                          const std::string& hAlign = "center");
  // Kept for its callers; glow filters on text are not drawn.
  static void setfilterFun(engine::TextField& text, std::uint32_t color, double alpha = 5, double blur = 5,
                           double resolution = 5);
  // Centres a vertical name of up to four characters in a four-character box.
  static void setName(engine::TextField& text);
  // Fills the container with columns of `perColumn` characters, right to left from x 0.
  static void setVerticalText(engine::DisplayObjectContainer& container, const std::string& text, int perColumn = 6,
                              int size = 22, const std::string& font = "黑体", std::uint32_t color = 0xFFFFFF,
                              bool bold = false, const std::string& vAlign = "top",
                              const std::string& hAlign = "center");
  // Shows or hides what is drawn above the GPU display list (text inputs, the notice page).
  static void AlertVisible(bool visible);

  // Rank colours: 2 or less green, 3 blue, 4 purple, 5 gold; textColor leaves ranks above 5
  // alone, itemColor gives 0 for them.
  static void textColor(engine::TextField& text, int rank);
  static std::uint32_t itemColor(int rank);
  // Silver, ingots, prestige; 0 for any other id.
  static std::uint32_t moneyColor(long long itemId);
  static std::optional<std::string> getCardCamp(int code);
  static std::optional<std::string> getEquipType(int code);
  static std::optional<std::string> getRemaining(int code);
  // The victory conditions "id,a,b;..." as one text, each condition followed by "；\n".
  static std::string getFightFininsh(const std::optional<std::string>& conditions);
  // Every piece of the text followed by the ending, the last included.
  static std::string getAnalyzeMessage(std::string_view text, std::string_view separator, std::string_view ending = "");
  // The coming-soon picture, added to the container.
  static std::shared_ptr<engine::Image> getQiDai(engine::DisplayObjectContainer& container, float x = 0, float y = 0);
  // Card ids (first digit 1) and equipment ids (2) as records: from the tables, or with `owned`
  // from the player's own copies by owned id. Ids that find nothing, and other ids, are skipped.
  static CopyList awardArr(const std::vector<std::string>& ids, bool owned = false);

 private:
  struct State;
  static State& state();
};

}  // namespace dorvane
