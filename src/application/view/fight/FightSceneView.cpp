/*
 * Runs the battle screen: it binds the layout's controls, queues the rounds that fight replies
 * bring and steps through them. Replies enter through getBattleData; startBattle merges one queued
 * round into the shared fightRound and chooses the next step from the round's "a1": 0 makes ready,
 * 1 plays a turn, 2 ends the fight. judgeFightEnd moves on from a played round, and roundIndex is
 * the position both work from. The ready and turn steps are played by two mediators, which this
 * view replaces, starts and stops. build hides the screen and showBattle reveals it; isEnded,
 * leaving_ and closed_ keep late callbacks from acting on a fight that is over.
 */
#include "application/view/fight/FightSceneView.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "application/event/tutorial/TutorialEventManager.h"
#include "application/model/AppModelList.h"
#include "application/model/FightProxy.h"
#include "application/model/OtherTextureProxy.h"
#include "application/utils/StaticFunctionClass.h"
#include "application/utils/effect/GrayScaleFilter.h"
#include "application/utils/sound/WispSound.h"
#include "application/view/ApplicationMediator.h"
#include "application/view/fight/LoadingCloud.h"
#include "application/view/fight/PVE/FightReadyMediator.h"
#include "application/view/fight/PVE/action/ready/FightOutCardCommand.h"
#include "application/view/fight/PVE/FightRoundMediator.h"
#include "application/vo/object/PromptObject.h"
#include "engine/anim/TweenEngine.h"
#include "engine/data/Json.h"
#include "engine/display/Image.h"
#include "engine/display/PictureWork.h"
#include "engine/display/TouchEvent.h"
#include "engine/event/Event.h"
#include "engine/runtime/Application.h"
#include "system/utils/tcontrol/UIMediator.h"

namespace dorvane {

namespace {

// Opacity of the black shade under the help picture; the battle stays faintly visible through it.
constexpr float kHelpAlpha = 0.85f;

// Gives null when the application mediator is gone, so the result is checked before use.
std::shared_ptr<ApplicationMediator> app() { return GameConfig::getInstance().appView.lock(); }

// Gives 0 when no user is loaded, which countForLevel takes as "keep the count already held".
int playerLevel() {
  const auto& user = AppModelList::getInstance().cdataModel().userObject;
  return user ? user->level() : 0;
}

}  // namespace

// Nothing is built here: build needs shared_from_this, which works only once a shared_ptr owns the
// view. Being added to a parent is the moment that starts it.
FightSceneView::FightSceneView(std::function<void()> close, int variant) : close_(std::move(close)), variant_(variant) {
  setName("FightSceneView");
  added_ = addEventListener(engine::Event::ADDED, [this](engine::Event& e) {
    // An ADDED event whose target is another object, such as a child, must not start the build.
    if (e.target() != this) return;
    added_.disconnect();
    build();
  });
}

// delPanel does nothing the second time, so a view closed earlier can still be destroyed. As it
// also runs from here, it must not call shared_from_this, which throws during destruction.
FightSceneView::~FightSceneView() { delPanel(); }

// Looks a control up by name and type. A missing one is logged and noted in missing_, and the
// caller gets null, so one absent control does not stop the screen from opening.
template <typename T>
std::shared_ptr<T> FightSceneView::need(const std::string& name) {
  std::shared_ptr<T> found = fight_panel ? fight_panel->sonDisplayAs<T>(name) : nullptr;
  if (!found) {
    std::fprintf(stderr, "FightSceneView: no control %s\n", name.c_str());
    missing_.push_back(name);
  }
  return found;
}

// Runs once. The controls are bound before the sub-views that receive them are made, and the reply
// signals are connected last, so that no signal reaches a half-built screen.
void FightSceneView::build() {
  if (built_ || closed_) return;
  built_ = true;
  setVisible(false);
  isEnded = isReplay = autoSwitched = false;
  isFirst = true;
  fight_panel = UIMediator::getInstance().instanceUIAs<TPanel>("fight_panel");
  if (!fight_panel) {
    std::fprintf(stderr, "FightSceneView: no layout part fight_panel\n");
    missing_.push_back("fight_panel");
    // An empty panel takes the place of the missing part, so that the code below can use
    // fight_panel without a null check; each control is then reported missing on its own by need.
    fight_panel = TPanel::create();
  }
  fight_panel->setPosition(0, 0);
  addChild(fight_panel);
  bindControls();
  for (auto& place : enemyMCArr)
    if (place) place->setVisible(false);
  if (cardBeiMian_Image) cardBeiMian_Image->setVisible(false);
  const bool autoOpen = GameConfig::getInstance().isOpenAutoFight;
  if (autofight_btn) autofight_btn->setVisible(autoOpen);
  if (passFight_btn) passFight_btn->setVisible(autoOpen);
  const std::pair<TButtonPtr*, const char*> buttons[] = {
      {&autofight_btn, "autofight_btn"}, {&atthebell_btn, "atthebell_btn"}, {&passFight_btn, "passFight_btn"},
      {&startFight_btn, "startFight_btn"}, {&taopao_btn, "taopao_btn"},     {&fightHelp_btn, "fightHelp_btn"}};
  // The handlers capture a raw this. That holds because their connections are dropped in delPanel,
  // which the destructor runs too. The name is copied into a string the handler owns.
  for (const auto& [button, name] : buttons) {
    if (!*button) continue;
    const std::string n = name;
    connections_.push_back((*button)->triggeredSignal.add([this, n] { fightBtnEvent(n); }));
  }
  preparePanelPictures();
  buildHandBoxes();
  propertyView = FightPropertyView::create(fightBg_panel, fTimeless_panel, fVentris_panel,
                                           std::static_pointer_cast<FightSceneView>(shared_from_this()));
  mineHpView = std::make_unique<FightMineHpView>(std::static_pointer_cast<engine::Sprite>(shared_from_this()),
                                                myHpBar_panel, myHp_txt);
  enemyInfoView = std::make_unique<FightEnemyInfoView>(enemyInfo_panel);
  skillsView = std::make_unique<FightSkillsView>(std::static_pointer_cast<FightSceneView>(shared_from_this()),
                                                 fSkills_panel);
  fightSkillName = std::make_shared<FightSkillNameEffect>(std::static_pointer_cast<FightSceneView>(shared_from_this()));
  TutorialEventManager::getInstance().WaitEventActionCallback("tutorial2", 4);
  buildHelp();
  buildShuffle();
  // The signal handlers hold the view weakly, so they do not keep it alive. The lock taken inside
  // each one does, for the length of the call, even if the call closes the view.
  std::weak_ptr<FightSceneView> weak = std::static_pointer_cast<FightSceneView>(shared_from_this());
  connections_.push_back(GameSignals::fightPVEReportSignal.add([weak](const Payload& p) {
    auto self = weak.lock();
    if (!self) return;
    // A reply may come wrapped under "data" or be the payload itself; without an object under
    // "data" the whole payload is read.
    const json& reply = p.value("data");
    self->getBattleData(reply.is_object() ? reply : p.plain());
  }));
  // Of the names sent on this signal only the failed turn matters here; it ends the fight the way
  // a confirmed flight does. The button names that fightBtnEvent sends pass through unanswered.
  connections_.push_back(GameSignals::fightPVESignal.add([weak](const Payload& p) {
    if (p.name() != FightProxy::kTurnFailed) return;
    if (auto self = weak.lock()) self->leaveFight();
  }));
}

// Fills the control members that build and the sub-views use. It must run after fight_panel is
// set, since need searches that panel.
void FightSceneView::bindControls() {
  if (auto flower = need<TImage>("flowerright_Image")) flower->setTouchable(false);
  enemyInfo_panel = need<TPanel>("enemyInfo_panel");
  fSkills_panel = need<TPanel>("fSkills_panel");
  fightBg_panel = need<TPanel>("fightBg_panel");
  fTimeless_panel = need<TPanel>("fTimeless_panel");
  fVentris_panel = need<TPanel>("fVentris_panel");
  myHpBar_panel = need<TPanel>("myHpBar_panel");
  userHead_panel = need<TPanel>("userHead_panel");
  autofight_btn = need<TButton>("autofight_btn");
  atthebell_btn = need<TButton>("atthebell_btn");
  passFight_btn = need<TButton>("passFight_btn");
  startFight_btn = need<TButton>("startFight_btn");
  taopao_btn = need<TButton>("taopao_btn");
  fightHelp_btn = need<TButton>("fightHelp_btn");
  cardBeiMian_Image = need<TImage>("cardBeiMian_Image");
  myHp_txt = need<TText>("myHp_txt");
  cardNum_txt = need<TText>("cardNum_txt");
  roundNum_txt = need<TText>("roundNum_txt");
  enemyMCArr.clear();
  // A missing place is stored as null, not left out, so that index i keeps meaning "enemy" + i.
  // The hand slots below follow the same rule.
  for (int i = 0; i < kPlaces; ++i) enemyMCArr.push_back(need<TPanel>("enemy" + std::to_string(i)));
  selectCardMCArr.clear();
  for (int i = 0; i < kSlots; ++i) selectCardMCArr.push_back(need<TPanel>("selectCard" + std::to_string(i)));
  // The turn buttons click: loaded with the scene, not in the start tap.
  TButton::prepareClick();
}

void FightSceneView::preparePanelPictures() {
  // Decoded and uploaded ahead, under the clouds, and kept decoded until the opponents' bars,
  // regions of the same atlases, are tinted on their arrival: decoded once for the opening.
  if (auto* app = engine::Application::current(); app && fight_panel)
    engine::PictureWork::getInstance().decodeShown(*fight_panel, app->renderer());
  // Walks the display tree depth first. The function captures itself by reference to recurse, so
  // it must not be kept beyond this scope.
  std::function<void(const engine::DisplayObject&)> visit = [&](const engine::DisplayObject& o) {
    if (const auto* image = dynamic_cast<const engine::Image*>(&o); image && image->texture()) {
      const auto& root = image->texture()->root();
      // Many images share one atlas, so each root is recorded once. Ten images from two atlases
      // make two holds, which openingPicturesMade answers with two releases.
      if (root && std::find(openingPixels_.begin(), openingPixels_.end(), root) == openingPixels_.end()) {
        root->holdPixels();
        openingPixels_.push_back(root);
      }
    }
    if (const auto* box = dynamic_cast<const engine::DisplayObjectContainer*>(&o))
      for (const auto& child : box->children())
        if (child) visit(*child);
  };
  if (fight_panel) visit(*fight_panel);
}

// Ends the holds taken in preparePanelPictures. Clearing the list makes a second call harmless,
// which matters because delPanel also calls this for a screen closed early.
void FightSceneView::openingPicturesMade() {
  for (const auto& root : openingPixels_) root->letGoPixels();
  openingPixels_.clear();
}

// Makes one box for each hand slot, box i over "selectCard" + i. The face store is created before
// the loop because all the boxes share it.
void FightSceneView::buildHandBoxes() {
  headCardBoxArr.clear();
  handFaces = std::make_shared<FightHandFaces>();
  auto self = std::static_pointer_cast<engine::Sprite>(shared_from_this());
  for (int i = 0; i < kSlots; ++i) {
    auto box = std::make_shared<FightHandCardContainer>(self, selectCardMCArr[static_cast<std::size_t>(i)], i,
                                                        cardBeiMian_Image);
    box->delLockMC();
    box->keepFacesIn(handFaces);
    headCardBoxArr.push_back(box);
  }
}

// The help view is added to the application's action layer, not to this view, so removing the
// battle does not remove it; delPanel does that itself. With no such layer there is no help view,
// and the help button then does nothing.
void FightSceneView::buildHelp() {
  auto a = app();
  if (!a || !a->actionView) return;
  helpView = engine::Sprite::create();
  helpView->setName("fightHelp_view");
  const auto& config = GameConfig::getInstance();
  const auto kDesignWidth = static_cast<float>(config.stageWidth);
  const auto kDesignHeight = static_cast<float>(config.stageHeight);
  auto shade = engine::Quad::create(kDesignWidth, kDesignHeight, 0x000000);
  shade->setAlpha(kHelpAlpha);
  helpView->addChild(shade);
  if (auto texture = OtherTextureProxy::getInstance().getTexture("fightHelpImg", "fightHelpImg")) {
    auto picture = engine::Image::create(texture);
    picture->setName("fightHelpImg");
    // Centres the picture: one 600 wide on a stage 960 wide starts at (960 - 600) / 2 = 180.
    picture->setPosition((kDesignWidth - picture->width()) / 2, (kDesignHeight - picture->height()) / 2);
    helpView->addChild(picture);
  }
  helpView->setVisible(false);
  a->actionView->addChild(helpView);
  // The handler belongs to the help view's own listener, so a strong pointer in it would keep the
  // view alive through itself.
  std::weak_ptr<engine::Sprite> weakHelp = helpView;
  connections_.push_back(helpView->addEventListener(engine::TouchEvent::TOUCH, [weakHelp](engine::Event& e) {
    auto* touch = dynamic_cast<engine::TouchEvent*>(&e);
    auto help = weakHelp.lock();
    if (!touch || !help) return;
    if (touch->getTouch(help.get(), engine::TouchPhase::Ended)) help->setVisible(false);
  }));
}

// The shuffle animation goes directly above the card back in the same parent: with the card back
// at child index 3 it is inserted at 4. Without a card back it goes on top of the panel.
void FightSceneView::buildShuffle() {
  shufflingAction = ShufflingCardAction::create();
  shufflingAction->setVisible(false);
  if (cardBeiMian_Image && cardBeiMian_Image->parent()) {
    auto* holder = cardBeiMian_Image->parent();
    shufflingAction->setPosition(cardBeiMian_Image->x(), ShufflingCardAction::kY);
    holder->addChildAt(shufflingAction, holder->getChildIndex(cardBeiMian_Image.get()) + 1);
  } else {
    shufflingAction->setPosition(0, ShufflingCardAction::kY);
    fight_panel->addChild(shufflingAction);
  }
}

// Acts once, whichever caller comes first. The shown flag also tells delPanel whether the
// topViewSignal sent here has to be answered with false.
void FightSceneView::showBattle() {
  if (shown || closed_) return;
  shown = true;
  // Cancels the watchdog set by armReveal, which has nothing left to do once the battle is on
  // show.
  engine::TweenEngine::getInstance().killDelayedCallsTo(this);
  setVisible(true);
  GameSignals::topViewSignal.dispatch(true);
  // Captures nothing, so it can run from the cloud's callback even when this view is already gone.
  auto music = [] {
    if (!WispSound::isPlayBgSound()) return;
    WispSound::setBgSoundUrl(GameConfig::getInstance().musicUrl.value("fight_music", std::string()));
    WispSound::setPlayBgSound(true);
  };
  if (auto cloud = LoadingCloud::current()) cloud->hide(music);
  else music();
}

// Needs fightRound with its opponents merged, so startBattle calls it after mergeRound.
void FightSceneView::benchExtraMonsters() {
  // Only three places exist. Monsters beyond the third get none and are no target: every action
  // on them finds a defeated opponent and moves on.
  auto& enemies = fightRound->enemyList;
  // With five monsters and three places, entries 3 and 4 are marked as defeated; the first three
  // are left alone.
  for (std::size_t i = enemyPlace3.size(); i < enemies.size(); ++i)
    if (enemies[i]) enemies[i]->isDeath = true;
}

// Picks the layout for the number of opponents; four or more use the layout for three. The
// reference points into this view or to a static empty list, so it must not outlive the view.
const std::vector<int>& FightSceneView::enemyPlaces(std::size_t count) const {
  static const std::vector<int> none;
  if (count == 0) return none;
  if (count == 1) return enemyPlace1;
  if (count == 2) return enemyPlace2;
  return enemyPlace3;
}

// Decides how the hidden battle gets shown. A ready round is expected to reveal it in its own
// time, and the delayed call is the fallback if that does not happen.
void FightSceneView::armReveal(bool readyRound) {
  // Only a ready round brings the backdrop; any other first round shows the battle at once.
  auto plain = [](FightSceneView& self) {
    if (self.propertyView) self.propertyView->revealScene();
    else self.showBattle();
  };
  if (!readyRound) {
    plain(*this);
    return;
  }
  std::weak_ptr<FightSceneView> weak = std::static_pointer_cast<FightSceneView>(shared_from_this());
  // The call is registered under this, which is what lets showBattle and delPanel cancel it
  // through killDelayedCallsTo.
  engine::TweenEngine::getInstance().delayedCall(
      kRevealWatchdog,
      [weak, plain] {
        if (auto self = weak.lock()) plain(*self);
      },
      this);
}

// Adds the reply's playable rounds to the queue. Only the first reply starts a battle from here;
// later ones just lengthen the queue.
void FightSceneView::getBattleData(const json& reply) {
  if (closed_ || !reply.is_object()) return;
  // Once set, the replay flag stays: a later reply without "isAuto" does not clear it.
  if (engine::readInt(reply, "isAuto") == 1) isReplay = true;
  // Has to be worked out before the loop, because adding rounds makes the queue non-empty.
  const bool first = isFirst && rounds.empty() && roundIndex == -1;
  // A round of a kind the battle cannot play would stop it there for good: it is left out.
  for (const json& round : engine::readArray(reply, "round"))
    if (FightProxy::isPlayableRound(round)) rounds.push_back(round);
  if (!first) return;
  if (rounds.empty()) {
    // Nothing to play: the battle would stay hidden under the clouds for good. It goes as a reply
    // that could not be read would, on the next frame (the scene is still being opened now).
    std::fprintf(stderr, "[fight] the fight opened with no round to play; it ends\n");
    std::weak_ptr<FightSceneView> weak = std::static_pointer_cast<FightSceneView>(shared_from_this());
    engine::TweenEngine::getInstance().delayedCall(
        0,
        [weak] {
          auto self = weak.lock();
          if (!self || self->closed_) return;
          // A fight still loading is called off by the prompt itself: back where it was started.
          if (!GameConfig::getInstance().loadFight) self->leaveFight();
          StaticFunctionClass::showLogin();
        },
        this);
    return;
  }
  startBattle(0);
}

// Plays the round at index, which becomes roundIndex. An index outside the queue is ignored, as is
// any call after the fight has ended or closed.
void FightSceneView::startBattle(int index) {
  if (isEnded || closed_) return;
  if (index < 0 || index >= static_cast<int>(rounds.size())) return;
  roundIndex = index;
  json& round = rounds[static_cast<std::size_t>(index)];
  const int phase = engine::readInt(round, "a1");
  // One record serves the whole fight: each round is merged into it, so the sub-views that were
  // handed the pointer go on seeing the current state.
  if (!fightRound) fightRound = std::make_shared<FightDataObject>();
  // A round read again is copied; any other gives its actions and tables up to the record (it
  // keeps its keys and scalar values, which is all that is read of it below).
  if (roundReadAgain(phase)) fightRound->mergeRound(round);
  else fightRound->mergeRound(std::move(round));
  if (mineHpView) mineHpView->getFightData(fightRound);
  upDataFightBtn(kBtnMerge);
  // The opponents are in the record by now, and the watchdog is set before the round's step
  // starts, so that a reveal during that step can cancel it.
  if (isFirst) {
    benchExtraMonsters();
    armReveal(engine::readInt(round, "a1") == 0);
  }
  if (!isFirst) {
    // A value of 0 leaves the number on show as it is; otherwise "e5" goes to the first opponent's
    // overCardNum and "e6" to its totalCardNum.
    if (const int left = engine::readInt(round, "e5")) updataEnemyCardNum(left, 1);
    if (const int all = engine::readInt(round, "e6")) updataEnemyCardNum(all, 2);
  }
  isFirst = false;
  const bool hasNext = index + 1 < static_cast<int>(rounds.size());
  if (phase == 0) {
    // A positive p7 in the round takes precedence over the player's own level.
    const int level = fightRound->p7 > 0 ? fightRound->p7 : playerLevel();
    if (auto rules = GameConfig::getInstance().initSystemInfo) {
      // The current counts are passed as the fallback, so an unknown level does not wipe them.
      openHandCardNum = countForLevel(rules->cardHeapNum, level, openHandCardNum);
      openFightCardNum = countForLevel(rules->cardFightNum, level, openFightCardNum);
    }
    judgeHandCardLock();
    // A replay already holds the coming round, so it is handed over at once: after round 0 the
    // ready step receives rounds[1], and readyBattle moves roundIndex to 1.
    if (isReplay && hasNext) {
      fightRound->isAuto = true;
      readyBattle(rounds[static_cast<std::size_t>(index) + 1]);
    } else {
      readyBattle();
    }
  } else if (phase == 1) {
    // The first turn round after automatic play is switched on goes through the ready step once
    // more. readyBattle then sets autoSwitched, so when the same round is started again it takes
    // the other branch and is played.
    if (fightRound->isAuto && !isReplay && !autoSwitched) readyBattle(round);
    else battleing();
  } else if (phase == 2) {
    battleEnd(round);
  }
}

// True means startBattle must copy the round and leave the queued one whole. In a manual fight
// each turn round is copied; in a replay turn rounds are moved out, but the end round never is.
bool FightSceneView::roundReadAgain(int phase) const {
  // The end round goes to the result whole (a skip to the result reads it again too). Until the
  // switch to automatic play has come, it may still start the round in hand once more.
  return phase == 2 || !(isReplay || autoSwitched);
}

// Starts the ready step in one of two ways. On the switch to automatic play it repeats the round
// in hand and leaves roundIndex alone. Otherwise it advances roundIndex to the coming round, which
// need not have arrived yet: after ready round 0 the index is 1, and 1 is the number shown.
void FightSceneView::readyBattle(const json& nextRound) {
  if (closed_) return;
  // The old mediator is stopped before it is replaced, so that two ready steps never answer at the
  // same time.
  if (readyMediator) readyMediator->delEvent();
  readyMediator.reset();
  std::weak_ptr<FightSceneView> weak = std::static_pointer_cast<FightSceneView>(shared_from_this());
  std::shared_ptr<FightReadyMediator> ready;
  if (fightRound && fightRound->isAuto && !isReplay && !autoSwitched) {
    ready = std::make_shared<FightReadyMediator>(weak, nextRound, false);
    autoSwitched = true;
  } else {
    ++roundIndex;
    ready = std::make_shared<FightReadyMediator>(weak, nextRound);
  }
  // Stored before start, so that anything start calls back into finds the current mediator. The
  // local pointer keeps it alive even if that call replaces the member.
  readyMediator = ready;
  if (roundNum_txt) roundNum_txt->setText(std::to_string(roundIndex));
  if (cardNum_txt && fightRound)
    cardNum_txt->setText(std::to_string(fightRound->p3) + "/" + std::to_string(fightRound->p4));
  upDataFightBtn(kBtnAll);
  ready->start();
}

// Plays the round startBattle has just merged. The previous turn's mediator is stopped first, and
// the local pointer holds the new one through start even if the member is reset meanwhile.
void FightSceneView::battleing() {
  if (closed_) return;
  if (roundMediator) roundMediator->delEvent();
  auto player =
      std::make_shared<FightRoundMediator>(std::static_pointer_cast<FightSceneView>(shared_from_this()));
  roundMediator = player;
  upDataFightBtn(kBtnBattle);
  player->start();
}

// Stops both steps, then hands the whole end round to FightProxy, so nothing of the battle is
// still acting when the result is dealt with.
void FightSceneView::battleEnd(const json& endRound) {
  if (closed_) return;
  if (readyMediator) readyMediator->delEvent();
  if (roundMediator) roundMediator->delEvent();
  FightProxy::getInstance().endFightFun(endRound);
}

// Called after a played round to choose the next step. With roundIndex 1 it looks at rounds[2]: an
// end round finishes the fight, any other leads to a ready step, which gets that round only in
// automatic play. With nothing queued yet, the ready step starts without a next round.
void FightSceneView::judgeFightEnd() {
  if (isEnded || closed_) return;
  playedMCArr.clear();
  const std::size_t next = static_cast<std::size_t>(roundIndex) + 1;
  if (roundIndex >= 0 && next < rounds.size()) {
    const json& following = rounds[next];
    if (engine::readInt(following, "a1") == 2) battleEnd(following);
    else if (fightRound && fightRound->isAuto) readyBattle(following);
    else readyBattle();
    return;
  }
  readyBattle();
}

// Reads a table of "level,count" entries separated by semicolons and gives the count of the
// highest level not above the player's. For "1,3;10,4;20,5" at level 12 it takes 3, then 4, and
// stops at 20: the result is 4. The entries must be in rising order, and a level below the first
// entry gives 0. Entries without a comma are skipped.
int FightSceneView::countForLevel(const std::string& table, int level, int keep) {
  if (level <= 0) return keep;
  int result = 0;
  std::stringstream entries(table);
  std::string entry;
  while (std::getline(entries, entry, ';')) {
    const std::size_t comma = entry.find(',');
    if (comma == std::string::npos) continue;
    const int at = std::atoi(entry.substr(0, comma).c_str());
    if (at > level) break;
    result = std::atoi(entry.substr(comma + 1).c_str());
    if (at == level) break;
  }
  return result;
}

// Lists the slots that are open for a number of cards, filling from the middle outwards: 1 opens
// slot 2, and 3 opens slots 1 to 3. For 7 the index is min(7, 5) - 1 = 4, the set with all five.
std::vector<int> FightSceneView::handSlotsFor(int count) {
  static const std::vector<int> sets[] = {{2}, {1, 2}, {1, 2, 3}, {0, 1, 2, 3}, {0, 1, 2, 3, 4}};
  if (count < 1) return {};
  // More than five cards still fit only the five slots.
  return sets[std::min(count, kSlots) - 1];
}

// Locks the slots outside the open set: with 3 open cards, slots 0 and 4. A count of 0 means the
// number is not known, and no slot is touched.
void FightSceneView::judgeHandCardLock() {
  if (openHandCardNum <= 0) return;
  const std::vector<int> open = handSlotsFor(openHandCardNum);
  for (int i = 0; i < kSlots; ++i) {
    const bool locked = std::find(open.begin(), open.end(), i) == open.end();
    lockedSlots[static_cast<std::size_t>(i)] = locked;
    // Locks stay for the whole fight once shown.
    if (locked && static_cast<std::size_t>(i) < headCardBoxArr.size() && !headCardBoxArr[static_cast<std::size_t>(i)]->isLocked())
      headCardBoxArr[static_cast<std::size_t>(i)]->lockHandCard();
  }
}

// Turns a button on or off together with its grey look, so that what the player sees matches what
// can be pressed. A control missing from the layout is passed over.
void FightSceneView::enableButton(const TButtonPtr& button, bool on) {
  if (!button) return;
  if (on) GrayScaleFilter::getInstance().delfiltersFun(*button);
  else GrayScaleFilter::getInstance().setfiltersFun(*button);
  button->setEnabled(on);
  button->setTouchable(on);
}

// Switches all five buttons on first and then off as the phase asks, so the outcome does not
// depend on the phase before. While a turn plays only the skip button stays on, during a merge
// none does, and any other phase leaves all five on. The flee button is not among them and keeps
// its state.
void FightSceneView::upDataFightBtn(int phase) {
  for (const auto& b : {autofight_btn, atthebell_btn, passFight_btn, startFight_btn, fightHelp_btn}) enableButton(b, true);
  if (phase == kBtnBattle) {
    for (const auto& b : {startFight_btn, atthebell_btn, autofight_btn, fightHelp_btn}) enableButton(b, false);
  } else if (phase == kBtnMerge) {
    for (const auto& b : {autofight_btn, atthebell_btn, passFight_btn, startFight_btn, fightHelp_btn})
      enableButton(b, false);
  }
}

void FightSceneView::updataMyCardPile() {
  if (fightRound) fightRound->updataMyCardPile();
}

// Makes the card faces and skill rows of the player's deck ahead of the turn in which they show.
// The buttons are prepared on each call, the cards only when needed.
void FightSceneView::prepareTurn() {
  prepareTurnButtons();
  if (!handFaces || !fightRound || headCardBoxArr.empty() || !headCardBoxArr.front()) return;
  // The number of short ids serves as the key: at an unchanged count the work is skipped, and when
  // it goes from 10 to 12 the whole deck is prepared again.
  if (fightRound->cardShortIDArr.size() == facesPreparedFor_) return;
  facesPreparedFor_ = fightRound->cardShortIDArr.size();
  const auto deck = fightRound->myDeck();
  handFaces->prepare(deck, headCardBoxArr.front()->cardTPanel);
  // The skill rows a played card brings, as the turn command lists them.
  if (skillsView)
    for (const auto& card : deck) {
      std::vector<long long> ids;
      for (int id : FightOutCardCommand::skillsAtLevel(card->cardSkills, card->level)) ids.push_back(id);
      skillsView->prepareRows(ids, static_cast<long long>(card->cardId));
    }
}

void FightSceneView::prepareTurnButtons() {
  // The turn buttons go grey while a turn plays. Made here, once the battle's pictures are loaded:
  // a picture released on the way (the screen left behind) takes its filtered copies with it.
  for (const auto& b : {autofight_btn, atthebell_btn, passFight_btn, startFight_btn, fightHelp_btn}) {
    if (!b) continue;
    GrayScaleFilter::prepareGrey(*b);
    // The skin not on show now is filtered when it shows.
    for (const auto& skin : {b->upTexture(), b->downTexture()})
      if (skin) GrayScaleFilter::prepareGrey(skin);
  }
}

// Before the first round is merged there is no table to search, so the answer is nullopt; the card
// and opponent look-ups below give null in that case.
std::optional<FightDataObject::ShortIdEntry> FightSceneView::shortIDToRealId(int shortId) const {
  if (!fightRound) return std::nullopt;
  return fightRound->shortIDToRealId(shortId);
}

CardPtr FightSceneView::getMyCardItemInfo(int shortId) const { return fightRound ? fightRound->getMyCard(shortId) : nullptr; }

CardPtr FightSceneView::getPVPEnemyCardItemInfo(long long ownedId) const {
  return fightRound ? fightRound->getEnemyCard(ownedId) : nullptr;
}

EnemyPtr FightSceneView::getEnemyItemInfo(int shortId) const { return fightRound ? fightRound->getEnemy(shortId) : nullptr; }

// Finds the hand box that now holds the card with this short id. Boxes without a card view or card
// data are skipped, and null means the card is not in the hand.
FightHandCardPtr FightSceneView::getCardBoxItem(int shortId) const {
  for (const auto& box : headCardBoxArr)
    if (box && box->handCardView && box->cardInfo && box->cardInfo->fCardIndex == shortId) return box;
  return nullptr;
}

// Changes the hit points in the shared record only, without redrawing anything here; an unknown id
// is ignored.
void FightSceneView::updataEnemyHp(int shortId, int hp) {
  if (auto enemy = getEnemyItemInfo(shortId)) enemy->hp = hp;
}

// Applies to the first opponent only. A which of 1 sets overCardNum and 2 sets totalCardNum, and
// the info view is then given the opponent again to show the change.
void FightSceneView::updataEnemyCardNum(int value, int which) {
  if (!fightRound || fightRound->enemyList.empty() || !fightRound->enemyList.front()) return;
  auto& first = *fightRound->enemyList.front();
  if (which == 1) first.overCardNum = value;
  else if (which == 2) first.totalCardNum = value;
  if (enemyInfoView) enemyInfoView->getFightData(fightRound->enemyList.front());
}

// Three of the buttons are only announced by name on fightPVESignal, for the listening step to act
// on. Skip, flee and help are handled by this view.
void FightSceneView::fightBtnEvent(const std::string& name) {
  if (closed_) return;
  if (name == "autofight_btn") GameSignals::fightPVESignal.dispatch(Payload::named("pve_btn_auto_fight"));
  else if (name == "atthebell_btn") GameSignals::fightPVESignal.dispatch(Payload::named("pve_btn_end_round"));
  else if (name == "startFight_btn") GameSignals::fightPVESignal.dispatch(Payload::named("pve_btn_start_fight"));
  else if (name == "passFight_btn") passFight();
  else if (name == "taopao_btn") flee();
  else if (name == "fightHelp_btn" && helpView) helpView->setVisible(true);
}

// Runs the function at once when no cloud is moving, otherwise hands it to the cloud. It may
// therefore run much later, which is why the callers capture the view weakly and test closed_
// again.
void FightSceneView::whenCloudsGone(std::function<void()> then) {
  // Stopping every tween while the clouds part would freeze them over the screen for good: the
  // stop waits until they are gone.
  auto cloud = LoadingCloud::current();
  const auto state = cloud ? cloud->state() : LoadingCloud::Ended;
  if (state == LoadingCloud::Idle || state == LoadingCloud::Ended) {
    then();
    return;
  }
  cloud->hide(std::move(then));
}

// Ends play for a skip. The mediators are stopped before killAll, which halts the tweens of the
// whole engine and not just this view's, and listeners are told last.
void FightSceneView::actionPassFightEnd() {
  isEnded = true;
  if (readyMediator) readyMediator->delEvent();
  if (roundMediator) roundMediator->delEvent();
  engine::TweenEngine::getInstance().killAll();
  GameSignals::fightPVESignal.dispatch(Payload::named("pve_btn_pass_fight"));
}

void FightSceneView::passFight() {
  // Skipping before the end round has arrived would show a result the server never gave.
  if (isEnded || rounds.empty() || engine::readInt(rounds.back(), "a1") != 2) return;
  // Set before the wait for the clouds, so that a second press, or a round finishing meanwhile,
  // cannot start another step.
  isEnded = true;
  if (readyMediator) readyMediator->delEvent();
  if (roundMediator) roundMediator->delEvent();
  std::weak_ptr<FightSceneView> weak = std::static_pointer_cast<FightSceneView>(shared_from_this());
  whenCloudsGone([weak] {
    auto self = weak.lock();
    if (!self || self->closed_) return;
    self->actionPassFightEnd();
    // The end round is still whole here, because startBattle copies rounds of that kind instead of
    // moving them.
    self->battleEnd(self->rounds.back());
  });
}

// Only asks; the fight is left when the player confirms. The weak pointer lets the prompt outlast
// the view, and confirming then does nothing.
void FightSceneView::flee() {
  auto prompt = std::make_shared<PromptObject>();
  prompt->uitype = 1;
  prompt->type = "okno";
  prompt->content = kFleeText;
  std::weak_ptr<FightSceneView> weak = std::static_pointer_cast<FightSceneView>(shared_from_this());
  prompt->okFun = [weak] {
    if (auto self = weak.lock()) self->leaveFight();
  };
  GameSignals::promptSignal.dispatch(prompt);
}

// Shared way out for a confirmed flight, a failed turn and a fight without rounds. leaving_ lets
// only the first of them through, even while the clouds are still parting.
void FightSceneView::leaveFight() {
  if (closed_ || leaving_) return;
  leaving_ = true;
  isEnded = true;
  if (readyMediator) readyMediator->delEvent();
  if (roundMediator) roundMediator->delEvent();
  std::weak_ptr<FightSceneView> weak = std::static_pointer_cast<FightSceneView>(shared_from_this());
  whenCloudsGone([weak] {
    auto view = weak.lock();
    if (!view || view->closed_) return;
    // The tweens are stopped before the jump; done after it, this would also stop any the jump had
    // started.
    engine::TweenEngine::getInstance().killAll();
    FightProxy::getInstance().UserUpgradeEndJump();
  });
}

// Takes the screen apart once. closed_ is set first, so that whatever the steps below trigger
// finds the view closed, and the connections go next, so that no signal arrives while members are
// being reset.
void FightSceneView::delPanel() {
  if (closed_) return;
  closed_ = true;
  added_.disconnect();
  for (auto& c : connections_) c.disconnect();
  connections_.clear();
  if (readyMediator) readyMediator->delEvent();
  if (roundMediator) roundMediator->delEvent();
  readyMediator.reset();
  roundMediator.reset();
  engine::TweenEngine::getInstance().killDelayedCallsTo(this);
  openingPicturesMade();
  if (propertyView) propertyView->delEvent();
  propertyView.reset();
  // The boxes are disposed before the face store they share.
  for (auto& box : headCardBoxArr)
    if (box) box->dispose();
  headCardBoxArr.clear();
  if (handFaces) handFaces->dispose();
  handFaces.reset();
  mineHpView.reset();
  if (enemyInfoView) enemyInfoView->delPvpEnemyCardArr();
  enemyInfoView.reset();
  shufflingAction.reset();
  skillsView.reset();
  // Removed separately because it hangs in the application's action layer and would otherwise stay
  // there after the battle.
  if (helpView) helpView->removeFromParent(true);
  helpView.reset();
  if (fight_panel) {
    fight_panel->removeChildren(0, -1, true);
    fight_panel->removeFromParent(true);
  }
  fight_panel.reset();
  // Sent only if showBattle sent true, so the two signals stay paired; a battle closed before it
  // was revealed sends neither.
  if (shown) GameSignals::topViewSignal.dispatch(false);
}

}  // namespace dorvane
