/*
 * Runs the chase screen, where each go brings one step with an event to present. Control passes
 * from go() to takeStep(), walked(), flashed(), showStep() and present(), which shows a banner and
 * starts the monster, spider, silver, card or stamina routine. step_ holds the latest reply, and
 * screen_ the plain data the screen travels with. go() sets locked_ and endPresentation() clears
 * it, so a routine has to end there before go and fight respond again.
 */
#include "application/view/ui/components/wanted/WantedFightPopuoView.h"

#include <sstream>

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "application/model/CounterpartProxy.h"
#include "application/model/MonsterProxy.h"
#include "application/utils/StaticFunctionClass.h"
#include "application/utils/asset/AssetTextureManager.h"
#include "application/utils/asset/BasisAssetsManager.h"
#include "application/utils/slowAction/GoldSlowAction.h"
#include "application/utils/slowAction/VitSlowAction.h"
#include "application/view/ui/common/CommonButtonView.h"
#include "application/view/ui/components/wanted/GetCardShowView.h"
#include "application/view/ui/components/wanted/SpiderShowView.h"
#include "engine/anim/Juggler.h"
#include "engine/anim/TweenEngine.h"
#include "engine/data/Json.h"
#include "engine/display/DisplayTweens.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Quad.h"
#include "engine/event/Event.h"
#include "engine/display/Geometry.h"
#include "system/utils/tcontrol/UIMediator.h"

namespace dorvane {

namespace {

namespace tw = engine::tweens;
using json = nlohmann::json;
using TextureList = std::vector<std::shared_ptr<engine::Texture>>;

constexpr float kSideRight = 758;
constexpr float kGoTop = 300, kFightTop = 300, kReturnTop = 92;
constexpr double kBobSeconds = 0.1;
constexpr float kBob = 15;
constexpr float kRise = 100;

// Wraps an end callback and a delay as tween options; an empty fn gives a tween that ends
// silently.
engine::TweenOptions after(std::function<void()> fn, double delay = 0) {
  engine::TweenOptions o;
  o.delay = delay;
  o.onComplete = std::move(fn);
  return o;
}

}  // namespace

// The empty text marks an unknown event, and present() relies on it. A new event needs a case here
// as well as there.
std::string WantedFightPopuoView::bannerText(int event) {
  switch (event) {
    case 1: return "BOSS出现";
    case 2: return "啥也没有";
    case 3: return "遇到怪物";
    case 4: return "银两获得";
    case 5: return "卡牌获得";
    case 6: return "体力获得";
    default: return "";
  }
}

std::vector<std::string> WantedFightPopuoView::wordsOf(const std::string& joined) {
  std::vector<std::string> words;
  std::stringstream in(joined);
  for (std::string w; std::getline(in, w, ';');) words.push_back(w);
  // Only one empty piece at the end is dropped, and inner ones stay: "a;;b;;" splits into a,
  // empty, b, empty and returns the first three.
  if (!words.empty() && words.back().empty()) words.pop_back();
  return words;
}

// Keeps the arguments twice: screen_ is a plain copy that is updated with each step, while args_
// holds the payload itself, from which the shared textures are read.
WantedFightPopuoView::WantedFightPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host,
                                           const Payload& args)
    : PopupPanelView(name, std::move(host), args, "wantedChase", nullptr),
      screen_(args.plain()),
      step_(engine::readObject(args.plain(), "data")),
      wanted_(engine::readObject(args.plain(), "wanted")),
      args_(args),
      delFun_(args.fn<void()>("close")) {
  setName("WantedFightPopuoView");
  // The popup's own name is no part of what screenPayload() passes on.
  screen_.erase("name");
}

void WantedFightPopuoView::build() {
  panel_ = ui_.needPart<TPanel>("listaswantedcombat_panel");
  maskPanel_ = ui_.needPart<TPanel>("mask_panel");
  if (!panel_) return;
  // Nothing of the chase, not even a zoomed backdrop, draws outside the mask's rectangle.
  content_ = engine::Sprite::create();
  content_->setName("chase");
  addChild(content_);
  if (maskPanel_) {
    content_->setPosition(maskPanel_->x(), maskPanel_->y());
    content_->setClipRect(engine::Rectangle{0, 0, maskPanel_->wwidth, maskPanel_->hheight});
    content_->addChild(engine::Quad::create(maskPanel_->wwidth, maskPanel_->hheight, 0x000000));
    // The panel moves into content_, whose origin is the mask's corner, so the mask's offset is
    // taken off to keep its place: a panel at 100 under a mask at 30 goes to 70.
    panel_->setPosition(panel_->x() - maskPanel_->x(), panel_->y() - maskPanel_->y());
  }
  content_->addChild(panel_);
  monsterPanel_ = ui_.need<TPanel>(panel_, "monster_panel");
  awardPanel_ = ui_.need<TPanel>(panel_, "award_panel");
  stepTxt_ = ui_.need<TText>(panel_, "step_txt");
  nameTxt_ = ui_.need<TText>(monsterPanel_, "name_txt");
  ui_.need<TImage>(monsterPanel_, "name_Image");
  oneImage_ = ui_.need<TImage>(awardPanel_, "one_Image");
  twoImage_ = ui_.need<TImage>(awardPanel_, "two_Image");
  msgTxt_ = ui_.need<TText>(awardPanel_, "msg_txt");
  if (nameTxt_) nameTxt_->setWordWrap(true);
  if (awardPanel_) {
    // The layout position is kept because showBanner() moves the panel off to the left and needs
    // it as the target.
    bannerX_ = awardPanel_->x();
    awardPanel_->setVisible(false);
  }
  if (monsterPanel_) {
    // Kept for the same reason: monsterLoaded() changes the pivot and position, and has to work
    // out the resting place anew from the layout each time.
    monsterX_ = monsterPanel_->x();
    monsterY_ = monsterPanel_->y();
    monsterPanel_->setVisible(false);
  }
  // Night at the bottom, day over it; a flash copy of the day above both.
  const auto textures = args_.shared<TextureList>("textureArr");
  // Both pictures are needed, day at index 0 and night at 1. Otherwise backdrop_, day_, night_ and
  // flash_ stay null together, and the walk becomes a plain wait.
  if (textures && textures->size() >= 2 && (*textures)[0] && (*textures)[1]) {
    backdrop_ = engine::Sprite::create();
    backdrop_->setName("backdrop");
    night_ = engine::Image::create((*textures)[1]);
    night_->setName("night");
    day_ = engine::Image::create((*textures)[0]);
    day_->setName("day");
    for (const auto& picture : {night_, day_}) {
      picture->setTouchable(false);
      picture->setWidth(maskPanel_ ? maskPanel_->wwidth : panel_->wwidth);
      picture->setHeight(maskPanel_ ? maskPanel_->hheight : panel_->hheight);
      backdrop_->addChild(picture);
    }
    panel_->addChildAt(backdrop_, 0);
    // The flash has a layer of its own, so the bobbing of backdrop_ does not move it.
    flashLayer_ = engine::Sprite::create();
    flash_ = engine::Image::create((*textures)[0]);
    flash_->setName("flash");
    flash_->setTouchable(false);
    flash_->setWidth(day_->width());
    flash_->setHeight(day_->height());
    flash_->setVisible(false);
    flashLayer_->addChild(flash_);
    panel_->addChildAt(flashLayer_, 1);
  }
}

// Puts the side buttons on the host and opens the current step. The buttons belong to the shared
// CommonButtonView, so the ones already there are cleared and the old connections dropped before
// new ones are made. The host must already be the parent for them to be added.
void WantedFightPopuoView::initCommon() {
  auto host = parent();
  const auto& side = CommonButtonView::getInstance();
  if (host) host->addChild(side);
  side->delSprite();
  side_.clear();
  // Go and fight share one spot; showEncounter() makes one of them visible and hides the other.
  goBtn_ = side->showCommon({"go_btn", kSideRight, kGoTop});
  fightBtn_ = side->showCommon({"fighting_btn", kSideRight, kFightTop});
  returnBtn_ = side->showCommon({"return2_btn", kSideRight, kReturnTop});
  if (goBtn_) side_.push_back(goBtn_->triggeredSignal.add([this] { go(); }));
  if (fightBtn_) side_.push_back(fightBtn_->triggeredSignal.add([this] { fight(); }));
  if (returnBtn_) side_.push_back(returnBtn_->triggeredSignal.add([this] { returnToPoster(); }));
  // Walking first: a step record that still holds its boss or monster (a fight that left it
  // standing, the way back from the line-up) reopens on the encounter, so the monster is fought
  // before the road goes on.
  setWalking();
  showStep();
}

// Brings counter, daylight and event in line with step_. It runs when the screen opens and after
// each walk.
void WantedFightPopuoView::showStep() {
  if (closed_) return;
  const bool hasStep = !step_.empty();
  const int currStep = hasStep ? engine::readInt(step_, "currStep", 0) : 0;
  if (stepTxt_) {
    std::string text = std::to_string(currStep);
    text.append("/").append(std::to_string(wanted_.stepNum));
    // The qualified call goes straight to Label's setText, past any version TText has.
    stepTxt_->engine::Label::setText(text);
  }
  // currTime works as a percentage of daylight: 40 gives the day picture an alpha of 0.4 over the
  // night. Without a step it is full day.
  if (day_) day_->setAlpha(hasStep ? static_cast<float>(engine::readInt(step_, "currTime", 0)) / 100.0f : 1.0f);
  if (step_.contains("event")) present(engine::readInt(step_, "event", 0));
}

void WantedFightPopuoView::setWalking() { showEncounter(false); }

void WantedFightPopuoView::setEncounter() { showEncounter(true); }

// Walking shows the go button and the road; an encounter the fight button, the monster and its words.
void WantedFightPopuoView::showEncounter(bool met) {
  // Remembered because the speech callout may be created later, in entered(), and takes its
  // visibility from this flag.
  encounter_ = met;
  if (goBtn_) goBtn_->setVisible(!met);
  if (fightBtn_) fightBtn_->setVisible(met);
  if (oneImage_) oneImage_->setVisible(!met);
  if (twoImage_) twoImage_->setVisible(met);
  if (monsterPanel_) monsterPanel_->setVisible(met);
  if (speech_) speech_->setVisible(met);
}

void WantedFightPopuoView::go() {
  if (closed_ || locked_) return;
  // Locked before the request goes out, so a second press cannot ask for another step while this
  // one is under way.
  locked_ = true;
  std::weak_ptr<WantedFightPopuoView> weak = std::static_pointer_cast<WantedFightPopuoView>(shared_from_this());
  CounterpartProxy::getInstance().sendMantedFitht(
      Payload()
          .with("instanceId", wanted_.instanceId)
          .withAny("returnFun", std::function<void(const json&)>([weak](const json& reply) {
                     if (auto self = weak.lock()) self->takeStep(reply);
                   }))
          .withAny("returnNoFun", std::function<void()>([weak] {
                     // The other reply callback brings no step, so there is nothing to walk to,
                     // and the lock is simply released.
                     if (auto self = weak.lock()) self->endPresentation();
                   })));
}

// Stores the new step and plays the walk. The step is not shown yet: counter, daylight and event
// wait for showStep() after the flash.
void WantedFightPopuoView::takeStep(const json& reply) {
  if (closed_) return;
  step_ = reply.is_object() ? reply : json::object();
  // Keeps the travelling copy in step with step_, so a fight started from here carries the current
  // step.
  screen_["data"] = step_;
  auto& tweens = engine::TweenEngine::getInstance();
  std::weak_ptr<WantedFightPopuoView> weak = std::static_pointer_cast<WantedFightPopuoView>(shared_from_this());
  auto walkedFun = [weak] {
    if (auto self = weak.lock()) self->walked();
  };
  if (!backdrop_) {
    // The wait is registered under this view, the target whose tweens clearPanel() kills.
    tweens.delayedCall(kWalkSeconds, walkedFun, this);
    return;
  }
  // The pictures zoom about the stage centre while the road bobs.
  for (const auto& picture : {day_, night_}) {
    // The pivot is in the picture's unscaled units, hence the division. With a centre of 400 and a
    // scale of 2 the pivot is 200, which the scale brings back to 400, so the picture does not
    // jump when its position becomes the centre.
    picture->setPivotX(kStageCentreX / picture->scaleX());
    picture->setPivotY(kStageCentreY / picture->scaleY());
    picture->setPosition(kStageCentreX, kStageCentreY);
    tweens.to(picture.get(), kWalkSeconds,
              {tw::to(tw::scaleX(picture), picture->scaleX() * 1.5f), tw::to(tw::scaleY(picture), picture->scaleY() * 1.5f)});
  }
  const float bob[] = {-kBob, 0, kBob, 0};
  // Twelve moves of 0.1 seconds, each delayed by its index, make three full swings in 1.2 seconds.
  // The last, index 11, goes to bob[3] = 0, so the road ends level, and it alone calls walked().
  for (int i = 0; i < 12; ++i)
    tweens.to(backdrop_.get(), kBobSeconds, {tw::to(tw::y(backdrop_), bob[i % 4])},
              after(i == 11 ? std::function<void()>(walkedFun) : nullptr, kBobSeconds * i));
}

void WantedFightPopuoView::walked() {
  if (closed_) return;
  std::weak_ptr<WantedFightPopuoView> weak = std::static_pointer_cast<WantedFightPopuoView>(shared_from_this());
  auto flashedFun = [weak] {
    if (auto self = weak.lock()) self->flashed();
  };
  // Without the pictures there is nothing to put back or flash.
  if (!day_ || !flash_) {
    flashed();
    return;
  }
  for (const auto& picture : {day_, night_}) {
    // Undoes the zoom with the same 1.5 that takeStep() multiplied by; the two must change
    // together or the pictures would drift in size from step to step.
    picture->setScaleX(picture->scaleX() / 1.5f);
    picture->setScaleY(picture->scaleY() / 1.5f);
    picture->setPivotX(0);
    picture->setPivotY(0);
    picture->setPosition(0, 0);
  }
  backdrop_->setY(0);
  // The day still has the light of the step before here, and the flash takes it over. The new
  // light is set by showStep() once the flash is gone.
  flash_->setAlpha(day_->alpha());
  flash_->setVisible(true);
  flash_->setScaleX(day_->scaleX());
  flash_->setScaleY(day_->scaleY());
  // Pivot and position are set as for the walk, so the flash grows to double size about the stage
  // centre while it fades out.
  flash_->setPivotX(kStageCentreX / flash_->scaleX());
  flash_->setPivotY(kStageCentreY / flash_->scaleY());
  flash_->setPosition(kStageCentreX, kStageCentreY);
  engine::TweenEngine::getInstance().to(
      flash_.get(), kFlashSeconds,
      {tw::to(tw::scaleX(flash_), flash_->scaleX() * 2), tw::to(tw::scaleY(flash_), flash_->scaleY() * 2),
       tw::to(tw::alpha(flash_), 0)},
      after(flashedFun));
}

void WantedFightPopuoView::flashed() {
  if (closed_) return;
  if (flash_) {
    // Brings the flash back to the day's size and corner for the next walk. day_ needs no check of
    // its own, as build() creates it whenever it creates flash_.
    flash_->setVisible(false);
    flash_->setScaleX(day_->scaleX());
    flash_->setScaleY(day_->scaleY());
    flash_->setPivotX(0);
    flash_->setPivotY(0);
    flash_->setPosition(0, 0);
  }
  showStep();
}

void WantedFightPopuoView::present(int event) {
  // A new number makes callbacks of an earlier presentation stale: texture loads and tweens carry
  // the number they started with and stop when it differs.
  ++presentation_;
  const std::string text = bannerText(event);
  if (text.empty()) {
    // Nothing to present: the chase stays usable.
    endPresentation();
    return;
  }
  showBanner(text);
  switch (event) {
    case 1:
    case 3:
      // The encounter is set before the picture is asked for, so the fight button shows even if
      // loading fails.
      setEncounter();
      monsterEntrance(event == 1);
      break;
    case 2:
      setWalking();
      spider();
      break;
    case 4:
      setWalking();
      silver();
      break;
    case 5:
      setWalking();
      card();
      break;
    // Only event 6 gets here, because bannerText() has already turned unknown ones away.
    default:
      setWalking();
      stamina();
      break;
  }
}

void WantedFightPopuoView::showBanner(const std::string& text) {
  if (!awardPanel_) return;
  if (msgTxt_) msgTxt_->engine::Label::setText(text);
  awardPanel_->setVisible(true);
  awardPanel_->setTouchable(false);
  // The banner starts one full width left of its parent's origin, slides to its layout place in
  // 0.3 seconds and takes no touches on the way.
  awardPanel_->setX(-awardPanel_->width());
  std::weak_ptr<TPanel> weak = awardPanel_;
  engine::TweenEngine::getInstance().to(awardPanel_.get(), 0.3, {tw::to(tw::x(awardPanel_), bannerX_)}, after([weak] {
                                          if (auto p = weak.lock()) p->setTouchable(true);
                                        }));
}

// The common end of the routines and of a request that brought no step: it releases the buttons
// and hides the banner, but leaves a monster standing.
void WantedFightPopuoView::endPresentation() {
  if (closed_) return;
  locked_ = false;
  if (awardPanel_) awardPanel_->setVisible(false);
}

// Finds the monster of the step, then its picture row, and loads picture and shadow separately.
// The entrance waits for the picture alone; the shadow joins whenever it arrives.
void WantedFightPopuoView::monsterEntrance(bool boss) {
  words_ = wordsOf(boss ? wanted_.bossWords : wanted_.monsterWords);
  auto monster = MonsterProxy::getInstance().getMonster(engine::readInt(step_, "monsterId", 0));
  auto row = monster ? GameConfig::getInstance().getImgObj(monster->monsterIconidB) : std::nullopt;
  if (!monster || !row) {
    // No picture, no entrance: the encounter still shows and the chase stays usable.
    endPresentation();
    return;
  }
  if (nameTxt_) {
    nameTxt_->engine::Label::setText(monster->monsterName);
    StaticFunctionClass::setName(nameTxt_->textField());
  }
  std::weak_ptr<WantedFightPopuoView> weak = std::static_pointer_cast<WantedFightPopuoView>(shared_from_this());
  const unsigned presentation = presentation_;
  AssetTextureManager::getInstance().loadTexture(*row, [weak, presentation](const AssetTextureManager::LoadedAsset& a) {
    if (auto self = weak.lock()) self->monsterLoaded(a.texture, presentation);
  });
  if (auto shadowRow = GameConfig::getInstance().getImgObj(monster->monsterShadow))
    AssetTextureManager::getInstance().loadTexture(*shadowRow, [weak, presentation](const AssetTextureManager::LoadedAsset& a) {
      auto self = weak.lock();
      // Besides a closed view or a failed load, this drops a shadow that belongs to an earlier
      // presentation.
      if (!self || self->closed_ || presentation != self->presentation_ || !a.texture || !self->monsterPanel_) return;
      if (self->shadow_) self->shadow_->removeFromParent();
      self->shadow_ = engine::Image::create(a.texture);
      self->shadow_->setName("shadow");
      self->shadow_->setTouchable(false);
      self->shadow_->setScaleX(3);
      self->shadow_->setScaleY(3);
      // Centred across the monster's box, with its middle on the box's bottom edge. The size is
      // read after the scale of 3 is set.
      self->shadow_->setPosition((kMonsterW - self->shadow_->width()) / 2, kMonsterH - self->shadow_->height() / 2);
      self->monsterPanel_->addChildAt(self->shadow_, 0);
    });
}

void WantedFightPopuoView::monsterLoaded(const std::shared_ptr<engine::Texture>& texture, unsigned presentation) {
  // A picture that arrives late must not replace the current one or release the lock of a newer
  // presentation.
  if (closed_ || presentation != presentation_) return;
  if (!texture || !monsterPanel_) {
    endPresentation();
    return;
  }
  if (!monsterPicture_) {
    monsterPicture_ = engine::Image::create(texture);
    monsterPicture_->setName("monsterPicture");
    monsterPicture_->setTouchable(false);
    // The loads can finish in either order. If the shadow is there, the picture goes above it at
    // index 1; if not, it takes index 0 and a later shadow slides in beneath.
    monsterPanel_->addChildAt(monsterPicture_, shadow_ ? 1 : 0);
  } else {
    monsterPicture_->setTexture(texture);
  }
  // The picture object is reused for later monsters, so the old scale is cleared before the new
  // texture is fitted to the box.
  monsterPicture_->setScaleX(1);
  monsterPicture_->setScaleY(1);
  monsterPicture_->setWidth(kMonsterW);
  monsterPicture_->setHeight(kMonsterH);
  monsterPanel_->setVisible(true);
  // From 0.6 times its size, transparent and 60 points higher, scaled about its centre.
  monsterPanel_->setPivotX(kMonsterW / 2);
  monsterPanel_->setPivotY(kMonsterH / 2);
  // With the pivot in the middle, the position means the centre, so half the box is added to the
  // layout corner. For a corner at 100 and a box 200 wide, cx is 200.
  const float cx = monsterX_ + kMonsterW / 2, cy = monsterY_ + kMonsterH / 2;
  monsterPanel_->setPosition(cx, cy - 60);
  monsterPanel_->setScaleX(0.6f);
  monsterPanel_->setScaleY(0.6f);
  monsterPanel_->setAlpha(0);
  auto& tweens = engine::TweenEngine::getInstance();
  auto values = tw::scale(monsterPanel_, 1);
  values.push_back(tw::to(tw::alpha(monsterPanel_), 1));
  values.push_back(tw::to(tw::y(monsterPanel_), cy));
  tweens.to(monsterPanel_.get(), 0.5, std::move(values));
  std::weak_ptr<WantedFightPopuoView> weak = std::static_pointer_cast<WantedFightPopuoView>(shared_from_this());
  const float bob[] = {cy - 20, cy + 20, cy};
  // Three short moves begin when the 0.5 second entrance ends: 20 up, 20 down, then the resting
  // place. The last ends after 0.74 seconds and calls entered().
  for (int i = 0; i < 3; ++i)
    tweens.to(monsterPanel_.get(), 0.08, {tw::to(tw::y(monsterPanel_), bob[i])},
              after(i == 2 ? std::function<void()>([weak, presentation] {
                if (auto self = weak.lock()) self->entered(presentation);
              })
                           : nullptr,
                    0.5 + 0.08 * i));
}

void WantedFightPopuoView::entered(unsigned presentation) {
  if (closed_ || presentation != presentation_) return;
  if (!words_.empty() && monsterPanel_) {
    // Built for the first monster that has words, and afterwards only given new text.
    if (!speech_) {
      speech_ = std::make_shared<TCallout>();
      speech_->setName("speech");
      speech_->setTextures(UIMediator::getInstance().getScale9Textures("speak_Image", "wantedUi"));
      speech_->setPadding(6);
      speech_->setColor(0x000000);
      speech_->label()->setFontName("nameFont");
      speech_->label()->setFontSize(25);
      speech_->maxWidth = 15 * 25;
      speech_->setTouchable(false);
      monsterPanel_->addChild(speech_);
    }
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    // The draw is spread evenly over the words: with three of them, 0.7 gives 2.1 and so index 2.
    // The min() below holds the index in range should rounding reach the size.
    const auto index = static_cast<std::size_t>(unit(random_) * static_cast<double>(words_.size()));
    speech_->setContentText(words_[std::min(index, words_.size() - 1)]);
    // Placed after the text is set, because the centring reads the callout's width.
    speech_->setPosition((kMonsterW - speech_->width()) / 2, 20);
    speech_->setVisible(encounter_);
  }
  endPresentation();
}

void WantedFightPopuoView::spider() {
  // One spider view serves all empty steps. It takes itself off when it ends, so it is added again
  // here, and start() resets its state.
  if (!spider_) spider_ = std::make_shared<SpiderShowView>();
  // Centred by the spider picture alone, since the view also contains the thread and the clip
  // beside it.
  const float spiderW = spider_->spider() ? spider_->spider()->width() : spider_->width();
  spider_->setX(kStageCentreX - spiderW / 2);
  panel_->addChild(spider_);
  std::weak_ptr<WantedFightPopuoView> weak = std::static_pointer_cast<WantedFightPopuoView>(shared_from_this());
  spider_->start([weak] {
    if (auto self = weak.lock()) self->endPresentation();
  });
}

// Plays the coin clip with the amount over it. The end of the clip ends the presentation; the
// amount runs by itself.
void WantedFightPopuoView::silver() {
  engine::MovieClipPtr clip;
  if (BasisAssetsManager* assets = UIMediator::getInstance().assets()) clip = assets->getFrameClip("gold", "GetGold", 12);
  const bool played = clip && clip->numFrames() > 0;
  if (played) {
    clip->setName("GetGold");
    clip->setLoop(false);
    clip->setScaleX(2);
    clip->setScaleY(2);
    clip->setPosition(kStageCentreX - clip->width() / 2, kStageCentreY - kRise - clip->height() / 2);
    panel_->addChild(clip);
  }
  // The amount rises over the clip.
  auto amount = GoldSlowAction::create();
  amount->setName("silverAmount");
  panel_->addChild(amount);
  amount->start(std::to_string(engine::readInt(step_, "money2", 0)));
  // Positioned after start(), as the centring needs the size with the text in it.
  amount->setPosition(kStageCentreX - amount->width() / 2, kStageCentreY - kRise - amount->height() / 2);
  if (!played) {
    endPresentation();
    return;
  }
  std::weak_ptr<WantedFightPopuoView> weak = std::static_pointer_cast<WantedFightPopuoView>(shared_from_this());
  // Held weakly, because a listener stored on the clip that owned the clip would keep it alive.
  std::weak_ptr<engine::MovieClip> weakClip = clip;
  // The handler has to disconnect itself, but the connection exists only once addEventListener()
  // has returned, so both reach it through a shared pointer.
  auto ended = std::make_shared<engine::Connection>();
  *ended = clip->addEventListener(engine::Event::COMPLETE, [weak, weakClip, ended](engine::Event&) {
    if (auto c = weakClip.lock()) {
      engine::Juggler::getInstance().remove(c.get());
      c->removeFromParent();
    }
    ended->disconnect();
    if (auto self = weak.lock()) self->endPresentation();
  });
  engine::Juggler::getInstance().add(clip);
  clip->play();
}

// Plays the card clip first and the card itself after it; without a clip the card comes at once.
// The presentation ends when GetCardShowView reports its end, not with the clip.
void WantedFightPopuoView::card() {
  engine::MovieClipPtr clip;
  if (BasisAssetsManager* assets = UIMediator::getInstance().assets()) clip = assets->getFrameClip("gold", "GetCard", 12);
  std::weak_ptr<WantedFightPopuoView> weak = std::static_pointer_cast<WantedFightPopuoView>(shared_from_this());
  const float cx = kStageCentreX, cy = kStageCentreY - kRise;
  auto showCard = [weak, cx, cy] {
    auto self = weak.lock();
    if (!self || self->closed_) return;
    // The card is looked up when it is about to be shown, not when the clip starts. A null card
    // still plays, with the glow alone.
    auto owned = AppModelList::getInstance().cdataModel().getCard(engine::readDouble(self->step_, "cards", 0));
    auto show = std::make_shared<GetCardShowView>(owned);
    show->setPosition(cx, cy);
    self->panel_->addChild(show);
    show->start([weak] {
      if (auto s = weak.lock()) s->endPresentation();
    });
  };
  if (!clip || clip->numFrames() == 0) {
    showCard();
    return;
  }
  clip->setName("GetCard");
  clip->setLoop(false);
  clip->setScaleX(2);
  clip->setScaleY(2);
  clip->setPosition(cx - clip->width() / 2, cy - clip->height() / 2);
  panel_->addChild(clip);
  std::weak_ptr<engine::MovieClip> weakClip = clip;
  auto ended = std::make_shared<engine::Connection>();
  *ended = clip->addEventListener(engine::Event::COMPLETE, [weakClip, ended, showCard](engine::Event&) {
    if (auto c = weakClip.lock()) {
      engine::Juggler::getInstance().remove(c.get());
      c->removeFromParent();
    }
    ended->disconnect();
    showCard();
  });
  engine::Juggler::getInstance().add(clip);
  clip->play();
}

void WantedFightPopuoView::stamina() {
  auto vit = VitSlowAction::create();
  vit->setName("VitSlowAction");
  auto host = parent();
  // Added to the host if there is one, and never to content_, so the mask's rectangle does not cut
  // it off.
  if (host) host->addChild(vit);
  else addChild(vit);
  vit->setPosition(kStageCentreX - vit->width() / 2, kStageCentreY - kRise - vit->height() / 2);
  std::weak_ptr<WantedFightPopuoView> weak = std::static_pointer_cast<WantedFightPopuoView>(shared_from_this());
  vit->start([weak] {
    if (auto self = weak.lock()) self->endPresentation();
  });
}

Payload WantedFightPopuoView::screenPayload() const {
  Payload data(screen_);
  // The textures are not part of the plain data, so they are put back by hand; without them the
  // receiver could not rebuild the backdrop.
  if (auto textures = args_.shared<TextureList>("textureArr")) data.withAny("textureArr", textures);
  return data;
}

void WantedFightPopuoView::fight() {
  // Shares the lock with go(), so no fight starts while a step is being walked or presented.
  if (closed_ || locked_) return;
  const int pointId = engine::readInt(engine::readObject(screen_, "toll"), "pointId", 0);
  CounterpartProxy::getInstance().sendFightMonster(Payload()
                                                       .with("instanceId", wanted_.instanceId)
                                                       .with("groupId", engine::readInt(step_, "groupId", 0))
                                                       .with("pointId", pointId)
                                                       .withAny("data", screenPayload()));
}

void WantedFightPopuoView::returnToPoster() {
  if (closed_) return;
  // Hands back only counter and daylight, without event or monster, so the poster receives no
  // encounter. A missing currTime counts as 100, full day.
  json data = {{"wanted", engine::readObject(screen_, "wanted")},
               {"toll", engine::readObject(screen_, "toll")},
               {"data",
                {{"currStep", engine::readInt(step_, "currStep", 0)}, {"currTime", engine::readInt(step_, "currTime", 100)}}}};
  GameSignals::wantedViewSignal.dispatch(Payload::named("all_wanted_view").with("data", std::move(data)));
}

void WantedFightPopuoView::close() {
  // Closing is left to the function passed under "close"; without one nothing happens here.
  if (delFun_) delFun_();
}

void WantedFightPopuoView::clearPanel() {
  // The side buttons belong to a singleton and can outlive this view, while their handlers hold a
  // plain this, so the connections go first.
  side_.clear();
  auto& tweens = engine::TweenEngine::getInstance();
  // The tweens run in a shared engine, so those of the view and its parts are stopped here;
  // otherwise they would go on moving parts of a cleared screen.
  tweens.killTweensOf(this);
  for (const auto& o : std::initializer_list<engine::DisplayObjectPtr>{day_, night_, flash_, backdrop_, awardPanel_, monsterPanel_})
    if (o) tweens.killTweensOf(o.get());
}

}  // namespace dorvane
