/*
 * Floats reward texts over the screen. start() and the calls for single rewards look up a name and
 * pass "nameXcount" to msg(), which takes a field from the pool, places it and starts its rise;
 * the end of the rise starts the fade, and the end of the fade returns the field to the pool. The
 * layer's juggler moves only while advance() is connected to the frame signal: msg() connects it,
 * and advance() or clear() disconnects it.
 */
#include "application/utils/connection/FontAward.h"

#include <string_view>
#include <vector>

#include "application/GameConfig.h"
#include "application/model/CardProxy.h"
#include "application/model/EquipProxy.h"
#include "application/model/ItemProxy.h"
#include "application/utils/StaticFunctionClass.h"
#include "engine/anim/Easing.h"
#include "engine/data/Json.h"
#include "engine/display/DisplayTweens.h"
#include "engine/time/Time.h"

namespace dorvane {

namespace {

using json = nlohmann::json;

// "Potion" and 5 give "PotionX5".
std::string nameAndCount(const std::string& name, long long count) { return name + "X" + std::to_string(count); }

// The three fields of an entry, or nothing when it has fewer.
std::optional<std::vector<json>> entryFields(const json& entry, int form) {
  std::vector<json> fields;
  if (form == 1) {
    const std::string text = engine::asString(entry);
    std::string_view rest = text;
    // Each pass takes the text up to the next comma, the last one all that is left: "1,20,3" gives
    // "1", "20" and "3". An empty text gives one empty field and so fails the count below.
    while (true) {
      const auto comma = rest.find(',');
      fields.emplace_back(std::string(rest.substr(0, comma)));
      if (comma == std::string_view::npos) break;
      rest.remove_prefix(comma + 1);
    }
  } else if (entry.is_array()) {
    for (const auto& v : entry) fields.push_back(v);
  }
  if (fields.size() < 3) return std::nullopt;
  return fields;
}

}  // namespace

FontAward& FontAward::getInstance() {
  static const std::shared_ptr<FontAward> instance = [] {
    // Token is private and its constructor explicit, so make_shared can reach the public
    // constructor while code outside the class cannot make a second layer.
    auto layer = std::make_shared<FontAward>(Token{});
    StaticFunctionClass::adaptive(*layer, 2);
    return layer;
  }();
  return *instance;
}

FontAward::FontAward(Token) : juggler_(engine::Easing::quadOut) {
  setName("FontAward");
  // The texts never take a touch from what lies below.
  setTouchable(false);
}

FontAward::~FontAward() = default;

std::shared_ptr<engine::TextField> FontAward::takeField() {
  // A pooled field still has the text, place and alpha of its last use; msg() sets them all again.
  if (!pool_.empty()) {
    auto field = pool_.front();
    pool_.pop_front();
    return field;
  }
  auto field = std::make_shared<engine::TextField>(kFieldWidth, kLineHeight, "", "nameFont", 36, kColor, true);
  field->setHAlign(engine::HAlign::Center);
  field->setVAlign(engine::VAlign::Center);
  field->setTouchable(false);
  return field;
}

void FontAward::recycle(const std::shared_ptr<engine::TextField>& field) {
  removeChild(field);
  pool_.push_back(field);
}

void FontAward::msg(std::optional<std::string> text, double delay) {
  if (!text) return;
  auto field = takeField();
  field->setText(*text);
  addChild(field);
  field->setX(GameConfig::getInstance().stageWidth / 2.0f - kFieldWidth / 2);
  field->setY(kStartY);
  field->setVisible(false);
  field->setAlpha(1);
  // Counted after addChild, so the text itself is included, as are those still invisible in their
  // delay. The first text stops at 40 + 0 + 10 = 50, the second at 40 + 36 + 20 = 96, the third at
  // 40 + 72 + 30 = 142.
  const int n = numChildren();
  const float target = kTopY + (n - 1) * kLineHeight + kGap * n;

  // The motions hold the field weakly, so a callback that runs after the field is gone does
  // nothing.
  std::weak_ptr<engine::TextField> weak = field;
  // Started only by the end of the rise, so the hold counts from the moment the text arrives. With
  // a delay of 0.3 s a text is gone after 0.3 + 1 + 1 + 1.5 = 3.8 s.
  auto fade = [this, weak] {
    auto f = weak.lock();
    if (!f) return;
    engine::TweenOptions out;
    out.delay = kHoldSeconds;
    out.onComplete = [this, weak] {
      if (auto done = weak.lock()) recycle(done);
    };
    juggler_.tween(f.get(), kFadeSeconds, {engine::tweens::to(engine::tweens::alpha(f), 0)}, out);
  };
  engine::TweenOptions rise;
  rise.delay = delay > 0 ? delay : 0;
  rise.onStart = [weak] {
    if (auto f = weak.lock()) f->setVisible(true);
  };
  rise.onComplete = fade;
  juggler_.tween(field.get(), kRiseSeconds, {engine::tweens::to(engine::tweens::y(field), target)}, rise);

  // One listener serves all texts; a second would step the juggler twice a frame and double the
  // speed.
  if (!frames_.connected()) {
    frames_ = engine::Time::getInstance().pollSignal.add([this](double) { advance(); });
  }
}

void FontAward::clear() {
  // Motions end before the fields go to the pool; otherwise an old one could still move a field
  // that msg() has handed out again.
  juggler_.killAll();
  frames_.disconnect();
  while (numChildren() > 0) {
    auto field = std::dynamic_pointer_cast<engine::TextField>(getChildAt(numChildren() - 1));
    removeChildAt(numChildren() - 1);
    if (field) pool_.push_back(field);
  }
}

void FontAward::advance() {
  juggler_.advanceTime(engine::Time::getInstance().delta());
  // Nothing left to move: stop listening until the next text.
  if (juggler_.numObjects() == 0) frames_.disconnect();
}

void FontAward::start(const json& entries, int form) {
  if (!entries.is_array()) return;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    auto fields = entryFields(entries[i], form);
    if (!fields) continue;
    // A kind that cannot be read becomes -1, which matches no case, so it is not mistaken for a
    // prop (0).
    const int kind = engine::asInt((*fields)[0], -1);
    const long long id = engine::asInt64((*fields)[1], 0);
    const long long count = engine::asInt64((*fields)[2], 0);
    // Counted by position, not by texts floated: the third entry starts at 0.6 s even when the
    // second is skipped.
    const double delay = kEntrySpacing * static_cast<double>(i);
    switch (kind) {
      case 0: money(id, count, delay); break;
      case 1: card(id, count, delay); break;
      case 2: equip(id, count, delay); break;
      default: break;
    }
  }
}

void FontAward::money(long long itemId, long long count, double delay) {
  if (count <= 0) return;
  auto prop = ItemProxy::getInstance().getItem(itemId);
  // An id without a row comes back as a record of prop id 0.
  if (!prop || prop->propId == 0) return;
  msg(nameAndCount(prop->propName, count), delay);
}

void FontAward::card(long long cardId, long long count, double delay) {
  if (count <= 0) return;
  if (auto c = CardProxy::getInstance().getCard(cardId)) msg(nameAndCount(c->cardName, count), delay);
}

void FontAward::equip(long long equipId, long long count, double delay) {
  if (count <= 0) return;
  if (auto e = EquipProxy::getInstance().getEquip(equipId)) msg(nameAndCount(e->equipName, count), delay);
}

void FontAward::item(long long id, long long count, double delay) {
  if (count <= 0) return;
  // The card table comes first, so an id found in both tables floats the card's name alone.
  if (auto c = CardProxy::getInstance().getCard(id)) {
    msg(nameAndCount(c->cardName, count), delay);
    return;
  }
  if (auto e = EquipProxy::getInstance().getEquip(id)) msg(nameAndCount(e->equipName, count), delay);
}

}  // namespace dorvane
