#pragma once
// The floating reward text layer: short green texts rise from the lower middle of the screen,
// hold a moment and fade (reward names and counts, fight gains, notices such as the full bag).
// One layer for the process; the layer stack puts it directly above the award layer.
//
// A text: a pooled field, at y 500, invisible; after its delay it shows and rises in 1 s to
// 40 + (n − 1) × 36 + 10 × n, where n is the number of texts on the layer when it was floated
// (itself included), holds 1 s, fades in 1.5 s and goes back to the pool.
//
// The motions run on the layer's own clock, stepped every frame, so that a screen killing all
// tweens can never leave a text stranded on the layer.

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/anim/Juggler.h"
#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"
#include "engine/signal/Connection.h"

namespace dorvane {

class FontAward : public engine::Sprite {
  struct Token {
    explicit Token() = default;
  };

 public:
  using json = nlohmann::json;

  static constexpr float kStartY = 500;
  static constexpr float kTopY = 40;
  static constexpr float kLineHeight = 36;
  static constexpr float kGap = 10;
  static constexpr float kFieldWidth = 768;
  static constexpr double kRiseSeconds = 1.0;
  static constexpr double kHoldSeconds = 1.0;
  static constexpr double kFadeSeconds = 1.5;
  static constexpr double kEntrySpacing = 0.3;
  static constexpr std::uint32_t kColor = 0x00FF00;

  // The layer; scaled by the width ratio when first made.
  static FontAward& getInstance();
  explicit FontAward(Token);
  ~FontAward() override;

  // Floats the text after `delay` seconds; nothing for a null text.
  void msg(std::optional<std::string> text, double delay = 0);
  // One text per reward entry, 0.3 s apart by position. Form 0: each entry a list [kind, id,
  // count]; form 1: each entry a text "kind,id,count". Kind 0 a prop, 1 a card, 2 equipment;
  // any other kind floats nothing and the entries after it keep their own delays.
  void start(const json& entries, int form = 0);
  // Name, "X" and count of a prop, card or piece of equipment; nothing for an id the table lacks
  // or a count of 0 or less.
  void money(long long itemId, long long count, double delay = 0);
  void card(long long cardId, long long count, double delay = 0);
  void equip(long long equipId, long long count, double delay = 0);
  // A card, or else a piece of equipment, of that id.
  void item(long long id, long long count, double delay = 0);

  // Takes every text off at once; their motions end and the fields go back to the pool.
  void clear();
  std::size_t poolSize() const { return pool_.size(); }

 private:
  std::shared_ptr<engine::TextField> takeField();
  void recycle(const std::shared_ptr<engine::TextField>& field);
  void advance();

  std::deque<std::shared_ptr<engine::TextField>> pool_;
  engine::Juggler juggler_;
  engine::Connection frames_;
};

}  // namespace dorvane
