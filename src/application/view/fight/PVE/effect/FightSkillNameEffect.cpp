/*
 * Announces a skill with a banner, then hands control back through the caller's callback.
 * showEffect looks up the skill and the launcher's picture and loads it; pictureArrived slides the
 * frame and picture in and lets the stripe run, after which exit slides them out and finish cleans
 * up and calls back. With nothing to announce, showEffect goes straight to finish. serial_ changes
 * at a banner's start and finish, so a late picture or timeout from an earlier one is ignored.
 */
#include "application/view/fight/PVE/effect/FightSkillNameEffect.h"

#include <cstdio>
#include <utility>

#include "application/GameConfig.h"
#include "application/model/OtherTextureProxy.h"
#include "application/model/SkillProxy.h"
#include "application/utils/asset/AssetTextureManager.h"
#include "application/view/fight/FightSceneView.h"
#include "engine/anim/Juggler.h"
#include "engine/anim/TweenEngine.h"
#include "engine/data/TextConvert.h"
#include "engine/display/DisplayTweens.h"
#include "engine/display/Image.h"

namespace dorvane {

namespace tw = engine::tweens;

namespace {

float stageH() { return static_cast<float>(GameConfig::getInstance().stageHeight); }

// Position and alpha share one tween, so they end together; done runs after the delay plus kSlide.
void slide(const engine::DisplayObjectPtr& object, double delay, float x, float alpha, std::function<void()> done) {
  engine::TweenOptions options;
  options.ease = engine::Easing::circOut;
  options.delay = delay;
  options.onComplete = std::move(done);
  engine::TweenEngine::getInstance().to(object.get(), FightSkillNameEffect::kSlide,
                                        tw::values(tw::to(tw::x(object), x), tw::to(tw::alpha(object), alpha)), options);
}

}  // namespace

FightSkillNameEffect::FightSkillNameEffect(std::weak_ptr<FightSceneView> scene) : _scene(std::move(scene)) {}

// The delayed call is registered under this and the stripe under its raw pointer, so both are
// withdrawn before the memory goes. The caller's callback is not run from here.
FightSkillNameEffect::~FightSkillNameEffect() {
  engine::TweenEngine::getInstance().killDelayedCallsTo(this);
  if (_skillNameBg) engine::Juggler::getInstance().remove(_skillNameBg.get());
}

void FightSkillNameEffect::showEffect(const ActionPtr& action, Callback fun, ActionPtr data) {
  completeFun = std::move(fun);
  completeFunData = std::move(data);
  if (!action) {
    // Nothing to announce; the caller still goes on.
    finish();
    return;
  }
  auto scene = _scene.lock();
  if (!scene) {
    finish();
    return;
  }
  const int serial = ++serial_;
  if (!skillNameView) {
    skillNameView = engine::Sprite::create();
    skillNameView->setName("skillNameView");
    skillNameView->setTouchable(false);
  }
  // The container is reused between banners but finish takes it off the scene, so it has to be
  // added again.
  scene->addChild(skillNameView);

  skillObj = nullptr;
  const std::string& c1 = action->c1;
  const std::size_t comma = c1.find(',');
  // Just the text before the first comma is read: "1203,5" gives skill 1203. Without a comma, or
  // with an id that is unreadable or not above 0, skillObj stays null and no banner is shown.
  if (comma != std::string::npos) {
    const long long id = engine::textToInt64(c1.substr(0, comma)).value_or(0);
    if (id > 0) skillObj = SkillProxy::getInstance().getSkill(id);
  }
  realIdObj = scene->shortIDToRealId(action->c2);
  // An unknown launcher counts as type 0: it falls on the player's side and gets no picture id, so
  // the check below ends the banner.
  const int type = realIdObj ? realIdObj->type : 0;
  _isSelf = type <= 1;
  launchImgId = 0;
  if (type == 1) {
    if (auto card = scene->getMyCardItemInfo(action->c2)) launchImgId = card->cardIconidB;
  } else if (type == 2) {
    if (auto enemy = scene->getEnemyItemInfo(action->c2)) launchImgId = enemy->iconidB;
  } else if (type == 3) {
    if (auto card = scene->getPVPEnemyCardItemInfo(static_cast<long long>(realIdObj->realId)))
      launchImgId = card->cardIconidB;
  }
  const auto row = skillObj && launchImgId > 0 ? GameConfig::getInstance().getImgObj(launchImgId) : std::nullopt;
  if (!row) {
    // The player, the opposing player or a launcher without a picture: no banner.
    finish();
    return;
  }
  _skillNameBg = std::make_shared<FightSkillNameBg>(_isSelf, skillObj);
  skillNameView->addChild(_skillNameBg);
  std::weak_ptr<FightSkillNameEffect> weak = shared_from_this();
  // Bounds the wait, so a load that never reports cannot hold up the caller: after kPictureWait
  // the banner is dropped and the callback runs. Passing this as the target lets
  // killDelayedCallsTo cancel it.
  engine::TweenEngine::getInstance().delayedCall(
      kPictureWait,
      [weak, serial] {
        auto self = weak.lock();
        if (!self || self->serial_ != serial || self->launchImg) return;
        std::fprintf(stderr, "[battle] the launcher's picture did not arrive; the banner is skipped\n");
        self->finish();
      },
      this);
  AssetTextureManager::getInstance().loadTexture(*row, [weak, serial](const AssetTextureManager::LoadedAsset& asset) {
    auto self = weak.lock();
    // A result without a texture is passed over here, which leaves the timeout to end the banner.
    if (!self || self->serial_ != serial || !self->completeFun || self->launchImg || !asset.texture) return;
    self->pictureArrived(engine::Image::create(asset.texture));
  });
}

void FightSkillNameEffect::pictureArrived(const engine::DisplayObjectPtr& picture) {
  engine::TweenEngine::getInstance().killDelayedCallsTo(this);
  const float middle = stageH() / 2;
  if (auto frame = OtherTextureProxy::getInstance().getTexture("huang", FightSkillNameBg::kAtlas)) {
    launchImgBg = engine::Image::create(frame);
    launchImgBg->setName("huang");
  } else {
    // An empty sprite takes the missing frame's place, because exit needs both objects and the
    // frame's slide is what leads to removeEffect.
    launchImgBg = engine::Sprite::create();
  }
  launchImgBg->setScale(kScale);
  launchImgBg->setAlpha(0);
  launchImgBg->setPosition(-launchImgBg->width(), middle - launchImgBg->height() / 2);
  skillNameView->addChild(launchImgBg);

  launchImg = picture;
  launchImg->setName("launchImg");
  launchImg->setScale(kScale);
  launchImg->setAlpha(0);
  launchImg->setPosition(-launchImg->width(), middle - 100 - launchImg->height() / 2);
  skillNameView->addChild(launchImg);

  engine::Juggler::getInstance().add(_skillNameBg);
  std::weak_ptr<FightSkillNameEffect> weak = shared_from_this();
  slide(launchImgBg, 0, -90, 1, nullptr);
  // The picture waits kSlide for the frame to come in, and the stripe starts only when the picture
  // has settled, so showEffect on it runs after two slides.
  slide(launchImg, kSlide, -30, 1, [weak] {
    auto self = weak.lock();
    if (!self || !self->_skillNameBg) return;
    self->_skillNameBg->showEffect([weak] {
      if (auto again = weak.lock()) again->exit();
    });
  });
}

// The picture leaves first and the frame one kSlide later, so the frame's tween ends last and is
// the one that carries the clean-up.
void FightSkillNameEffect::exit() {
  if (!launchImg || !launchImgBg) return;
  std::weak_ptr<FightSkillNameEffect> weak = shared_from_this();
  slide(launchImg, 0, -launchImg->width(), 0, nullptr);
  slide(launchImgBg, kSlide, -launchImgBg->width(), 0, [weak] {
    if (auto self = weak.lock()) self->removeEffect();
  });
}

void FightSkillNameEffect::removeEffect() { finish(); }

void FightSkillNameEffect::finish() {
  engine::TweenEngine::getInstance().killDelayedCallsTo(this);
  // Makes a timeout or load callback that still holds the old number stale, so it cannot touch the
  // next banner.
  ++serial_;
  if (_skillNameBg) {
    engine::Juggler::getInstance().remove(_skillNameBg.get());
    _skillNameBg->removeFromParent(true);
    _skillNameBg.reset();
  }
  for (auto* image : {&launchImg, &launchImgBg}) {
    if (*image) (*image)->removeFromParent(true);
    image->reset();
  }
  if (skillNameView) skillNameView->removeFromParent();
  // Taken out first: the callback plays the action, which may start the next banner.
  auto fun = std::exchange(completeFun, nullptr);
  auto data = std::exchange(completeFunData, nullptr);
  if (fun) fun(data);
}

}  // namespace dorvane
