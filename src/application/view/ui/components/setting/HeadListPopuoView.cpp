/*
 * Offers the player a choice of avatars and sends the confirmed one to the server. build copies
 * the player's current icon into ArmedProxy::selectIcon, then creates tiles that read and change
 * that value on their own; confirm reads it back. Until confirm runs, the choice stays in the
 * proxy and the player record is left untouched.
 */
#include "application/view/ui/components/setting/HeadListPopuoView.h"

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "application/model/AppModelList.h"
#include "application/model/ArmedProxy.h"
#include "application/model/CDataModel.h"
#include "application/model/CardProxy.h"
#include "application/utils/StaticFunctionClass.h"
#include "application/utils/effect/MaxOrMin.h"
#include "application/view/ui/components/setting/HeadListItemClass.h"
#include "application/vo/object/PromptObject.h"

namespace dorvane {

namespace {

constexpr float kTileWidth = 114;
constexpr float kDesignW = 768, kDesignH = 650;

}  // namespace

HeadListPopuoView::HeadListPopuoView(std::string name, std::weak_ptr<BaseMediator> host, std::optional<Payload> data)
    : SettingOverlayView(std::move(name), std::move(host), std::move(data), "replacingavatar") {
  setName("HeadListPopuoView");
}

// The default head for the gender comes first, followed by the icons of the player's cards in list
// order. Without a player record the male head is used, and without a card list the default is the
// one entry.
std::vector<long long> HeadListPopuoView::choices() {
  const auto& user = AppModelList::getInstance().cdataModel().userObject;
  std::vector<long long> ids{user && user->gender != 0 ? kFemaleHead : kMaleHead};
  if (const auto cards = CardProxy::getInstance().getCardList())
    for (const auto& card : *cards)
      if (card) ids.push_back(card->cardIconidS);
  return ids;
}

void HeadListPopuoView::build() {
  ArmedProxy& armed = ArmedProxy::getInstance();
  const auto& user = AppModelList::getInstance().cdataModel().userObject;
  // Must come before the tiles get their data, so that the avatar in use glows from the start.
  armed.selectIcon = user ? user->icon : 0;
  armed.changeHead();
  showFrames({{"box_Scale9Image", 61, 30, 646, 588}, {"kuang_Scale9Image", 90.5f, 127.35f, 587, 370}});
  panel_ = ui_.needPart<TPanel>("replacingavatar_panel");
  if (!panel_) return;
  addChild(panel_);
  list_ = ui_.need<TList>(panel_, "headList_list");
  ok_ = ui_.need<TButton>(panel_, "ok_btn");
  no_ = ui_.need<TButton>(panel_, "no_btn");
  close_ = ui_.need<TButton>(panel_, "close_btn");
  if (ok_) conns_.push_back(ok_->triggeredSignal.add([this] { confirm(); }));
  if (no_) conns_.push_back(no_->triggeredSignal.add([this] { close(); }));
  if (close_) conns_.push_back(close_->triggeredSignal.add([this] { close(); }));
  if (list_ && list_->listPanel) {
    const pugi::xml_node row = list_->itemXml;
    // The list's own selection is off because HeadListItemClass handles the touches and keeps the
    // choice in the proxy.
    list_->listPanel->setSelectable(false);
    list_->listPanel->setItemRendererFactory([row] {
      auto tile = std::make_shared<HeadListItemClass>(row);
      // Registers the tile with the proxy that holds the shared choice.
      ArmedProxy::getInstance().addHeadItem(tile);
      return tile;
    });
    engine::ListLayout layout = engine::ListLayout::tiled();
    layout.itemSize(kTileWidth, HeadListItemClass::kTileHeight);
    // Five tiles of 114 take 570, which fits the inner frame's width of 587.
    layout.columns = 5;
    list_->listPanel->setLayout(layout);
    list_->showList();
    std::vector<nlohmann::json> rows;
    for (long long id : choices()) rows.push_back({{"icon", id}});
    list_->listPanel->setData(std::move(rows));
  }
  const auto& config = GameConfig::getInstance();
  const float s = static_cast<float>(StaticFunctionClass::adaptive(*this, 3));
  // Centres by the design size, not by the measured content: on a stage 1024 wide, a scale of 1.25
  // makes the view 960 wide and puts it at x 32. The scale therefore has to be known first.
  setPosition((static_cast<float>(config.stageFullWidth) - kDesignW * s) / 2,
              (static_cast<float>(config.stageFullHeight) - kDesignH * s) / 2);
  MaxOrMin::startMax(shared_from_this(), nullptr, s);
}

// Choosing the icon already in use brings up a prompt and leaves the chooser open. Otherwise the
// request is sent and the view closes without waiting for the answer. A tap while closing_ is set
// is dropped, so it cannot send the request again.
void HeadListPopuoView::confirm() {
  if (closing_) return;
  const auto& user = AppModelList::getInstance().cdataModel().userObject;
  const int chosen = ArmedProxy::getInstance().selectIcon;
  if (user && chosen == user->icon) {
    auto prompt = std::make_shared<PromptObject>();
    prompt->uitype = 1;
    prompt->type = "ok";
    prompt->content = kSameText;
    GameSignals::promptSignal.dispatch(prompt);
    return;
  }
  ArmedProxy::getInstance().sendChangeHead(Payload().with("icon", chosen));
  close();
}

void HeadListPopuoView::close() { shrinkAway(); }

void HeadListPopuoView::clearPanel() {
  SettingOverlayView::clearPanel();
  list_.reset();
}

}  // namespace dorvane
