#pragma once
// What the card, equipment and monster faces share: finding the named parts of a face element,
// stretching it to its host, the bitmap numbers that replace one another, the big picture loaded
// by image id, the high-rank particle and the tap that opens the detail popup.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "application/vo/object/SkillObject.h"
#include "engine/display/Sprite.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/TPanel.h"

namespace engine {
class ParticleSystem;
}

namespace dorvane {

class CardFaceParts {
 public:
  enum class Align { TopLeft, TopCentre, RightInset };

  explicit CardFaceParts(TPanelPtr element) : element_(std::move(element)) {}

  // A card's skill list "skillId,unlockLevel;...": the entries in order, without those of fewer
  // than two parts and those whose skill the skill table lacks.
  struct SkillEntry {
    SkillPtr skill;
    long long unlockLevel = 0;
  };
  static std::vector<SkillEntry> skillEntries(const std::string& cardSkills);

  // The face element of that layout part; null when the layout has none.
  static TPanelPtr buildElement(const std::string& part);
  // The host's designed size when it is a layout panel, else its bounds.
  static float layoutWidth(const engine::DisplayObject& host);
  static float layoutHeight(const engine::DisplayObject& host);
  // Scales the element so that it covers the host's designed size.
  static void stretchTo(engine::DisplayObject& element, const engine::DisplayObject& host);

  const TPanelPtr& element() const { return element_; }
  // A named part of the element, or of one of its panels.
  engine::DisplayObjectPtr find(const std::string& name) const;
  engine::DisplayObjectPtr find(const std::string& panel, const std::string& name) const;
  TPanelPtr findPanel(const std::string& name) const { return std::dynamic_pointer_cast<TPanel>(find(name)); }
  TPanelPtr findPanel(const std::string& panel, const std::string& name) const {
    return std::dynamic_pointer_cast<TPanel>(find(panel, name));
  }
  static void show(const engine::DisplayObjectPtr& part, bool visible) {
    if (part) part->setVisible(visible);
  }

  // Replaces the number kept under `slot` by the magnitude of value in the digit style, placed
  // in the area; a null area only removes the old number. The same number in the same place
  // again keeps the digits it shows (a kept face redrawn builds nothing it already has).
  void drawNumber(const std::string& slot, const std::shared_ptr<engine::DisplayObjectContainer>& area, int value,
                  const std::string& style, Align align, float insetX = 0, float insetY = 0);
  void removeNumber(const std::string& slot);
  engine::SpritePtr number(const std::string& slot) const;

  // Moves the label to end `gap` points left of the number kept under the slot. A layout control
  // takes its designed place when it first reaches the stage, so off the stage the move is made
  // again then.
  void placeLabelBefore(const std::string& slot, const engine::DisplayObjectPtr& label, float gap);

  // Looks the id up in the image table and adds the picture to the panel when it arrives; false
  // when the table has no such id.
  static bool loadPicture(const TPanelPtr& target, long long imageId);
  // The "cardTips" emitter above "cardBigImg_panel", 20 points above its bottom edge and at its
  // middle, running on the frame clock; null without the particle pair or that panel.
  std::shared_ptr<engine::ParticleSystem> startParticle() const;
  static void stopParticle(std::shared_ptr<engine::ParticleSystem>& particle);

  // Calls onTap when a touch that began on the element ends on it.
  engine::Connection listenForTap(std::function<void()> onTap) const;

 private:
  TPanelPtr element_;
  struct Number {
    engine::SpritePtr digits;
    int magnitude = 0;
    std::string style;
    const engine::DisplayObjectContainer* area = nullptr;
    Align align = Align::TopLeft;
    float insetX = 0, insetY = 0;
  };
  std::map<std::string, Number> numbers_;
  engine::Connection labelPlaced_;
};

}  // namespace dorvane
