/*
 * Shows the chat proxy's current list and sends what the player types. build wires the controls
 * once and registers updateList as the proxy's changeFun; a tab change asks the proxy for another
 * type, and the lines come back through updateList. List rows carry only an index and fetch their
 * line from lines_, so lines_ and the list data have to change together. A tapped sender arrives
 * in chooseTarget and decides whether sendLine sends privately or to the world. openChat and
 * closeChat only animate and hide the built panel, while delPanel ends it for good.
 */
#include "application/view/ui/components/chat/ChatPopuoView.h"

#include <utility>

#include "application/GameConfig.h"
#include "application/model/ChatProxy.h"
#include "application/utils/StaticFunctionClass.h"
#include "application/utils/effect/AwardMoveTo.h"
#include "application/view/BottomManager.h"
#include "application/view/ui/components/chat/ChatPopuoListItemClass.h"
#include "engine/anim/Juggler.h"
#include "engine/display/Quad.h"
#include "engine/event/Event.h"

namespace dorvane {

namespace {

constexpr float kRowGap = 125;
constexpr float kFirstRowMargin = 15;
constexpr float kLastRowMargin = 125;
constexpr float kOpenMargin = 10;
constexpr float kScrollStep = 123;
constexpr float kLineHeight = 130;
constexpr int kLinesOnScreen = 4;

}  // namespace

ChatPopuoView::ChatPopuoView(std::string name, std::weak_ptr<BaseMediator> host, std::optional<Payload> data)
    : BaseMediator(std::move(name), std::move(host), std::move(data)) {
  setName("ChatPopuoView");
  added_ = addEventListener(engine::Event::ADDED_TO_STAGE, [this](engine::Event& e) {
    // The target test leaves out events that come from children; built_ and closed_ keep the panel
    // from being built twice or after its end.
    if (e.target() != this || built_ || closed_) return;
    build();
  });
}

void ChatPopuoView::build() {
  built_ = true;
  added_.disconnect();
  const GameConfig& c = GameConfig::getInstance();
  auto mask = engine::Quad::create(static_cast<float>(c.stageWidth), static_cast<float>(c.stageHeight), 0x000000);
  mask->setAlpha(0.2f);
  addChild(mask);
  panel_ = ui_.needPart<TPanel>("chat_panel");
  if (panel_) {
    addChild(panel_);
    // Kept in a member because closing scales the panel to 0 and opening needs the full scale
    // again.
    scale_ = static_cast<float>(StaticFunctionClass::adaptive(*panel_, 2));
    openX_ = kOpenMargin * scale_;
    openY_ = kOpenMargin * scale_;
  }
  list_ = ui_.need<TList>(panel_, "chat_list");
  privateName_ = ui_.need<TText>(panel_, "privateName_txt");
  msgTxt_ = ui_.need<TInputText>(panel_, "msg_txt");
  tabBar_ = ui_.need<TTabBar>(panel_, "chat_TabBar");
  shrinkBtn_ = ui_.need<TButton>(panel_, "shrink_btn");
  sendBtn_ = ui_.need<TButton>(panel_, "send_btn");
  if (msgTxt_) {
    msgTxt_->setMaxChars(kMaxChars);
    conns_.push_back(msgTxt_->focusInSignal.add([this] {
      // Only the first focus after resetInput empties the field, so coming back to a half-typed
      // line keeps it.
      if (!std::exchange(clearOnFocus_, false)) return;
      msgTxt_->setText("");
      msgTxt_->setColor(0xFFFFFF);
    }));
  }
  if (list_ && list_->listPanel) {
    auto& list = *list_->listPanel;
    const pugi::xml_node row = list_->itemXml;
    // The rows belong to the list, which this view owns; a strong pointer in their callbacks would
    // form a cycle that keeps the view alive.
    std::weak_ptr<ChatPopuoView> weak = std::static_pointer_cast<ChatPopuoView>(shared_from_this());
    list.setSelectable(false);
    list.setItemRendererFactory([row, weak] {
      auto item = std::make_shared<ChatPopuoListItemClass>(row);
      item->clickFun = [weak](int id, const std::string& name) {
        if (auto self = weak.lock()) self->chooseTarget(id, name);
      };
      item->lineAt = [weak](int index) -> std::shared_ptr<ChatNotify> {
        auto self = weak.lock();
        // A row may still hold an index from a longer list, so the range is checked at each call.
        if (!self || index < 0 || index >= static_cast<int>(self->lines_.size())) return nullptr;
        return self->lines_[static_cast<std::size_t>(index)];
      };
      return item;
    });
    engine::ListLayout layout = engine::ListLayout::vertical(kRowGap);
    layout.paddingTop = kFirstRowMargin;
    layout.paddingBottom = kLastRowMargin;
    list.setLayout(layout);
    list_->showList();
  }
  // The proxy keeps a bare this here, so delPanel has to empty changeFun before the view goes.
  ChatProxy::getInstance().changeFun = [this](const ChatProxy::ChatList& lines) { updateList(lines); };
  if (tabBar_) tabBar_->downFun = [this](int index) { changeTab(index); };
  if (shrinkBtn_) conns_.push_back(shrinkBtn_->triggeredSignal.add([this] { closeChat(); }));
  if (sendBtn_) conns_.push_back(sendBtn_->triggeredSignal.add([this] { sendLine(); }));
  placeClosed();
  setVisible(false);
}

// With scale 0 the panel is a point at its open lower left corner, from which it grows. A height
// of 600 and a scale of 0.5 give an open Y of 5 and a closed Y of 305.
void ChatPopuoView::placeClosed() {
  if (!panel_) return;
  panel_->setScale(0);
  panel_->setPosition(openX_, openY_ + panel_->hheight * scale_);
}

void ChatPopuoView::openChat() {
  if (!built_ || closed_) return;
  // The bottom bar takes no touches until the shrink in closeChat has ended.
  BottomManager::getInstance().setTouchable(false);
  if (tabBar_) tabBar_->setSelectedIndex(0);
  else changeTab(0);
  resetInput();
  setVisible(true);
  if (panel_) AwardMoveTo::startShrink(panel_, openY_, scale_, [p = std::weak_ptr<TPanel>(panel_)] {
    if (auto panel = p.lock()) panel->setTouchable(true);
  });
}

void ChatPopuoView::closeChat() {
  if (!built_ || closed_ || !panel_) return;
  std::weak_ptr<ChatPopuoView> weak = std::static_pointer_cast<ChatPopuoView>(shared_from_this());
  AwardMoveTo::startShrink(panel_, openY_ + panel_->hheight * scale_, 0, [weak] {
    // The tween may end after the view is gone or closed; in both cases nothing is left to hide.
    auto self = weak.lock();
    if (!self || self->closed_) return;
    BottomManager::getInstance().setTouchable(true);
    self->setVisible(false);
  });
}

// The hints are written as the controls' real text, so sendLine has to compare with kInputHint to
// avoid sending it.
void ChatPopuoView::resetInput() {
  if (privateName_) {
    privateName_->setText(kTargetHint);
    privateName_->setColor(kHintColor);
  }
  if (msgTxt_) {
    msgTxt_->setText(kInputHint);
    msgTxt_->setColor(kHintColor);
  }
  targetId_ = 0;
  targetName_.clear();
  clearOnFocus_ = true;
}

// The tab index is used as the proxy's type unchanged, so the order of the tabs must match those
// types.
void ChatPopuoView::changeTab(int index) { ChatProxy::getInstance().setType(index); }

// The choice lasts until the next resetInput, so it holds for one sent line.
void ChatPopuoView::chooseTarget(int playerId, const std::string& playerName) {
  targetId_ = playerId;
  targetName_ = playerName;
  if (privateName_) {
    privateName_->setText(playerName);
    privateName_->setColor(kTargetColor);
  }
}

void ChatPopuoView::sendLine() {
  if (closed_) return;
  const std::string text = msgTxt_ ? msgTxt_->text() : std::string();
  // The command form is the client's own (the five-star announcement); a player cannot type it.
  const bool command = text.rfind(kCommandPrefix, 0) == 0;
  if (!text.empty() && text != kInputHint && !command) {
    // The name, not the id, tells whether a target is chosen.
    if (targetName_.empty()) ChatProxy::getInstance().sendMsg(text, ChatProxy::kWorldChat);
    else ChatProxy::getInstance().sendMsg(text, ChatProxy::kPrivateChat, targetId_, targetName_);
  }
  // Runs even when nothing was sent, so an empty or refused line also drops the chosen target.
  resetInput();
}

void ChatPopuoView::updateList(const std::vector<std::shared_ptr<ChatNotify>>& lines) {
  if (closed_ || !list_ || !list_->listPanel) return;
  auto& list = *list_->listPanel;
  // Must be read before setData, because the new rows change the list's range.
  const float before = list.maxVerticalScrollPosition();
  lines_ = lines;
  std::vector<nlohmann::json> rows;
  rows.reserve(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) rows.push_back({{"index", i}});
  list.setData(std::move(rows));
  const int count = static_cast<int>(lines.size());
  if (count > kLinesOnScreen) {
    // Moves towards the newest line. Six lines in a list that could not scroll before give 130 *
    // (6 - 4) = 260; one that could scroll to 260 goes to 260 + 123 = 383. The list's own maximum
    // caps both.
    const float target = before > 0 ? before + kScrollStep : kLineHeight * static_cast<float>(count - kLinesOnScreen);
    list.setVerticalScrollPosition(std::min(target, list.maxVerticalScrollPosition()));
  } else {
    list.setVerticalScrollPosition(0);
  }
}

void ChatPopuoView::delPanel() {
  if (closed_) return;
  // Set first, so that calls arriving during the teardown return at once.
  closed_ = true;
  added_.disconnect();
  removeFromParent();
  // An unbuilt view never set changeFun, and clearing it here could cut off another view's
  // handler.
  if (!built_) return;
  ChatProxy::getInstance().changeFun = nullptr;
  conns_.clear();
  if (tabBar_) tabBar_->downFun = nullptr;
  // A pop-in or pop-out still running must not outlive the panel it moves.
  if (panel_) engine::Juggler::getInstance().killTweensOf(panel_.get());
  removeChildren(0, -1, true);
  panel_.reset();
  list_.reset();
  lines_.clear();
}

}  // namespace dorvane
