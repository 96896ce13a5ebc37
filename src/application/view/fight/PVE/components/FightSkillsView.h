#pragma once
// The skills the cards on the table bring into the coming round: one row per skill with the
// skill's name and, in brackets, its card's. Rows drop in when a card is played and slide out
// when it is taken back; a combination skill waits until every card of its group has been
// counted as played. The skills read and the rows built are kept for the battle per skill and
// card: a card played again brings back its rows without reading a table or building a row.

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "application/vo/object/CardObject.h"
#include "application/vo/object/SkillObject.h"
#include "engine/display/Sprite.h"
#include "system/utils/tcontrol/TPanel.h"
#include "system/utils/tcontrol/TText.h"

namespace dorvane {

class FightSceneView;

// One row of the list, built from the layout part "fSkillWord_panel".
class SkillsWordView : public engine::Sprite {
 public:
  SkillsWordView(SkillPtr skill);
  // The row's text: the skill's name, then the card's name in brackets, both escaped.
  static std::string wordsFor(const std::string& skillName, const std::string& cardName);

  SkillPtr skillInfo;
  long long cardId = 0;
  TTextPtr word_txt;
};

using SkillsWordPtr = std::shared_ptr<SkillsWordView>;

class FightSkillsView {
 public:
  static constexpr float kRowStep = 46;
  static constexpr float kDropFrom = -456;
  static constexpr float kSlideOutX = 300;
  static constexpr double kDrop = 0.3;
  static constexpr double kSlideOut = 0.3;
  static constexpr double kQueue = 0.2;

  struct Waiting {
    SkillPtr skill;
    std::vector<long long> card;
  };

  FightSkillsView(std::weak_ptr<FightSceneView> scene, TPanelPtr panel);
  ~FightSkillsView();

  void showSkillPanel();
  void addSkillFun(const std::vector<long long>& skillIds, int shortId);
  // Reads the skills a card brings and builds their rows now, off the list, so that playing the
  // card builds none (the battle does it for its deck while its loading cover is up).
  void prepareRows(const std::vector<long long>& skillIds, long long cardId);
  void delSkillFun(int shortId);
  void queueSkillFun();
  void delAllSkill();
  void delEvent() {}

  std::vector<SkillsWordPtr> skillMCArr;
  std::vector<long long> skillCardArr;
  std::vector<Waiting> skillKDList;
  TPanelPtr panel() const { return panel_; }

 private:
  CardPtr cardBehind(int shortId) const;
  SkillPtr skillFor(long long skillId, long long cardId);
  void addRow(const SkillPtr& skill);
  bool listedNow(const SkillPtr& skill);

  std::weak_ptr<FightSceneView> scene_;
  TPanelPtr panel_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  // By skill id and card id.
  std::map<std::pair<long long, long long>, SkillPtr> skills_;
  std::map<std::pair<long long, long long>, SkillsWordPtr> rows_;
};

}  // namespace dorvane
