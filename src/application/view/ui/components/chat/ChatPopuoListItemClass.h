#pragma once
// A row of the chat list: the sender's name and head in a frame (with the VIP mark for a VIP
// sender) and the line in a speech bubble. The player's own lines stand at the right, system lines
// have neither name nor head, every other line stands at the left. A tap on another player's
// name, head or VIP mark calls clickFun with that player; a tap on a linked card or equipment
// name in the bubble opens its detail popup.
//
// The bubble's text is HTML that the chat proxy has formed from escaped parts; link targets are
// checked (known kind, numeric id) before they are acted on.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/display/Quad.h"
#include "engine/signal/Connection.h"
#include "engine/ui/RowTap.h"
#include "halvoret/common/vo/ChatNotify.h"
#include "system/utils/tcontrol/BasicItemRenderer.h"
#include "system/utils/tcontrol/TCallout.h"
#include "system/utils/tcontrol/TImage.h"
#include "system/utils/tcontrol/TText.h"

namespace dorvane {

class ChatPopuoListItemClass : public BasicItemRenderer {
 public:
  static constexpr float kBubbleMaxWidth = 430;
  static constexpr std::uint32_t kSystemColor = 0xFFFF00;
  static constexpr std::uint32_t kWorldNameColor = 0x0099FF;

  explicit ChatPopuoListItemClass(pugi::xml_node panelXml = {});

  void commitData() override;
  void dispose() override;

  std::function<void(int playerId, const std::string& playerName)> clickFun;
  // The shown list's line at an index (null outside it), set by the panel.
  std::function<std::shared_ptr<ChatNotify>(int index)> lineAt;

  // The line the row shows; the list's data is {"index": i} into the panel's shown list.
  std::shared_ptr<ChatNotify> line() const;
  // A tap on the sender (name, head or VIP mark).
  void tapSender();
  // A tapped link's target without "event:".
  static void openLink(const std::string& target);

  const TCalloutPtr& bubble() const { return bubble_; }
  const TTextPtr& nameText() const { return nameTxt_; }
  bool showsVip() const { return vipLogo_ && vipLogo_->visible(); }
  bool standsRight() const { return right_; }

 protected:
  void showPanel() override;

 private:
  void place();
  void showHead(int imageId);
  void onTouch(engine::Event& e);

  TTextPtr nameTxt_;
  // The name label takes no touches of its own: this clear box over it does.
  std::shared_ptr<engine::Quad> nameHit_;
  TImagePtr frame_, vipLogo_;
  TCalloutPtr bubble_;
  engine::ImagePtr head_;
  std::shared_ptr<ChatNotify> shown_;
  bool right_ = false;
  engine::RowTap tap_;
  bool onSender_ = false;
  engine::Connection touch_, link_;
};

}  // namespace dorvane
