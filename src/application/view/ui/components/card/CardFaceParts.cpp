/*
 * Wraps one layout panel so that a face can look up its named parts, put bitmap digits into them
 * and decorate them. Each number lives under a slot name in `numbers_`, and `drawNumber()` checks
 * that entry before it builds anything. `placeLabelBefore()` reads the same entry, so a number has
 * to be drawn before its label can be placed. Named parts that come back null are passed over, not
 * reported. The static helpers keep no state, and a picture is added by a load callback rather
 * than by `loadPicture()` itself.
 */
#include "application/view/ui/components/card/CardFaceParts.h"

#include <cstdlib>
#include <sstream>

#include "application/GameConfig.h"
#include "application/model/ParticleTextureProxy.h"
#include "application/model/SkillProxy.h"
#include "application/utils/asset/AssetTextureManager.h"
#include "engine/display/Image.h"
#include "engine/display/TouchEvent.h"
#include "engine/particles/ParticleSystem.h"
#include "system/utils/tcontrol/NumberWordMediator.h"
#include "system/utils/tcontrol/UIMediator.h"

namespace dorvane {

namespace {
// Passed to the digit builder with each number.
constexpr int kDigitAdvance = 20;
constexpr float kParticleLift = 20;
}  // namespace

// Cuts the list at the semicolons: "101,1;102,10" gives skill 101 with unlock level 1 and skill
// 102 with 10, provided the table has both. An empty piece, such as the one after a trailing
// semicolon, has no comma and is skipped. Text that isn't a number reads as 0 through atoll.
std::vector<CardFaceParts::SkillEntry> CardFaceParts::skillEntries(const std::string& cardSkills) {
  std::vector<SkillEntry> out;
  std::size_t start = 0;
  while (start <= cardSkills.size() && !cardSkills.empty()) {
    std::size_t end = cardSkills.find(';', start);
    // The last piece runs to the end of the string; `start` then becomes size + 1, which ends the
    // loop.
    if (end == std::string::npos) end = cardSkills.size();
    const std::string entry = cardSkills.substr(start, end - start);
    start = end + 1;
    const std::size_t comma = entry.find(',');
    if (comma == std::string::npos) continue;
    const long long id = std::atoll(entry.substr(0, comma).c_str());
    // The unlock level is the second part; anything after a further comma is not read.
    const long long unlock = std::atoll(entry.substr(comma + 1).c_str());
    if (SkillPtr skill = SkillProxy::getInstance().getSkill(id)) out.push_back({std::move(skill), unlock});
  }
  return out;
}

TPanelPtr CardFaceParts::buildElement(const std::string& part) {
  return UIMediator::getInstance().instanceUIAs<TPanel>(part);
}

float CardFaceParts::layoutWidth(const engine::DisplayObject& host) {
  // A panel with a designed width of 0 falls back to its bounds too.
  if (const auto* p = dynamic_cast<const TPanel*>(&host); p && p->wwidth > 0) return p->wwidth;
  return host.width();
}

float CardFaceParts::layoutHeight(const engine::DisplayObject& host) {
  if (const auto* p = dynamic_cast<const TPanel*>(&host); p && p->hheight > 0) return p->hheight;
  return host.height();
}

// Each axis is scaled on its own, so the proportions can change: a 200 by 300 element in a 100 by
// 120 host gets the scales 0.5 and 0.4.
void CardFaceParts::stretchTo(engine::DisplayObject& element, const engine::DisplayObject& host) {
  const float ew = layoutWidth(element), eh = layoutHeight(element);
  const float hw = layoutWidth(host), hh = layoutHeight(host);
  // A host without a size keeps the element at its designed size.
  if (ew > 0 && hw > 0) element.setScaleX(hw / ew);
  if (eh > 0 && hh > 0) element.setScaleY(hh / eh);
}

engine::DisplayObjectPtr CardFaceParts::find(const std::string& name) const {
  return element_ ? element_->sonDisplay(name) : nullptr;
}

engine::DisplayObjectPtr CardFaceParts::find(const std::string& panel, const std::string& name) const {
  auto p = findPanel(panel);
  return p ? p->sonDisplay(name) : nullptr;
}

void CardFaceParts::drawNumber(const std::string& slot, const std::shared_ptr<engine::DisplayObjectContainer>& area,
                               int value, const std::string& style, Align align, float insetX, float insetY) {
  // The digits show the magnitude; the sign never shows on a face.
  const int magnitude = value < 0 ? -value : value;
  if (auto it = numbers_.find(slot); it != numbers_.end() && area) {
    const Number& n = it->second;
    // The digits stay only if everything matches and they still sit in the area; once taken out of
    // it they are built again. `n.area` is only compared, never followed, so it may outlive its
    // container.
    if (n.digits && n.digits->parent() == area.get() && n.area == area.get() && n.magnitude == magnitude &&
        n.style == style && n.align == align && n.insetX == insetX && n.insetY == insetY)
      return;
  }
  // The old digits go before the new ones are built, so a slot holds one number at most. It ends
  // up empty when the builder returns nothing.
  removeNumber(slot);
  if (!area) return;
  auto digits = NumberWordMediator::getInstance().getNumberSprite(magnitude, style, kDigitAdvance);
  if (!digits) return;
  // In an area 100 wide, digits 40 wide stand at x 30 when centred and at x 55 with an inset of 5
  // from the right.
  const float areaW = layoutWidth(*area);
  switch (align) {
    case Align::TopLeft: digits->setPosition(0, 0); break;
    case Align::TopCentre: digits->setPosition((areaW - digits->width()) / 2, 0); break;
    case Align::RightInset: digits->setPosition(areaW - insetX - digits->width(), insetY); break;
  }
  digits->setTouchable(false);
  area->addChild(digits);
  numbers_[slot] = Number{digits, magnitude, style, area.get(), align, insetX, insetY};
}

void CardFaceParts::removeNumber(const std::string& slot) {
  auto it = numbers_.find(slot);
  if (it == numbers_.end()) return;
  if (it->second.digits) it->second.digits->removeFromParent(true);
  numbers_.erase(it);
}

engine::SpritePtr CardFaceParts::number(const std::string& slot) const {
  auto it = numbers_.find(slot);
  return it == numbers_.end() ? nullptr : it->second.digits;
}

// The x is worked out once, from the digits as they stand now: digits at x 80, a gap of 4 and a
// label 30 wide give 46. There is one `labelPlaced_`, so a later call cancels a move that is still
// waiting.
void CardFaceParts::placeLabelBefore(const std::string& slot, const engine::DisplayObjectPtr& label, float gap) {
  auto digits = number(slot);
  if (!label || !digits) return;
  const float x = digits->x() - gap - label->width();
  label->setX(x);
  labelPlaced_.disconnect();
  if (label->stage()) return;
  engine::DisplayObject* target = label.get();
  labelPlaced_ = label->addEventListener(engine::Event::ADDED_TO_STAGE, [this, target, x](engine::Event&) {
    target->setX(x);
    // One arrival is enough; later trips to the stage don't move the label again.
    labelPlaced_.disconnect();
  });
}

// True means that the load was asked for, not that the picture is there yet.
bool CardFaceParts::loadPicture(const TPanelPtr& target, long long imageId) {
  if (!target) return false;
  auto row = GameConfig::getInstance().getImgObj(imageId);
  if (!row) return false;
  // Held weakly, so that a pending load doesn't keep a closed panel alive.
  std::weak_ptr<TPanel> weak = target;
  AssetTextureManager::getInstance().loadTexture(*row, [weak](const AssetTextureManager::LoadedAsset& loaded) {
    auto panel = weak.lock();
    // The face may have been closed before the picture arrived.
    if (!panel || !loaded.texture || !panel->parent()) return;
    auto picture = engine::Image::create(loaded.texture);
    // CardImgView finds the old picture by this name when it swaps pictures, so both places have
    // to agree on it.
    picture->setName("cardBigImg");
    picture->setTouchable(false);
    const float w = layoutWidth(*panel), h = layoutHeight(*panel);
    if (w > 0 && h > 0) {
      picture->setWidth(w);
      picture->setHeight(h);
    }
    panel->addChild(picture);
  });
  return true;
}

std::shared_ptr<engine::ParticleSystem> CardFaceParts::startParticle() const {
  auto big = findPanel("cardBigImg_panel");
  if (!element_ || !big) return nullptr;
  auto pair = ParticleTextureProxy::getInstance().getTextureObj("cardTips");
  if (!pair || !pair->texture || !pair->xml || !pair->xml->ok()) return nullptr;
  std::ostringstream text;
  // The emitter is built from XML text, so the parsed document is printed back into a string
  // first.
  pair->xml->document().print(text);
  auto particle = engine::ParticleSystem::fromXml(text.str(), pair->texture);
  if (!particle) return nullptr;
  particle->setName("cardTips");
  // A panel at (10, 50) sized 200 by 300 puts the emitter at (110, 330).
  particle->setEmitterPosition(big->x() + layoutWidth(*big) / 2, big->y() + layoutHeight(*big) - kParticleLift);
  // The index right after the panel puts the particle over the big picture but under the parts
  // that follow it in the element.
  element_->addChildAt(particle, element_->getChildIndex(big.get()) + 1);
  particle->setAutoAdvance(true);
  particle->start();
  return particle;
}

// Clears the caller's own pointer, so a second call finds nothing to stop.
void CardFaceParts::stopParticle(std::shared_ptr<engine::ParticleSystem>& particle) {
  if (!particle) return;
  particle->stop(true);
  particle->setAutoAdvance(false);
  particle->removeFromParent(true);
  particle.reset();
}

engine::Connection CardFaceParts::listenForTap(std::function<void()> onTap) const {
  if (!element_) return {};
  // A raw pointer, because a shared one inside the element's own listener would keep the element
  // alive through itself.
  engine::DisplayObject* panel = element_.get();
  return element_->addEventListener(engine::Event::TOUCH, [panel, onTap = std::move(onTap)](engine::Event& e) {
    const auto* touch = static_cast<engine::TouchEvent&>(e).getTouch(panel, engine::TouchPhase::Ended);
    if (!touch) return;
    // A touch that slid off the face before it ended is no tap.
    if (!panel->hitTest(touch->getLocation(*panel))) return;
    onTap();
  });
}

}  // namespace dorvane
