/*
 * Builds the client's layer stack and starts the first screen. init creates the layers once, and
 * the order of its addChild calls is the drawing order, later ones on top. initMain then copies
 * the saved switches into the sound player and the configuration before it asks for the login
 * scene by signal.
 */
#include "application/view/ApplicationMediator.h"

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "application/model/BgTextureProxy.h"
#include "application/utils/StaticFunctionClass.h"
#include "application/utils/connection/AnalyzeJson.h"
#include "application/utils/connection/FontAward.h"
#include "application/utils/sound/WispSound.h"
#include "application/view/BottomManager.h"
#include "engine/display/Image.h"

namespace dorvane {

namespace {

// A stored value as it stands; absent or null counts as on.
bool savedSwitch(const nlohmann::json& obj, const char* key) {
  // Examples: false and 0 give off, 1 gives on, and a value of another type, such as the string
  // "false", gives on.
  auto it = obj.find(key);
  if (it == obj.end() || it->is_null()) return true;
  if (it->is_boolean()) return it->get<bool>();
  if (it->is_number()) return it->get<double>() != 0;
  return true;
}

}  // namespace

std::shared_ptr<ApplicationMediator> ApplicationMediator::create() { return std::make_shared<ApplicationMediator>(); }

void ApplicationMediator::init() {
  if (inited_) return;
  inited_ = true;
  setName("ApplicationMediator");
  // Needs an owning shared_ptr, which does not exist yet inside a constructor; hence this work is
  // done in init, after create.
  auto self = std::static_pointer_cast<ApplicationMediator>(shared_from_this());
  GameConfig::getInstance().appView = self;
  // The band is looked up when the signal arrives, so a request made before the band is built, or
  // when its picture is missing, does nothing.
  top_ = GameSignals::topViewSignal.add([this](bool visible) {
    if (topBand_) topBand_->setVisible(visible);
  });

  bgView = std::make_shared<AppBgManager>();
  addChild(bgView);
  bgView->initView("loginBg");
  sceneView = SceneManager::create();
  addChild(sceneView);
  buildTopBand("gameBg");
  addChild(BottomManager::shared());
  // The popup layer subscribes first, so its handler runs first on each request.
  popView = std::make_shared<PopupViewManager>();
  addChild(popView);
  infoView = std::make_shared<InfoViewManager>();
  addChild(infoView);
  awardView = std::make_shared<AwardManager>();
  addChild(awardView);
  addChild(std::static_pointer_cast<FontAward>(FontAward::getInstance().shared_from_this()));
  guideView = std::make_shared<GuideManager>();
  addChild(guideView);
  tutorialView = std::make_shared<TutorialManager>();
  addChild(tutorialView);
  actionView = std::make_shared<engine::Sprite>();
  actionView->setName("actionView");
  StaticFunctionClass::adaptive(*actionView, 4);
  addChild(actionView);
  loadingView = std::make_shared<engine::Sprite>();
  loadingView->setName("loadingView");
  addChild(loadingView);
  promptView = std::make_shared<PromptManager>(self);
  addChild(promptView);
  transitionsView = std::make_shared<TransitionsManager>();
  addChild(transitionsView);
  changeView_ = std::make_shared<ChangeManager>();
  addChild(changeView_);
}

void ApplicationMediator::buildTopBand(const std::string& name) {
  if (topBand_) topBand_->removeFromParent(true);
  topBand_.reset();
  // The slot keeps its place in the stack even when the picture is missing.
  auto band = std::make_shared<engine::Sprite>();
  band->setName("topBand");
  band->setTouchable(false);
  band->setVisible(false);
  addChild(band);
  auto texture = BgTextureProxy::getInstance().getBgTexture(name);
  if (!texture) return;
  GameConfig& c = GameConfig::getInstance();
  const double g = c.gameAreaFactor();
  const double W = c.stageFullWidth, H = c.stageFullHeight, h = c.stageHeight, w = c.stageWidth;
  // The bottom edge of a game area of height h * g centred on the stage. With H = 1000, h = 800
  // and g = 1 this is 500 - 400 + 800 = 900, so the clip below leaves only the lowest 100 units of
  // the picture visible.
  const double y = H / 2 - h * g / 2 + h * g;
  band->setClipRect(engine::Rectangle{0, static_cast<float>(y), static_cast<float>(W), static_cast<float>(H - y)});
  auto picture = engine::Image::create(texture);
  const double cf = c.coverFactor();
  picture->setScale(static_cast<float>(cf));
  // Centres the scaled picture; a negative offset means it overhangs the stage equally on both
  // sides. With W = 700, w = 640 and cf = 1.25 the picture is 800 wide and x is -50.
  picture->setPosition(static_cast<float>((W - w * cf) / 2), static_cast<float>((H - h * cf) / 2));
  band->addChild(picture);
  topBand_ = band;
}

void ApplicationMediator::applySavedSwitches() {
  GameConfig& c = GameConfig::getInstance();
  // Despite its name, musicPath is the key of the saved settings object here; the track's own path
  // comes from musicUrl.
  const nlohmann::json saved = AnalyzeJson::getInstance().getObject(c.musicPath);
  WispSound::setPlaySound(savedSwitch(saved, "sound"));
  // Must come before setPlayBgSound: setting the path drops the held track and turns the music
  // switch off, so in the reverse order the music would stay silent.
  WispSound::setBgSoundUrl(c.musicUrl.value("bg_music", std::string("res/sound/bg_music.mp3")));
  WispSound::setPlayBgSound(savedSwitch(saved, "bgSound"));
  c.isShakeScreen = savedSwitch(saved, "shakeScreen");
  c.isPataShowTips = savedSwitch(saved, "isPataShowTips");
}

void ApplicationMediator::initMain() {
  applySavedSwitches();
  GameSignals::scenesViewSignal.dispatch(Payload::named("scenes_login_view"));
}

}  // namespace dorvane
