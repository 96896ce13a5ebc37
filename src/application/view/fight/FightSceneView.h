#pragma once
// The hub of one battle: it builds the battle panel and its controls, keeps the received rounds
// and the running round record, moves from phase to phase (ready, battle, end) and hands each
// phase to its mediator. The actions and views of the battle reach its state through the public
// fields and lookups below.

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <deque>
#include <vector>

#include "application/view/fight/PVE/FightPhaseMediator.h"
#include "application/view/fight/PVE/action/ready/ShufflingCardAction.h"
#include "application/view/fight/PVE/components/FightEnemyInfoView.h"
#include "application/view/fight/PVE/components/FightHandCardContainer.h"
#include "application/view/fight/PVE/components/FightMineHpView.h"
#include "application/view/fight/PVE/components/FightPropertyView.h"
#include "application/view/fight/PVE/components/FightSkillsView.h"
#include "application/view/fight/PVE/effect/FightSkillNameEffect.h"
#include "application/vo/object/FightDataObject.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/TImage.h"
#include "system/utils/tcontrol/TPanel.h"
#include "system/utils/tcontrol/TText.h"

namespace dorvane {

class FightSceneView : public engine::Sprite {
 public:
  using json = nlohmann::json;
  static constexpr const char* kFleeText = "请问你是否要退出本场战斗？";
  static constexpr int kSlots = 5;
  static constexpr int kPlaces = 6;
  // Phases of upDataFightBtn.
  static constexpr int kBtnAll = 0;
  static constexpr int kBtnBattle = 1;
  static constexpr int kBtnMerge = 2;
  // A battle whose first day picture never arrives (no ready round, or a file the loader cannot
  // read and so never answers) still shows after this long, on a plain backdrop.
  static constexpr double kRevealWatchdog = 3.0;

  // `close` removes the view from its host; `variant` 1 a fight against monsters, 2 against a player.
  FightSceneView(std::function<void()> close, int variant);
  ~FightSceneView() override;

  void getBattleData(const json& reply);
  void startBattle(int index);
  void readyBattle(const json& nextRound = json());
  void battleing();
  void battleEnd(const json& endRound);
  void judgeFightEnd();
  void judgeHandCardLock();
  void upDataFightBtn(int phase);
  void updataMyCardPile();
  // Makes what a turn shows before the turn needs it: the hand faces of the player's cards not
  // yet kept (the whole deck at the first ready phase, which the loading cover still hides), so
  // that no deal builds a face, and the grey look of the turn buttons.
  void prepareTurn();
  // The grey look of the turn buttons, made again when a released picture took it (each turn's
  // start calls it; nothing is made when the looks are there).
  void prepareTurnButtons();
  // The opponents' pictures have arrived and their selection tints are made: the panel's atlases,
  // kept decoded while the scene opened (the opponents' bars are regions of them), go back to their
  // bytes.
  void openingPicturesMade();
  std::optional<FightDataObject::ShortIdEntry> shortIDToRealId(int shortId) const;
  CardPtr getMyCardItemInfo(int shortId) const;
  CardPtr getPVPEnemyCardItemInfo(long long ownedId) const;
  EnemyPtr getEnemyItemInfo(int shortId) const;
  // The first hand box, in box order, whose card has that short id.
  FightHandCardPtr getCardBoxItem(int shortId) const;
  void updataEnemyHp(int shortId, int hp);
  void updataEnemyCardNum(int value, int which);
  void actionPassFightEnd();
  // Shows the hidden battle: the top band appears, the clouds part, then the fight music starts.
  // The backdrop calls it when the first day picture has arrived.
  void showBattle();
  // Ends the fight without a result and returns to where it was started (once the clouds are
  // gone): the flee button's confirmed path, also taken when a turn request fails. Acts once.
  void leaveFight();
  // Safe to call again.
  void delPanel();

  // The count of the table "level,count;level,count" for level L; `keep` when L is 0 or less.
  static int countForLevel(const std::string& table, int level, int keep);
  // The opponent places for `count` opponents; of more than three, the first three take the
  // places of three (the others count as defeated from the start).
  const std::vector<int>& enemyPlaces(std::size_t count) const;
  // The hand slots used for a hand of `count` cards (empty for none or more than five).
  static std::vector<int> handSlotsFor(int count);

  TPanelPtr fight_panel;
  FightDataPtr fightRound;
  int roundIndex = -1;
  // A deque: rounds that arrive while one is being started leave its reference valid.
  std::deque<json> rounds;
  bool isReplay = false;
  bool autoSwitched = false;
  bool isFirst = true;
  bool isEnded = false;
  bool shown = false;
  std::shared_ptr<FightPhaseMediator> readyMediator;
  std::shared_ptr<FightPhaseMediator> roundMediator;
  std::vector<TPanelPtr> enemyMCArr;
  std::vector<TPanelPtr> selectCardMCArr;
  // The five hand boxes, box i on selectCardMCArr[i].
  std::vector<FightHandCardPtr> headCardBoxArr;
  // The boxes' card faces, kept per card for the battle's life.
  FightHandFacesPtr handFaces;
  std::vector<engine::DisplayObjectPtr> playedMCArr;
  // Slots locked by judgeHandCardLock, in slot order (their boxes show the lock).
  std::array<bool, kSlots> lockedSlots{};
  int openHandCardNum = 0;
  int openFightCardNum = 3;
  const std::vector<int> enemyPlace1{0};
  const std::vector<int> enemyPlace2{1, 2};
  const std::vector<int> enemyPlace3{3, 4, 5};
  TPanelPtr enemyInfo_panel, fSkills_panel, fightBg_panel, fTimeless_panel, fVentris_panel, myHpBar_panel,
      userHead_panel;
  TButtonPtr autofight_btn, atthebell_btn, passFight_btn, startFight_btn, taopao_btn, fightHelp_btn;
  TImagePtr cardBeiMian_Image;
  TTextPtr myHp_txt, cardNum_txt, roundNum_txt;
  std::shared_ptr<engine::Sprite> helpView;
  std::shared_ptr<FightPropertyView> propertyView;
  std::unique_ptr<FightMineHpView> mineHpView;
  std::unique_ptr<FightSkillsView> skillsView;
  std::unique_ptr<FightEnemyInfoView> enemyInfoView;
  std::shared_ptr<FightSkillNameEffect> fightSkillName;
  // Made once per battle; every ready phase plays it.
  std::shared_ptr<ShufflingCardAction> shufflingAction;
  int variant() const { return variant_; }
  const std::vector<std::string>& missingControls() const { return missing_; }

 private:
  void build();
  void bindControls();
  void buildHelp();
  void buildShuffle();
  void preparePanelPictures();
  void buildHandBoxes();
  void armReveal(bool readyRound);
  void benchExtraMonsters();
  // Whether a round of that phase, once merged, may be read whole again.
  bool roundReadAgain(int phase) const;
  void fightBtnEvent(const std::string& name);
  void passFight();
  void flee();
  void whenCloudsGone(std::function<void()> then);
  void enableButton(const TButtonPtr& button, bool on);
  template <typename T>
  std::shared_ptr<T> need(const std::string& name);

  std::function<void()> close_;
  int variant_;
  bool built_ = false;
  bool closed_ = false;
  bool leaving_ = false;
  std::size_t facesPreparedFor_ = 0;
  std::vector<std::shared_ptr<engine::TextureData>> openingPixels_;
  std::vector<engine::Connection> connections_;
  engine::Connection added_;
  std::vector<std::string> missing_;
};

}  // namespace dorvane
