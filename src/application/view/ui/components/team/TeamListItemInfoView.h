#pragma once
// The detail of one line-up slot, drawn on the owner's content panel: the hero's large picture
// bobbing, name, level and level cap, attack and HP with the equipment of the slot's line, the
// four equipment boxes (weapon, armour, two accessories) and, on the player's own line-up, the
// one-key equip button. It is the way into the hero and equipment choosers and the card detail.
// View type 1 is the player's own line-up; above 1 another player's, where nothing changes.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "application/model/CDataModel.h"
#include "application/view/ui/common/CommonView.h"
#include "engine/anim/Tween.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/TImage.h"
#include "system/utils/tcontrol/TPanel.h"
#include "system/utils/tcontrol/TText.h"

namespace dorvane {

// The record behind one head of a line-up row.
struct TeamSlotEntry {
  enum Status { Locked = 1, Empty = 2, Occupied = 3 };
  // Slot number from 1: also the line-up position and the equipment line.
  int index = 0;
  int status = Empty;
  CardPtr card;
  // Place → equipment on this line; absent while the player owns no equipment.
  std::optional<CDataModel::EquipLine> equip;
  // Locked entry: the player level that opens it.
  int openLevel = 0;
};

class TeamListItemInfoView : public std::enable_shared_from_this<TeamListItemInfoView> {
 public:
  static constexpr const char* kNoSpareEquip = "没有可装备的装备！";
  static constexpr float kBobHeight = 15;
  static constexpr float kBobSeconds = 1;
  static constexpr int kDigitPitch = 18;

  // Takes the elements of the panel; call bind() once the object is owned by a shared_ptr.
  explicit TeamListItemInfoView(TPanelPtr host, int viewType = 1);
  ~TeamListItemInfoView();
  void bind();

  // Shows the entry; nothing for none.
  void getTeamData(const TeamSlotEntry* entry);
  // The entry shown.
  const std::optional<TeamSlotEntry>& itemObj() const { return itemObj_; }
  // Stops the bob, leaves the pulse, drops the boxes; late pictures are ignored from here on.
  void delEvent();

  // What is shown (tests read these).
  int levelShown() const { return levelNow_; }
  int levelCapShown() const { return levelMax_; }
  int atkShown() const { return atk_; }
  int hpShown() const { return hp_; }
  int atkBonus() const { return atkBonus_; }
  int hpBonus() const { return hpBonus_; }
  bool boxShown(int box) const;
  bool bobbing() const { return bob_ != nullptr; }
  const std::vector<std::string>& missingControls() const { return missing_; }

  // The taps, as the touch handlers run them.
  void tapYijianEquip();
  void tapEmptySlot();
  void tapPicture();
  void tapBox(int box);

  // The level cap of a hero.
  static int levelCap(const CardObject& card) { return card.levelBaseMax + card.upgradeCaps * 5; }

 private:
  template <typename T>
  std::shared_ptr<T> need(const std::string& name);
  void reset();
  void fillBoxes();
  void fillHero(const CardPtr& card);
  void showNumber(const TPanelPtr& panel, int value, bool centred);
  void startBob();
  void stopBob();
  void openHeroDetail();
  void openEquipDetail(const EquipPtr& equip, int place);
  void onTouch(engine::Event& e, const std::function<void()>& began, const std::function<void()>& ended);

  TPanelPtr host_;
  int viewType_ = 1;
  TTextPtr nameTxt_;
  TButtonPtr yijianEquipBtn_;
  TPanelPtr picturePanel_;
  TImagePtr emptyBg_;
  engine::DisplayObjectPtr plus_;
  TPanelPtr levelNowPanel_, levelMaxPanel_, atkPanel_, hpPanel_;
  std::array<TPanelPtr, 4> boxPanels_;
  std::array<std::shared_ptr<CommonView>, 4> boxes_;
  float pictureRestY_ = 0;
  std::shared_ptr<engine::Tween> bob_;
  std::optional<TeamSlotEntry> itemObj_;
  int levelNow_ = 0, levelMax_ = 0, atk_ = 0, hp_ = 0, atkBonus_ = 0, hpBonus_ = 0;
  // Bumped at every new entry and at disposal: a picture asked for earlier is dropped.
  int pictureTicket_ = 0;
  bool disposed_ = false;
  std::vector<engine::Connection> conns_;
  std::vector<std::string> missing_;
};

}  // namespace dorvane
