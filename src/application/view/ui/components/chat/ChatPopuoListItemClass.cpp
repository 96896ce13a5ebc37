/*
 * Fills one reusable chat row from the line that lineAt returns for the row's index. commitData
 * sets texts, colours and visibility, starts loading the head picture and calls place, which
 * computes the positions. The same place is the bubble's completeFun, so the layout is redone from
 * the bubble's size at that point. shown_ ties everything together: place, tapSender and the late
 * head picture all check it before acting. Touches take a separate path, from onTouch to tapSender
 * for the sender's parts and from the bubble's TRIGGERED event to openLink for links.
 */
#include "application/view/ui/components/chat/ChatPopuoListItemClass.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <cstdio>
#include <vector>

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "application/model/CardProxy.h"
#include "application/model/ChatProxy.h"
#include "application/model/EquipProxy.h"
#include "application/utils/TextList.h"
#include "application/utils/asset/AssetTextureManager.h"
#include "engine/data/Json.h"
#include "engine/display/Image.h"
#include "engine/display/TouchEvent.h"
#include "engine/event/Event.h"
#include "system/utils/tcontrol/UIMediator.h"

namespace dorvane {

namespace {

constexpr float kGap = 10;

// The cap of 18 digits keeps an id within a long long, whose largest value has 19 digits. An empty
// text, a sign or a blank gives false.
bool allDigits(const std::string& s) {
  if (s.empty() || s.size() > 18) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// Climbs from the touched object through its parents, so a touch on a child of the object counts
// as well. A null object gives false, which covers a template that lacks the control.
bool within(engine::EventDispatcher* target, const engine::DisplayObject* object) {
  if (!object) return false;
  for (auto* d = dynamic_cast<engine::DisplayObject*>(target); d; d = d->parent())
    if (d == object) return true;
  return false;
}

// 0 while no user object is held.
int ownId() {
  const auto& user = AppModelList::getInstance().cdataModel().userObject;
  return user ? user->uId : 0;
}

}  // namespace

ChatPopuoListItemClass::ChatPopuoListItemClass(pugi::xml_node panelXml) : BasicItemRenderer(panelXml) {
  touch_ = addEventListener(engine::Event::TOUCH, [this](engine::Event& e) { onTouch(e); });
}

void ChatPopuoListItemClass::showPanel() {
  nameTxt_ = itemPanel->sonDisplayAs<TText>("name_txt");
  frame_ = itemPanel->sonDisplayAs<TImage>("touxiangkuang_Image");
  vipLogo_ = itemPanel->sonDisplayAs<TImage>("viplogo_Image");
  // A missing control is only reported; the row goes on without it, which is why the later code
  // tests each of the three before use.
  if (!nameTxt_ || !frame_ || !vipLogo_) std::fprintf(stderr, "[chat] the chat row template lacks a control\n");
  if (nameTxt_) nameTxt_->setBold(true);
  bubble_ = std::make_shared<TCallout>();
  bubble_->setName("chat_callout");
  bubble_->paddingLeft = bubble_->paddingRight = 15;
  bubble_->paddingTop = bubble_->paddingBottom = 10;
  bubble_->maxWidth = kBubbleMaxWidth;
  bubble_->setIsHTML(true);
  // The bubble's Y, and for own lines its X too, depend on its size, so the row is laid out again
  // here.
  bubble_->completeFun = [this] { place(); };
  itemPanel->addChild(bubble_);
  link_ = bubble_->addEventListener(engine::Event::TRIGGERED, [](engine::Event& e) {
    // The pointer form of any_cast gives null for other data instead of throwing, so a TRIGGERED
    // event without a string is ignored. "event:1;25" reaches openLink as "1;25".
    const auto* href = std::any_cast<std::string>(&e.data());
    if (!href) return;
    openLink(href->rfind("event:", 0) == 0 ? href->substr(6) : *href);
  });
  if (nameTxt_) {
    // The size is a placeholder until place fits the box to the name.
    nameHit_ = engine::Quad::create(1, 1);
    nameHit_->setName("name_hit");
    nameHit_->setAlpha(0);
    itemPanel->addChild(nameHit_);
  }
  // The VIP mark stays above the other parts of the row.
  if (vipLogo_) itemPanel->addChild(vipLogo_);
}

std::shared_ptr<ChatNotify> ChatPopuoListItemClass::line() const { return shown_; }

void ChatPopuoListItemClass::commitData() {
  if (!itemPanel) return;
  // A missing index reads as -1, for which the panel's lineAt returns null. The row then keeps its
  // old look, but with shown_ null neither place nor tapSender does anything.
  const int index = engine::readInt(data(), "index", -1);
  shown_ = lineAt ? lineAt(index) : nullptr;
  if (!shown_) return;
  const ChatNotify& l = *shown_;
  const bool system = l.chatType == ChatProxy::kSystemChat;
  if (nameTxt_) {
    nameTxt_->setText(l.username);
    if (system) nameTxt_->setColor(kSystemColor);
    else if (l.chatType == ChatProxy::kWorldChat) nameTxt_->setColor(kWorldNameColor);
    nameTxt_->setVisible(!system);
  }
  if (nameHit_) nameHit_->setVisible(!system);
  if (frame_) frame_->setVisible(!system);
  if (vipLogo_) vipLogo_->setVisible(l.itemType > 0 && !system);
  // Passing 0 for a system line still removes the head left by the line shown before.
  showHead(system ? 0 : l.itemId);
  const bool vip = l.itemType > 0;
  bubble_->setTextures(UIMediator::getInstance().getScale9Textures(vip ? "lan_Image" : "lv_Image", "chatUi",
                                                                   engine::Rectangle{12, 12, 12, 12}));
  bubble_->setColor(system ? kSystemColor : (vip ? 0xFFFFFF : 0x000000));
  bubble_->setContentText(l.message);
  // Lays out name, frame and VIP mark at once, without waiting for the bubble's completeFun.
  place();
}

void ChatPopuoListItemClass::showHead(int imageId) {
  // The old head goes before the load starts, so a reused row does not show the previous sender's
  // face while it waits.
  if (head_) {
    head_->removeFromParent(true);
    head_.reset();
  }
  if (imageId <= 0 || !frame_) return;
  auto row = GameConfig::getInstance().getImgObj(imageId);
  if (!row) return;
  std::weak_ptr<ChatPopuoListItemClass> weak =
      std::static_pointer_cast<ChatPopuoListItemClass>(shared_from_this());
  auto wanted = shown_;
  AssetTextureManager::getInstance().loadTexture(*row, [weak, wanted](const AssetTextureManager::LoadedAsset& loaded) {
    auto self = weak.lock();
    // The row may show another line by now.
    if (!self || !loaded.texture || self->shown_ != wanted || !self->frame_ || !self->itemPanel) return;
    // Two loads for the same line can both pass the check above when commitData ran twice; the
    // later one replaces the earlier head instead of stacking on it.
    if (self->head_) self->head_->removeFromParent(true);
    self->head_ = engine::Image::create(loaded.texture);
    self->head_->setName("head_Image");
    self->head_->setTouchable(false);
    // Two less in size and one in offset leave a margin of one on each side inside the frame.
    self->head_->setWidth(self->frame_->width() - 2);
    self->head_->setHeight(self->frame_->height() - 2);
    self->head_->setPosition(self->frame_->x() + 1, self->frame_->y() + 1);
    // Taking the frame's own index puts the head directly beneath the frame, so the frame's border
    // and the VIP mark stay on top.
    self->itemPanel->addChildAt(self->head_, self->itemPanel->getChildIndex(self->frame_.get()));
  });
}

// Name and frame share a column as wide as the wider of the two, each centred in it. With a row
// 600 wide, a frame of 80, a name of 100 and a bubble of 200, an own line has its column at 500,
// the frame at 510 and the bubble at 500 - 10 - 200 = 290; another player's line has the column at
// 0 and the bubble at 110.
void ChatPopuoListItemClass::place() {
  if (!shown_ || !itemPanel || !bubble_) return;
  const float rowWidth = itemPanel->wwidth;
  const bool system = shown_->chatType == ChatProxy::kSystemChat;
  right_ = !system && shown_->userID == ownId();
  const float frameW = frame_ ? frame_->width() : 0;
  const float nameW = nameTxt_ ? nameTxt_->width() : 0;
  const float column = std::max(frameW, nameW);
  // The other parts are hidden for a system line, so only the bubble needs a place.
  if (system) {
    bubble_->setPosition(0, frame_ ? frame_->y() : 0);
    return;
  }
  const float columnX = right_ ? rowWidth - column : 0;
  if (nameTxt_) nameTxt_->setX(columnX + (column - nameW) / 2);
  if (nameHit_ && nameTxt_) {
    nameHit_->setQuadSize(std::max(nameW, 1.0f), std::max(nameTxt_->height(), 1.0f));
    nameHit_->setPosition(nameTxt_->x(), nameTxt_->y());
  }
  if (frame_) frame_->setX(columnX + (column - frameW) / 2);
  if (vipLogo_ && frame_) {
    vipLogo_->setX(frame_->x() + (frameW - vipLogo_->width()) / 2);
    // Centres the mark on the frame's lower edge: a frame at 10 with height 80 and a mark 20 high
    // give 80, so the mark spans 80 to 100 around the edge at 90.
    vipLogo_->setY(frame_->y() + frame_->height() - vipLogo_->height() / 2);
  }
  // The head may have arrived before this layout, so it has to follow the frame.
  if (head_ && frame_) head_->setPosition(frame_->x() + 1, frame_->y() + 1);
  const float frameMid = frame_ ? frame_->y() + frame_->height() / 2 : 0;
  // Bubble and frame share a middle line: a middle of 50 and a bubble 60 high give 20. A taller
  // bubble grows equally up and down.
  bubble_->setY(frameMid - bubble_->height() / 2);
  bubble_->setX(right_ ? columnX - kGap - bubble_->width() : column + kGap);
}

// Own lines are ignored, so players cannot pick themselves as private target.
void ChatPopuoListItemClass::tapSender() {
  if (!shown_ || shown_->chatType == ChatProxy::kSystemChat || shown_->userID == ownId()) return;
  if (clickFun) clickFun(shown_->userID, shown_->username);
}

// The target is "kind;id", with further fields ignored: "1;25" shows card 25 and "2;25" equipment
// 25. An id the proxy does not find, or another kind, opens nothing.
void ChatPopuoListItemClass::openLink(const std::string& target) {
  const std::vector<std::string> fields = TextList::split(target, ";");
  if (fields.size() < 2 || !allDigits(fields[0]) || !allDigits(fields[1])) return;
  const int kind = std::stoi(fields[0]);
  const long long id = std::stoll(fields[1]);
  if (kind == 1) {
    auto card = CardProxy::getInstance().getCard(id);
    if (!card) return;
    // The payload is nested: the popup's own arguments, the item and "scenes", travel inside the
    // outer "data".
    GameSignals::popupViewSignal.dispatch(
        Payload::named("popup_card_info_view").withAny("data", Payload().withAny("data", card).with("scenes", 0)));
  } else if (kind == 2) {
    auto equip = EquipProxy::getInstance().getEquip(id);
    if (!equip) return;
    GameSignals::popupViewSignal.dispatch(
        Payload::named("popup_card_info_view").withAny("data", Payload().withAny("data", equip).with("scenes", 0)));
  }
}

void ChatPopuoListItemClass::onTouch(engine::Event& e) {
  const engine::RowTap::Step step = tap_.step(e, this);
  if (step == engine::RowTap::Step::Down) {
    // Where the touch began decides whether the sender was meant; the result is kept until the
    // finger lifts.
    onSender_ = within(e.target(), nameHit_.get()) || within(e.target(), frame_.get()) ||
                within(e.target(), vipLogo_.get());
    return;
  }
  // A touch that travelled further than movieNum counts as a drag, such as scrolling the list, and
  // not as a tap.
  if (step != engine::RowTap::Step::Up || tap_.travel() > static_cast<float>(GameConfig::getInstance().movieNum)) return;
  if (onSender_) tapSender();
}

void ChatPopuoListItemClass::dispose() {
  touch_.disconnect();
  link_.disconnect();
  // Also makes a head still loading drop its picture, since shown_ no longer equals the line it
  // was wanted for.
  shown_.reset();
  BasicItemRenderer::dispose();
}

}  // namespace dorvane
