#pragma once
// The card play of one turn: plays a card from its hand box onto the table, takes one back, lays
// the table out in a row and ends the turn. The manual and the automatic turn derive from it.
// The end of the turn runs once: a second end, or an end after the command was cancelled (the
// battle closed, was skipped or fled), does nothing.

#include <functional>
#include <memory>
#include <vector>

#include "application/vo/object/FightDataObject.h"
#include "engine/event/EventDispatcher.h"

namespace dorvane {

class FightSceneView;
class FightHandCardContainer;
class CardImgView;

class FightOutCardCommand : public engine::EventDispatcher, public std::enable_shared_from_this<FightOutCardCommand> {
 public:
  // Row starts by the number of cards on the table, the row's height and the step between cards.
  static constexpr float firstXArr[3] = {320, 244, 170};
  static constexpr float kRowY = 484;
  static constexpr float kStep = 150;
  static constexpr double kMove = 0.05;

  FightOutCardCommand(std::weak_ptr<FightSceneView> scene, std::function<void()> endAction);
  ~FightOutCardCommand() override;

  // Plays the card with that short id (while the table has room) and lays the table out;
  // `atOutFun` runs when that layout is complete, in automatic play only.
  void outCardFun(int shortId, std::function<void()> atOutFun = nullptr);
  void returnCardFun(int shortId);
  // Adds (1) or removes (2) the skills of that card in the skill list.
  void updataSkill(int shortId, int type = 1);
  void endOutCardCommand(bool isAT = false);
  virtual void delEvent() {}
  // The battle stops the turn: it stops listening, and its end never comes.
  void cancel();
  bool ended() const { return ended_; }

  // The skill ids a card of the player brings at its level ("id,level;id,level").
  static std::vector<int> skillsAtLevel(const std::string& cardSkills, int level);

 protected:
  std::shared_ptr<FightHandCardContainer> boxOfFace(const std::shared_ptr<CardImgView>& face) const;
  void layOut(std::function<void()> atOutFun);
  void arrived(int generation, const std::function<void()>& atOutFun);
  void showTurnButtons(bool cardsOnTable);

  std::weak_ptr<FightSceneView> hub_;
  FightDataPtr fightRound_;
  std::function<void()> endAction_;
  int laying_ = 0;
  int arrived_ = 0;
  bool reported_ = true;
  int generation_ = 0;
  bool ended_ = false;
};

using FightOutCardCommandPtr = std::shared_ptr<FightOutCardCommand>;

}  // namespace dorvane
