#include "application/view/EmptyScreenHost.h"

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "application/view/BottomManager.h"
#include "engine/display/Quad.h"
#include "engine/display/TextField.h"
#include "engine/ui/Button.h"

namespace dorvane {

namespace {

// The card a popup stand-in draws, in design points.
constexpr float kCardW = 560, kCardH = 300;
constexpr float kCloseW = 200, kCloseH = 72;
constexpr const char* kFont = "nameFont";

}  // namespace

EmptyScreenHost::EmptyScreenHost(std::string className, bool isScene, std::string name,
                                 std::weak_ptr<BaseMediator> host, std::optional<Payload> data)
    : BaseMediator(std::move(name), std::move(host), std::move(data)),
      className_(std::move(className)),
      isScene_(isScene) {
  buildLook();
  if (isScene_) loadTextureWhenAdded();
}

// Cuts at the last dot: "a.b.ShopView" gives "ShopView", and a name without a dot comes back
// whole.
std::string EmptyScreenHost::shortName() const {
  const auto dot = className_.rfind('.');
  return dot == std::string::npos ? className_ : className_.substr(dot + 1);
}

void EmptyScreenHost::buildLook() {
  const GameConfig& c = GameConfig::getInstance();
  // Zero or negative config values fall back to scale 1 and a 768 by 1024 stage, so the card still
  // gets a usable size and place.
  const float s = static_cast<float>(c.widthFactor() > 0 ? c.widthFactor() : 1.0);
  const float fullW = static_cast<float>(c.stageFullWidth > 0 ? c.stageFullWidth : 768);
  const float fullH = static_cast<float>(c.stageFullHeight > 0 ? c.stageFullHeight : 1024);
  auto card = std::make_shared<engine::Sprite>();
  card->setName("standInCard");
  if (!isScene_) {
    auto frame = engine::Quad::create(kCardW, kCardH, 0x6b4a2b);
    frame->setName("standInFrame");
    card->addChild(frame);
    auto inner = engine::Quad::create(kCardW - 16, kCardH - 16, 0x2a1d12);
    inner->setPosition(8, 8);
    card->addChild(inner);
  }
  auto label = std::make_shared<engine::TextField>(kCardW, 60, shortName(), kFont, 30, 0xffe6a0, true);
  label->setName(kLabelName);
  label->setPosition(0, isScene_ ? 0 : 50);
  label->setTouchable(false);
  card->addChild(label);
  auto note = std::make_shared<engine::TextField>(kCardW, 40, "此功能即将开放", kFont, 24, 0xffffff);
  note->setName("standInNote");
  note->setPosition(0, isScene_ ? 60 : 115);
  note->setTouchable(false);
  card->addChild(note);
  {
    auto button = engine::Button::create();
    button->setName(kCloseName);
    button->setUpSkin(engine::Quad::create(kCloseW, kCloseH, 0xb8401e));
    button->setDownSkin(engine::Quad::create(kCloseW, kCloseH, 0x7a2a14));
    button->setSize(kCloseW, kCloseH);
    button->setLabel(isScene_ ? "返回大厅" : "关闭");
    button->setFontName(kFont);
    button->setFontSize(30);
    button->setFontColor(0xffffff);
    // A popup's button lands at x (560 - 200) / 2 = 180 and y 300 - 72 - 28 = 200, which leaves 28
    // points below it.
    button->setPosition((kCardW - kCloseW) / 2, isScene_ ? 120 : kCardH - kCloseH - 28);
    card->addChild(button);
    // The host may close the stand-in within the tap: it stays alive until the call returns.
    closeTap_ = button->triggeredSignal.add([this] {
      auto keep = shared_from_this();
      close();
    });
  }
  card->setScale(s);
  // The card's size is multiplied by s because its position is not scaled: at scale 1 on a 768 by
  // 1024 stage a popup sits at (104, 362).
  card->setPosition((fullW - kCardW * s) / 2, isScene_ ? fullH * 0.3f : (fullH - kCardH * s) / 2);
  addChild(card);
}

void EmptyScreenHost::close() {
  if (isScene_) {
    // The bar may be hidden for this scene (the fight's is): the control leads to the hall.
    BottomManager::getInstance().setBtnName("");
    GameSignals::scenesViewSignal.dispatch(Payload::named("scenes_main_view"));
    return;
  }
  // The data's own function takes full charge of closing: neither the host nor delPanel() is
  // called from here afterwards.
  if (getData)
    if (auto fn = getData->fn<void()>("close")) {
      fn();
      return;
    }
  auto self = std::static_pointer_cast<BaseMediator>(shared_from_this());
  if (auto host = parentView.lock(); host && host->baseSprite == self) {
    host->delSprite();
    return;
  }
  delPanel();
  removeFromParent(false);
}

void EmptyScreenHost::delPanel() {
  ++delPanels_;
  removeUiTexture();
}

}  // namespace dorvane
