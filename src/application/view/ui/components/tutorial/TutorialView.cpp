/*
 * Plays a scripted tutorial as an overlay of mask, narrator, dialogue panel and arrow. getData()
 * looks up the script by id and starts step 1; startStep() hands the step's actions to
 * TutorialEventManager, and completeTutorialStep() moves on to the next step or ends the script.
 * The view reports start, save and close as events and leaves acting on them to its listeners.
 * tutorialInfo, stepInfo and stepID hold the current place in the script and are shared by all the
 * stepping methods.
 */
#include "application/view/ui/components/tutorial/TutorialView.h"

#include <cstdio>
#include <vector>

#include "application/GameConfig.h"
#include "application/event/tutorial/TutorialEventManager.h"
#include "application/utils/StaticFunctionClass.h"
#include "engine/display/Quad.h"
#include "engine/event/Event.h"
#include "system/utils/tcontrol/TPanel.h"
#include "system/utils/tcontrol/TScrollText.h"
#include "system/utils/tcontrol/TText.h"
#include "system/utils/tcontrol/UIMediator.h"

namespace dorvane {

namespace {

constexpr std::uint32_t kCatchColor = 0x333333;
constexpr float kTextLeading = 5.0f;

// The result is never null, which is why build() uses both panels without a check. Text fields
// inside a panel may still be missing, so those are tested.
std::shared_ptr<TPanel> panelOf(const char* id) {
  auto panel = UIMediator::getInstance().instanceUIAs<TPanel>(id);
  if (panel) return panel;
  // Without its layout part the overlay still steps; the part is just empty.
  std::fprintf(stderr, "[tutorial] layout part \"%s\" missing\n", id);
  panel = TPanel::create();
  panel->setName(id);
  return panel;
}

// A step without an id counts as 0 and is therefore never reached, since stepping begins at 1.
int stepIdOf(const pugi::xml_node& step) { return step.attribute("id").as_int(0); }

}  // namespace

std::shared_ptr<TutorialView> TutorialView::create() {
  auto view = std::make_shared<TutorialView>();
  view->build();
  return view;
}

TutorialView::TutorialView() { setName("TutorialView"); }

// built_ makes a second call harmless: create() builds the view and getData() calls this again.
void TutorialView::build() {
  if (built_) return;
  built_ = true;
  maskMC_ = engine::Sprite::create();
  maskMC_->setName("maskMC");
  narratorMC_ = engine::Sprite::create();
  narratorMC_->setName("narratorMC");
  showBgMask(*narratorMC_);
  tutorialWord_panel_ = panelOf("tutoriaDialog_panel");
  tutorialWord_panel_->setName("tutorialWord_panel");
  NPCName_txt_ = tutorialWord_panel_->sonDisplayAs<TText>("name_txt");
  tutorialWord_txt_ = tutorialWord_panel_->sonDisplayAs<TScrollText>("msg_ScrollText");
  if (tutorialWord_txt_) {
    tutorialWord_txt_->setHtml(true);
    tutorialWord_txt_->setFontName("nameFont");
    tutorialWord_txt_->setLeading(kTextLeading);
  }
  tutorialArrow_panel_ = panelOf("tutorialArrow_panel");
  tutorialArrow_panel_->setName("tutorialArrow_panel");
  // The arrow is added last and lies over the other parts; being untouchable, it doesn't take the
  // taps meant for what it points at.
  tutorialArrow_panel_->setTouchable(false);
  addChild(maskMC_);
  addChild(narratorMC_);
  addChild(tutorialWord_panel_);
  addChild(tutorialArrow_panel_);
  // Scaling comes after showBgMask() has filled the narrator layer, so the backdrop is scaled
  // along with it.
  adaptParts();
  hideParts();
}

void TutorialView::adaptParts() {
  StaticFunctionClass::adaptive(*tutorialWord_panel_, 2);
  StaticFunctionClass::adaptive(*narratorMC_, 2);
  StaticFunctionClass::adaptive(*tutorialArrow_panel_, 3);
}

// The quad is fully transparent and goes in at index 0, beneath anything else the container holds.
void TutorialView::showBgMask(engine::DisplayObjectContainer& container) {
  const GameConfig& c = GameConfig::getInstance();
  auto quad = engine::Quad::create(static_cast<float>(c.stageWidth), static_cast<float>(c.stageHeight), kCatchColor);
  quad->setAlpha(0.0f);
  quad->setName("narratorBg");
  container.addChildAt(quad, 0);
}

// The view must already be owned by a shared_ptr, because shared_from_this() registers it with the
// manager. An unknown id stops after that registration: no start event is raised and no step runs.
void TutorialView::getData(int id) {
  build();
  TutorialEventManager::getInstance().setTutorialMC(std::static_pointer_cast<TutorialView>(shared_from_this()));
  tutorialID = id;
  tutorialInfo = GameConfig::getInstance().getTutorialConfig(id);
  if (!tutorialInfo) return;
  raise(START_TUTORIAL, false);
  startStep(1);
}

void TutorialView::startStep(int k) {
  // The step with this id; a script whose ids skip one goes on with the next higher id rather
  // than stopping the tutorial for good.
  pugi::xml_node found;
  for (pugi::xml_node step : tutorialInfo.children("step")) {
    const int id = stepIdOf(step);
    if (id == k) {
      found = step;
      break;
    }
    // Of the higher ids the lowest wins, whatever their order in the script. With steps 1, 2, 5, 4
    // and k = 3, step 5 is taken first and then replaced by 4.
    if (id > k && (!found || id < stepIdOf(found))) found = step;
  }
  if (!found) {
    closeMe();
    return;
  }
  stepInfo = found;
  // The id actually found is stored, not k, so that the next search goes on from there.
  stepID = stepIdOf(found);
  const bool savePoint = std::string(stepInfo.attribute("savePoint").as_string()) == "true";
  // frontSendEnd picks when a save point is reported: 1 as the step starts, 0 or absent as it
  // completes. The two tests exclude each other, so a step is not reported at both ends.
  if (savePoint && tutorialInfo.attribute("frontSendEnd").as_int(0) == 1) raise(SEND_TUTORIAL, true);
  std::vector<TutorialEventManager::ActionEntry> entries;
  for (pugi::xml_node action : stepInfo.children("action"))
    entries.push_back({action.attribute("name").as_string(), action});
  // The actions are handed over last, when stepInfo and stepID already describe this step, since
  // completeTutorialStep() reads both.
  TutorialEventManager::getInstance().getActionFun(std::move(entries));
}

// Must follow a started step, as it works from stepInfo and stepID. After step 2 of 1, 2, 4 it
// asks for 3 and startStep() settles on 4; after 4 no higher id is left and the tutorial closes.
void TutorialView::completeTutorialStep() {
  const bool savePoint = std::string(stepInfo.attribute("savePoint").as_string()) == "true";
  if (savePoint && tutorialInfo.attribute("frontSendEnd").as_int(0) == 0) raise(SEND_TUTORIAL, true);
  // The next step is the one with the next higher id (see startStep); none: the tutorial ends.
  bool later = false;
  for (pugi::xml_node step : tutorialInfo.children("step"))
    if (stepIdOf(step) > stepID) later = true;
  if (later) startStep(stepID + 1);
  else closeMe();
}

// This only raises the event; the overlay neither hides nor removes itself here.
void TutorialView::closeMe() { raise(CLOSE_TUTORIAL, true); }

// The event carries a copy of the pugixml node, which is a handle into the loaded document and not
// the script itself, so the document has to outlive its use. Without the tutorial the data is an
// empty std::any, as with START_TUTORIAL, and a listener must not cast it to a node.
void TutorialView::raise(const char* type, bool withTutorial) {
  engine::Event e(type, false, withTutorial ? std::any(tutorialInfo) : std::any());
  dispatchEvent(e);
}

// The dialogue is emptied as well, so an old line can't reappear when the panel is next shown.
void TutorialView::hideParts() {
  narratorMC_->setVisible(false);
  maskMC_->setVisible(false);
  tutorialWord_panel_->setVisible(false);
  tutorialArrow_panel_->setVisible(false);
  setDialogText("");
}

void TutorialView::setDialogText(const std::string& html) {
  if (tutorialWord_txt_) tutorialWord_txt_->setText(html);
}

std::string TutorialView::dialogText() const { return tutorialWord_txt_ ? tutorialWord_txt_->text() : std::string(); }

}  // namespace dorvane
