#pragma once
// The tutorial progress: which tutorials the player has completed, which one runs, the rest of the
// running chain, and the queue of level tutorials waiting for a quiet moment (the end of a level-up
// show or the notice page). A chain is told to the server whole ("setTutorial" with "2,3,4") when
// its first tutorial starts, and that tutorial opens on the server's acceptance; the server then
// lists the whole chain as completed, so the rest of it opens without further requests.

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "application/model/LogoutReset.h"

namespace dorvane {

class TutorialProxy {
 public:
  static TutorialProxy& getInstance();
  TutorialProxy(const TutorialProxy&) = delete;
  TutorialProxy& operator=(const TutorialProxy&) = delete;

  // The tutorial to open; afterwards the tutorial of the last report the engine accepted.
  int newbieTID = 0;
  // 1 at a start; afterwards the node of the last accepted report.
  int newbieSID = 0;
  // Copy of the player's tutorialId.
  int nextTutorialId = 0;
  // A save point was reached in the running tutorial.
  bool isSend = false;
  // A tutorial runs (from its opening to its close).
  bool isRun = false;
  // Ids that followed the started tutorial in the chain last told to the server, not opened yet.
  std::vector<int> relevanceTIDArr;
  // The completed tutorials of the player record.
  std::vector<int> pastTutorialArr;
  // The level queue, oldest first.
  std::vector<int> delayNewTIDArr;

  // Whether the tutorial with that id is the one running.
  bool isRunning(int id) const { return isRun && newbieTID == id; }

  // Copies tutorialId and the completed list from the player record.
  void updataTutorialId();
  // Makes every reply that carries the player record refresh the lists (start-up calls it).
  void connectUpdateHooks();

  // True when the tutorial was started: a tutorial not completed yet begins a chain, told to the
  // server and opened on its acceptance; a completed one left of the chain last told opens at once.
  // False when it is refused or has nothing to open, so the caller goes on. `orElse` runs when the
  // chain's request fails instead, so a caller whose way on the tutorial took is not left stranded.
  bool startTutorial(int id, std::function<void()> orElse = nullptr);
  // Tells the server the chain that begins at the id and keeps the rest of it; the tutorial opens
  // when the server accepts.
  void sendStartTutorial(int id, std::function<void()> orElse = nullptr);
  // Opens tutorial newbieTID on the tutorial layer.
  void sendCallBack();
  // The chain that begins at the id: the id, its nextId, that one's nextId... Ends at a nextId of
  // 0, at an id without a row, or where the links would loop.
  static std::vector<int> chainOf(int id);

  // Queues a tutorial to start at the next quiet moment; an earlier copy of the id goes first,
  // so each id stands in the queue once, at its latest place.
  void addDelayNewTID(int id);
  // Starts the given queued tutorial (id > 0) or the first startable one of the queue (id <= 0);
  // runs the continuation when nothing starts.
  void delayStartNewTutorial(int id = 0, std::function<void()> continuation = nullptr);

  // A tutorial step's move to a screen; null data: the screen without data.
  void gotoSceneFun(const std::string& command, const nlohmann::json& data = nullptr);
  // The scripted demonstration fight.
  void showFightDemoFun();
  // Present for the script's type 1; does nothing.
  void showTitlesFun() {}

  // The tutorial layer opened a tutorial (it may already have ended, if it had no step).
  void noteOpened() { ++openings_; }

  // Logout: no tutorial of the leaving player stays queued, pending or running.
  void dispose();

 private:
  TutorialProxy() = default;
  // Opens newbieTID; true when the tutorial layer opened it.
  bool openNow();

  int openings_ = 0;
  LogoutReset logoutReset_{*this};
};

}  // namespace dorvane
