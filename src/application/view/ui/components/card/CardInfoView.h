#pragma once
// The modal detail popup of one hero card or one piece of equipment: a large face, the
// description in vertical columns, a hero's skills with their unlock levels or a piece's effect
// and gain per strengthening level. Opened from a slot of the player's own line-up (scenes 1) it
// also offers change, strengthen and, for a hero, break through.
//
// The popup host builds it; it draws itself when it reaches the stage and closes through
// delPanel() (the close button after its shrink, change at once, strengthen and break through
// by the scene change they start).

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "application/vo/object/CardObject.h"
#include "application/vo/object/EquipObject.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/TPanel.h"

namespace dorvane {

class CardImgView;
class CardPropertyView;
class EquipImgView;

class CardInfoView : public engine::Sprite {
 public:
  using json = nlohmann::json;
  using CallFun = std::function<void(const json& calldata)>;
  using Fun = std::function<void()>;

  // record: a CardObject or an EquipObject; anything else (or null) shows the frame and buttons.
  CardInfoView(std::weak_ptr<engine::DisplayObjectContainer> parent, std::shared_ptr<BaseCardObject> record,
               int scenes = 0, CallFun change = nullptr, CallFun strengthen = nullptr,
               std::optional<json> calldata = std::nullopt, Fun returnFun = nullptr, bool isMask = true,
               bool isPlus = false, bool isSelf = true);
  ~CardInfoView() override;

  // Closes at once: the mask, the button listeners, every child with the face and its particle.
  void delPanel();
  // A popup replaced on its layer is disposed without being closed first.
  void dispose() override;

  const TPanelPtr& panel() const { return panel_; }
  bool closed() const { return closed_; }
  CardPtr card() const { return card_; }
  EquipPtr equip() const { return equip_; }
  const std::shared_ptr<CardImgView>& cardFace() const { return cardFace_; }
  const std::shared_ptr<EquipImgView>& equipFace() const { return equipFace_; }
  // The skill and effect texts as written into their fields (HTML).
  const std::string& skillText() const { return skillText_; }
  const std::string& effectText() const { return effectText_; }

  // Draws the record's twelve property values as the two charts of the panel ("timeless_panel",
  // "ventris_panel"). The popup's own layout has no chart panel, so no screen calls it yet.
  void showPropertyChart(const TPanelPtr& chartPanel);
  const std::unique_ptr<CardPropertyView>& propertyView() const { return property_; }

  // The skill text of a card and the effect text of a piece, as the popup writes them.
  static std::string skillTextOf(const CardObject& card);
  static std::string effectTextOf(const EquipObject& equip);

 private:
  void show();
  void placeButtons();
  void fillRecord();
  void drawDescription(const std::string& text);
  void bindButtons();
  void onStrengthen();
  void onChange();
  void onBreach();
  void onClose();
  // Keeps this popup and its panel alive until the next frame: a button is still finishing its
  // tap when it closes the popup.
  void keepUntilNextFrame();

  std::weak_ptr<engine::DisplayObjectContainer> parent_;
  std::shared_ptr<BaseCardObject> record_;
  CardPtr card_;
  EquipPtr equip_;
  int scenes_;
  CallFun change_;
  CallFun strengthen_;
  std::optional<json> calldata_;
  Fun returnFun_;
  bool isMask_;
  bool isPlus_;
  bool isSelf_;

  bool closed_ = false;
  std::shared_ptr<engine::Quad> mask_;
  TPanelPtr panel_;
  std::shared_ptr<engine::Sprite> synopsis_;
  std::shared_ptr<CardImgView> cardFace_;
  std::shared_ptr<EquipImgView> equipFace_;
  std::unique_ptr<CardPropertyView> property_;
  std::string skillText_;
  std::string effectText_;
  std::vector<engine::Connection> taps_;
  engine::Connection added_;
};

}  // namespace dorvane
