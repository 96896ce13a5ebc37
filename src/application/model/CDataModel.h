#pragma once
// What the signed-in player owns: the player record, the owned cards, equipment and props, the
// line-up and the equipment placed on its lines, the copies received per card template and the
// stars won per stage. Replies fill it (the reply update calls the "reply blocks" operations
// below); screens and proxies read it through the lookups and capacity tests and remove what was
// consumed or sold. bowOut() empties it, with every other per-player state, at logout.
//
// Owned records are shared: the lists, the line-up and the placement hold the same objects, and
// removals work by object identity.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "application/vo/object/CardObject.h"
#include "application/vo/object/EquipObject.h"
#include "application/vo/object/ItemObject.h"
#include "application/vo/object/UserObject.h"
#include "engine/signal/Signal.h"
#include "system/libraries/mvc/ModelData.h"

namespace dorvane {

class CDataModel : public ModelData {
 public:
  using json = nlohmann::json;
  using CardList = std::vector<CardPtr>;
  using EquipList = std::vector<EquipPtr>;
  using ItemList = std::vector<ItemPtr>;
  using CopyList = std::vector<std::shared_ptr<BaseCardObject>>;
  // Position on a line (2 to 4 for equipment) → the piece there.
  using EquipLine = std::map<int, EquipPtr>;

  // What a reply block did to an owned copy: the record (null when the block named a template the
  // table lacks, and nothing was stored) and whether it was new.
  template <typename T>
  struct CopyResult {
    std::shared_ptr<T> record;
    bool added = false;
  };

  CDataModel();
  CDataModel(const CDataModel&) = delete;
  CDataModel& operator=(const CDataModel&) = delete;

  // --- the data
  // Absent until the first player block; a new default record after logout.
  std::shared_ptr<UserObject> userObject;
  // In order of arrival.
  CardList cardArray;
  EquipList equipArray;
  // Each record's num is the owned count.
  ItemList propCard;
  // Line-up slot (1 to teamMax of the rules) → card.
  std::map<int, CardPtr> teamList;
  int teamListNum = 0;
  // Line (1 to 20) → placed equipment. Lines exist once a placement block has arrived.
  std::map<int, EquipLine> teamEquipList;
  // Card template id → copies received since login; removals never lower it.
  std::map<long long, int> cardNum;
  // Stage id → stars won; kept by the stage state.
  std::map<int, int> tollArr;

  // --- lookups (none changes the model)
  // The first owned card (equipment, prop) with the user id (prop id); null when none.
  CardPtr getCard(double id) const;
  EquipPtr getEquip(double id) const;
  ItemPtr getItem(long long propId) const;
  // Owned equipment of the type (0 weapon, 1 armour, 2 accessory), of the sub-kind unless -1.
  EquipList getEquipType(int type, int stype = -1) const;
  // Position → every owned piece worn on the line (the later in list order wins a position);
  // empty when none is; nothing at all while the player owns no equipment.
  std::optional<EquipLine> getTeamLineEquip(int line) const;
  EquipPtr getTeamPosEquip(int line, int pos) const;
  // Template id → the highest level among the owned copies.
  std::map<long long, int> getCardDic() const;
  std::map<long long, int> getEquipDic() const;

  // One more copy of the card template received.
  void addCardNum(long long cardId);

  // --- capacity tests of the line-up screens
  // False when the placed copies of the piece's template (the piece itself included) reach its
  // haveMax; true for a null piece.
  bool isCanEquipMax(const EquipPtr& equip) const;
  // False when a card of the same template is already in the line-up; true for a null card.
  bool isCanCard(const CardPtr& card) const;

  // --- removals, by object identity; records not owned are ignored. The line-up and the
  // placement follow with the next reply blocks that carry them.
  // Removes the listed records, then empties the list.
  void deleteCard(CardList& list);
  void deleteEquip(EquipList& list);
  // Cards from the card list, anything else from the equipment list; then empties the list.
  void deleteCardOrEquip(CopyList& list);
  // One card or piece; the argument is left as it is.
  void deleteItem(const std::shared_ptr<BaseCardObject>& record);
  // By user id; false when nothing was owned under it.
  bool removeCardById(double id);
  bool removeEquipById(double id);

  // --- reply blocks (the reply update calls these)
  // The player record, installing the configuration's default record first while there is none.
  UserObject& installUserObject();
  // An owned card block under its user id (the reply map's key): laid over the owned copy when
  // there is one, else a new copy is made from the template of the block's "cardId", given the
  // id, laid over, appended and counted (addCardNum). Health and attack are worked out either
  // way. Keys arrive as text; the text overload reads them as numbers.
  CopyResult<CardObject> putCard(double userCardId, const json& block);
  CopyResult<CardObject> putCard(std::string_view userCardId, const json& block);
  // Room for this many more cards (pieces of equipment), before a reply map of as many blocks is
  // put one by one.
  void reserveCards(std::size_t more);
  void reserveEquips(std::size_t more);
  // The same for equipment, with the template of the block's "equipId"; nothing is counted.
  CopyResult<EquipObject> putEquip(double userEquipId, const json& block);
  CopyResult<EquipObject> putEquip(std::string_view userEquipId, const json& block);
  // Sets the owned count of a prop, adding the prop from the prop table when it is new; null
  // (nothing stored) when the table has no such prop. A count of 0 keeps the prop.
  ItemPtr putProp(long long propId, int count);
  // "propCard": "id,count" pairs joined by ";"; an empty text changes nothing.
  void putPropText(std::string_view text);
  // "cardList": user card ids joined by "," in slot order (entry i is slot i + 1). Rebuilds the
  // line-up whole: every card leaves its slot, then each id above 0 naming an owned card takes
  // its slot; teamListNum and the player's teamCost follow.
  void setLineUp(std::string_view cardList);
  // "equipList": a list of teamMaxNum (20) lines, each a list of user equipment ids for the
  // positions 2, 3, 4. Rebuilds the placement whole: every piece is taken off, then each id
  // above 0 naming an owned piece is placed. Any other value leaves every line empty.
  void setEquipPlacement(const json& equipList);

  // --- logout
  // Empties the player data and every other per-player state: a new default player record, no
  // cards, equipment, props, line-up or placement, the story-map, mail, activity, shop, plot and
  // fund state, the token and the auto-fight switch; requests go to the login host again. Then
  // bowOutSignal runs.
  void bowOut();
  // Per-player state held outside the model (the chat link, the server list) empties itself here.
  engine::Signal<> bowOutSignal;

 private:
  // The records of a list by id, beside the list: the place in the list of the first record of
  // each id, so a reply of many records finds each one at once. Read again from the list whenever
  // the list is not the one last seen (another length, or other records first or last: records
  // removed, the list sorted, filled or emptied directly), so it never answers for a list that
  // changed behind it. It holds places, not records: a record dies where its list lets it go, in
  // list order, and never lives on in the index.
  template <typename T>
  class IdIndex {
   public:
    using Ptr = std::shared_ptr<T>;
    using List = std::vector<Ptr>;
    Ptr find(const List& list, double id) {
      if (!matches(list)) rebuild(list);
      auto it = byId_.find(id);
      if (it == byId_.end()) return nullptr;
      const Ptr& r = list[it->second];
      return r && r->id == id ? r : findInList(list, id);
    }
    // Room for this many records in all, so that a large reply does not grow the index step by step.
    // Only grows: asking for less would rehash the index down and up again between replies.
    void reserve(std::size_t records) {
      if (records > byId_.bucket_count()) byId_.reserve(records);
    }
    // The record just appended to the list.
    void appended(const List& list, const Ptr& record) {
      const std::size_t n = list.size();
      // Otherwise the next lookup reads the list again.
      if (n != seen_ + 1 || (seen_ > 0 && (list.front().get() != front_ || list[n - 2].get() != back_))) return;
      byId_.emplace(record->id, n - 1);
      seen_ = n;
      front_ = list.front().get();
      back_ = record.get();
    }
    void clear() {
      byId_.clear();
      seen_ = 0;
      front_ = back_ = nullptr;
    }
    // A record's id changed in place (a block may carry "id"): the next lookup reads the list again.
    void invalidate() { seen_ = static_cast<std::size_t>(-1); }

   private:
    bool matches(const List& list) const {
      return list.size() == seen_ && (list.empty() || (list.front().get() == front_ && list.back().get() == back_));
    }
    void rebuild(const List& list) {
      clear();
      for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i]) byId_.emplace(list[i]->id, i);
      seen_ = list.size();
      if (!list.empty()) front_ = list.front().get(), back_ = list.back().get();
    }
    // The list changed in between its ends, or a record's id changed after it was indexed: the
    // list answers, and the index is read again.
    Ptr findInList(const List& list, double id) {
      rebuild(list);
      for (const Ptr& r : list)
        if (r && r->id == id) return r;
      return nullptr;
    }
    std::unordered_map<double, std::size_t> byId_;
    std::size_t seen_ = 0;
    const T* front_ = nullptr;
    const T* back_ = nullptr;
  };
  mutable IdIndex<CardObject> cardIndex_;
  mutable IdIndex<EquipObject> equipIndex_;
  // After the signal, so that it goes first.
  engine::Connection forgetIndex_;
};

}  // namespace dorvane
