#pragma once
// What the item, head and reward widgets share: icons loaded by image id, the card detail opened
// for a card or a piece of equipment, the player's default head and item-string entries.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "application/vo/object/CardObject.h"
#include "application/vo/object/EquipObject.h"
#include "engine/display/Texture.h"
#include "system/utils/tcontrol/TPanel.h"

namespace dorvane {

class WidgetSupport {
 public:
  WidgetSupport() = delete;
  using TexturePtr = std::shared_ptr<engine::Texture>;

  // The screen name of the card detail popup.
  static constexpr const char* kDetailView = "popup_card_info_view";

  // Looks the image id up in the image table and hands the texture to fun when it arrives (at
  // once when it is held). False, and nothing called, when the table has no row for the id; a
  // texture that cannot be had never calls fun.
  static bool loadIcon(long long imageId, std::function<void(const TexturePtr&)> fun);

  // Opens the card detail, view only, for the record (the shared record, not a copy).
  static void openCardDetail(const CardPtr& card);
  static void openEquipDetail(const EquipPtr& equip);

  // The head of image id 0: by the player's gender.
  static long long defaultHead();

  // The pieces of the text between the separators, empty pieces kept.
  static std::vector<std::string> split(std::string_view text, char separator);
  // The whole number a text starts with; 0 for none.
  static long long toNumber(std::string_view text);

  // The head box "box_panel" of the card, equipment and item heads; an empty panel, with a trace
  // line naming the owner, when the layout lacks it.
  static TPanelPtr boxPanel(const char* owner);
  // Shows the box background of the camp (none for any other value) and hides the others.
  static void showCampBackground(TPanel& box, int camp);
  // The name of the box background shown, or "".
  static std::string shownCampBackground(const TPanel* box);
  // Puts the head picture into the head panel, filling it.
  static void putHead(TPanel& headPanel, const TexturePtr& texture);

  // An empty, fully transparent 1 by 1 texture: what an icon shows before its picture arrives.
  static TexturePtr emptyTexture();
};

}  // namespace dorvane
