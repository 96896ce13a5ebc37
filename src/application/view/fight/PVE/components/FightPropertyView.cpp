/*
 * Turns each round's data into the battle's backdrop and its two dials, and sets up the player's
 * portrait once. create() runs build(), which looks up the panels and prepares masks, pivots and
 * the stopped timer; getFightData() then starts a change when a round brings a new value. Backdrop
 * pictures come back through callbacks into pictureArrived(), and the day picture's answer, even
 * an empty one, leads to revealScene(), which starts the timer behind crossFade(). Callbacks hold
 * the view weakly and check closed_, so delEvent() may come while loads or tweens are still
 * pending.
 */
#include "application/view/fight/PVE/components/FightPropertyView.h"

#include <cstdio>
#include <sstream>

#include "application/GameConfig.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "application/model/OtherTextureProxy.h"
#include "application/utils/asset/AssetTextureManager.h"
#include "application/view/fight/FightSceneView.h"
#include "engine/anim/TweenEngine.h"
#include "engine/display/DisplayTweens.h"
#include "system/utils/tcontrol/TImage.h"

namespace dorvane {

namespace tw = engine::tweens;

namespace {

constexpr const char* kIconAtlas = "TVIconUi";

// Empty fields are dropped, so "101;;102" gives two ids and ";102" gives one, which then stands
// first and counts as the day picture.
std::vector<std::string> splitIds(const std::string& text) {
  std::vector<std::string> ids;
  std::stringstream in(text);
  std::string id;
  while (std::getline(in, id, ';'))
    if (!id.empty()) ids.push_back(id);
  return ids;
}

std::optional<nlohmann::json> imageRow(const std::string& id) {
  char* end = nullptr;
  const long long value = std::strtoll(id.c_str(), &end, 10);
  // The whole text must be a number: "12x" stops at the x and gives no row, as does a text without
  // digits.
  if (end == id.c_str() || *end != '\0') return std::nullopt;
  return GameConfig::getInstance().getImgObj(value);
}

float layoutWidth(const TPanelPtr& p) { return p ? static_cast<float>(p->wwidth) : 0; }
float layoutHeight(const TPanelPtr& p) { return p ? static_cast<float>(p->hheight) : 0; }

}  // namespace

std::shared_ptr<FightPropertyView> FightPropertyView::create(TPanelPtr backdrop, TPanelPtr timeless, TPanelPtr ventris,
                                                             std::weak_ptr<FightSceneView> scene) {
  // build() cannot move into the constructor: it reaches weak_from_this(), which yields a usable
  // pointer only once a shared_ptr owns the view.
  auto view = std::make_shared<FightPropertyView>(std::move(backdrop), std::move(timeless), std::move(ventris),
                                                  std::move(scene));
  view->build();
  return view;
}

FightPropertyView::FightPropertyView(TPanelPtr backdrop, TPanelPtr timelessPanel, TPanelPtr ventrisPanel,
                                     std::weak_ptr<FightSceneView> scene)
    : backdrop_(std::move(backdrop)),
      timeless_(std::move(timelessPanel)),
      ventris_(std::move(ventrisPanel)),
      scene_(std::move(scene)) {}

FightPropertyView::~FightPropertyView() { delEvent(); }

std::string FightPropertyView::firstCharacter(const std::string& text) {
  if (text.empty()) return {};
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = 1;
  // The lead byte tells the length: 0xE5 lies between 0xE0 and 0xF0, so three bytes are taken.
  // Anything below 0xC0 stays a single byte.
  if (lead >= 0xF0) length = 4;
  else if (lead >= 0xE0) length = 3;
  else if (lead >= 0xC0) length = 2;
  if (length > text.size()) length = text.size();
  // Continuation bytes only; a broken sequence gives its first byte alone.
  for (std::size_t i = 1; i < length; ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return text.substr(0, 1);
  return text.substr(0, length);
}

void FightPropertyView::build() {
  timeer_ = std::make_unique<engine::Timer>(kTickMs, 0);
  if (timeless_) timeless_->setVisible(false);
  if (ventris_) ventris_->setVisible(false);
  if (backdrop_) {
    fBgDay_panel = backdrop_->sonDisplayAs<TPanel>("fBgDay_panel");
    fBgNight_panel = backdrop_->sonDisplayAs<TPanel>("fBgNight_panel");
  }
  auto scene = scene_.lock();
  auto head = scene ? scene->userHead_panel : nullptr;
  const auto& user = AppModelList::getInstance().cdataModel().userObject;
  if (head) {
    if (auto level = head->sonDisplayAs<TPanel>("mainLevel_panel"))
      if (auto badge = level->sonDisplayAs<TText>("level_txt")) badge->setText(firstCharacter(user ? user->uName : ""));
    headImg_ = head->sonDisplayAs<TPanel>("headImg_panel");
    if (auto mask = head->sonDisplay("headImgMask_Image"); mask && headImg_)
      masks_.push_back(std::make_unique<MaskedSprite>(head, headImg_, mask));
    // Raised to the last child index after the portrait's mask is set up, so the badge is drawn
    // over the portrait.
    if (auto level = head->sonDisplay("mainLevel_panel")) head->setChildIndex(level.get(), head->numChildren() - 1);
  }
  // Has to follow the lookup of headImg_, without which no portrait is requested.
  loadPortrait();
  if (timeless_) {
    timelessHead_ = timeless_->sonDisplayAs<TPanel>("fTimelessHead_panel");
    timelessBian_ = timeless_->sonDisplayAs<TPanel>("fTimelessHeadBian_panel");
    if (auto mask = timeless_->sonDisplay("headImgMask_Image")) {
      for (const auto& dial : {timelessHead_, timelessBian_})
        if (dial) masks_.push_back(std::make_unique<MaskedSprite>(timeless_, dial, mask));
    }
  }
  // The turning dial turns about a point below its middle; moved by the same amount it stays put.
  if (timelessBian_) {
    // For a dial laid out 200 by 100 the pivot is (100, 124), that is, centred and 24 below the
    // bottom edge. Adding the same amounts to the position cancels the shift the pivot causes.
    const float px = layoutWidth(timelessBian_) / 2, py = layoutHeight(timelessBian_) + 24;
    timelessBian_->setPivotX(px);
    timelessBian_->setPivotY(py);
    timelessBian_->setPosition(timelessBian_->x() + px, timelessBian_->y() + py);
    timelessBian_->setRotation(kHiddenTurn);
  }
  if (ventris_) {
    ventrisHead_ = ventris_->sonDisplayAs<TPanel>("fventrisHead_panel");
    if (auto mask = ventris_->sonDisplay("plain_Image"); mask && ventrisHead_)
      masks_.push_back(std::make_unique<MaskedSprite>(ventris_, ventrisHead_, mask));
  }
}

void FightPropertyView::loadPortrait() {
  const auto& user = AppModelList::getInstance().cdataModel().userObject;
  if (!user || user->icon <= 0 || !headImg_) return;
  auto row = GameConfig::getInstance().getImgObj(user->icon);
  if (!row) return;
  std::weak_ptr<FightPropertyView> weak = weak_from_this();
  // The picture may arrive after the view has closed or gone, hence the weak pointer and the
  // closed_ test before any panel is touched.
  AssetTextureManager::getInstance().loadTexture(*row, [weak](const AssetTextureManager::LoadedAsset& asset) {
    auto self = weak.lock();
    if (!self || self->closed_ || !self->headImg_) return;
    if (self->portrait) {
      self->portrait->removeFromParent(true);
      self->portrait.reset();
    }
    // The old portrait is already gone here, so a load without a texture leaves the head empty.
    if (!asset.texture) return;
    self->portrait = self->imageSizedTo(asset.texture, self->headImg_);
    self->portrait->setName("portrait");
    self->headImg_->addChild(self->portrait);
  });
}

// Stretches the picture to the panel's layout size without keeping its proportions; a missing
// panel or a zero side leaves the texture's own size.
engine::ImagePtr FightPropertyView::imageSizedTo(const std::shared_ptr<engine::Texture>& texture,
                                                 const TPanelPtr& panel) const {
  auto image = engine::Image::create(texture);
  if (panel && panel->wwidth > 0 && panel->hheight > 0) {
    image->setWidth(static_cast<float>(panel->wwidth));
    image->setHeight(static_cast<float>(panel->hheight));
  }
  return image;
}

// Only detaches the image; the caller resets or replaces its own pointer. Null is accepted.
void FightPropertyView::disposeImage(const engine::DisplayObjectPtr& image) {
  if (image) image->removeFromParent(false);
}

void FightPropertyView::getFightData(const FightDataPtr& round) {
  if (!round || closed_) return;
  if (round->b2 > 0 && round->b2 != timeless) changeTimeless(round->b2);
  if (round->b3 > 6 && round->b3 != ventris) changeVentris(round->b3);
  // timeBg changes only once enough pictures are in place, so a pair whose load fell short is
  // requested again when a later round names it.
  if (!round->b4.empty() && round->b4 != timeBg) loadBackdrop(round->b4);
  // A first round that names no backdrop shows the battle on a plain one.
  if (round->b4.empty()) revealScene();
}

// The new picture turns in on timelessBian_ while the old one stays on timelessHead_. When the
// turn ends, the head takes the new picture and the turning panel goes back to its hidden angle,
// empty for the next change. The value is recorded first, so a missing texture is not looked up
// again for the same value.
void FightPropertyView::changeTimeless(int v) {
  timeless = v;
  // Names count from 0 while values count from 1: 3 reads "timeless2_Image".
  auto texture = OtherTextureProxy::getInstance().getTexture("timeless" + std::to_string(v - 1) + "_Image", kIconAtlas);
  if (!texture || !timelessBian_) return;
  auto& tweens = engine::TweenEngine::getInstance();
  // A turn still running would otherwise go on driving the same rotation as the new one.
  tweens.killTweensOf(timelessBian_.get());
  disposeImage(timelessTurnImg);
  timelessTurnImg = engine::Image::create(texture);
  timelessBian_->addChild(timelessTurnImg);
  timelessBian_->setRotation(kHiddenTurn);
  std::weak_ptr<FightPropertyView> weak = weak_from_this();
  engine::TweenOptions options;
  options.onComplete = [weak, texture] {
    auto self = weak.lock();
    if (!self || self->closed_) return;
    disposeImage(self->timelessImg);
    self->timelessImg = engine::Image::create(texture);
    if (self->timelessHead_) self->timelessHead_->addChild(self->timelessImg);
    disposeImage(self->timelessTurnImg);
    self->timelessTurnImg.reset();
    self->timelessBian_->setRotation(kHiddenTurn);
  };
  tweens.to(timelessBian_.get(), kTurn, tw::values(tw::to(tw::rotation(timelessBian_), 0)), options);
}

// Swaps the picture at once, without a turn. The old one is removed before the lookup, so a
// missing texture leaves this dial blank. The smallest value let through is 7, which reads
// "ventris0_Image".
void FightPropertyView::changeVentris(int v) {
  ventris = v;
  disposeImage(ventrisImg);
  ventrisImg.reset();
  auto texture = OtherTextureProxy::getInstance().getTexture("ventris" + std::to_string(v - 7) + "_Image", kIconAtlas);
  if (!texture || !ventrisHead_) return;
  ventrisImg = engine::Image::create(texture);
  ventrisHead_->addChild(ventrisImg);
}

void FightPropertyView::loadBackdrop(const std::string& pair) {
  disposeImage(timeBgAImg);
  disposeImage(timeBgBImg);
  timeBgAImg.reset();
  timeBgBImg.reset();
  loaded = 0;
  remembered_ = false;
  loading_ = pair;
  // Raised before any request goes out, so each callback carries its own load's number and
  // pictureArrived() can tell it from a newer one.
  const int load = ++load_;
  const std::vector<std::string> ids = splitIds(pair);
  // Ids past the second are ignored, so at most two pictures are awaited.
  tolLoad = ids.size() >= 2 ? 2 : 1;
  for (std::size_t i = 0; i < ids.size() && i < 2; ++i) {
    const bool day = i == 0;
    auto row = imageRow(ids[i]);
    if (!row) {
      std::fprintf(stderr, "[fight] backdrop %s has no image row\n", ids[i].c_str());
      // No picture will come for this layer; the battle still shows.
      if (day) revealScene();
      continue;
    }
    std::weak_ptr<FightPropertyView> weak = weak_from_this();
    AssetTextureManager::getInstance().loadTextureAhead(*row, [weak, day, load](const AssetTextureManager::LoadedAsset& a) {
      if (auto self = weak.lock()) self->pictureArrived(day, load, a.texture);
    });
  }
  // A text such as ";" is not empty yet holds no id, so no callback would ever reveal the battle.
  if (ids.empty()) revealScene();
}

void FightPropertyView::pictureArrived(bool day, int load, const std::shared_ptr<engine::Texture>& texture) {
  if (closed_ || load != load_) return;
  const TPanelPtr& layer = day ? fBgDay_panel : fBgNight_panel;
  if (texture && layer) {
    auto image = imageSizedTo(texture, layer);
    image->setName(day ? "timeBgAImg" : "timeBgBImg");
    layer->addChild(image);
    (day ? timeBgAImg : timeBgBImg) = image;
    // Counts only pictures really placed on a layer. If one of two fails, loaded stops at 1 of 2
    // and the pair is not remembered.
    ++loaded;
  }
  if (!remembered_ && loaded >= tolLoad) {
    remembered_ = true;
    timeBg = loading_;
  }
  // Runs even without a texture, so a failed day picture does not keep the battle hidden. The
  // night picture never reveals it.
  if (day) revealScene();
}

void FightPropertyView::revealScene() {
  if (closed_) return;
  auto scene = scene_.lock();
  // Later backdrops also end up here; a scene already shown returns early, so the fade neither
  // restarts nor gets a second tick handler.
  if (!scene || scene->shown) return;
  scene->showBattle();
  fadeTick = 0;
  path = 1;
  if (fBgDay_panel) fBgDay_panel->setAlpha(1);
  // The handler holds a bare this, which is sound because delEvent(), also run by the destructor,
  // disconnects it and drops the timer.
  tick_ = timeer_->timerSignal.add([this] { crossFade(); });
  timeer_->start();
}

// Moves fadeTick between 0 and 50, turning round at both ends. At 10 the day layer's opacity is
// 0.8; with a tick each 100 ms, one way takes about 5 seconds. The night layer's own opacity is
// left alone.
void FightPropertyView::crossFade() {
  fadeTick += path;
  if (fBgDay_panel) fBgDay_panel->setAlpha(1.f - static_cast<float>(fadeTick) / kFadeTicks);
  if (fadeTick <= 0) path = 1;
  else if (fadeTick >= kFadeTicks) path = -1;
}

void FightPropertyView::delEvent() {
  if (closed_) return;
  // Set before the teardown so that late callbacks and revealScene() return early; the latter
  // would otherwise use the timer after its reset. It also makes a second call, such as the
  // destructor's, do nothing.
  closed_ = true;
  if (timelessBian_) engine::TweenEngine::getInstance().killTweensOf(timelessBian_.get());
  if (portrait) {
    portrait->removeFromParent(true);
    portrait.reset();
  }
  tick_.disconnect();
  if (timeer_) timeer_->stop();
  timeer_.reset();
}

}  // namespace dorvane
