/*
 * Shows prompts from promptSignal as long as GameConfig holds no live appView; after that it
 * ignores them. show builds a fresh box for each prompt and close tears it down, then runs the
 * chosen function. onShown_ reports the change in visibility to the owner, which uses it to open
 * and shut the layer for touches.
 */
#include "application/view/former/StartupPromptView.h"

#include "ResourceModule.h"
#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "engine/display/Quad.h"
#include "engine/display/TextField.h"

namespace dorvane {

namespace {

constexpr float kButtonWidth = 200;
constexpr float kButtonHeight = 64;

}  // namespace

std::shared_ptr<StartupPromptView> StartupPromptView::create(ShownFun onShown) {
  return std::make_shared<StartupPromptView>(std::move(onShown));
}

StartupPromptView::StartupPromptView(ShownFun onShown) : onShown_(std::move(onShown)) {
  setName("StartupPromptView");
  listener_ = GameSignals::promptSignal.add([this](const std::shared_ptr<PromptObject>& p) {
    if (p && GameConfig::getInstance().appView.expired()) show(p);
  });
}

engine::ButtonPtr StartupPromptView::makeButton(const char* name, const char* label) {
  auto button = engine::Button::create();
  button->setName(name);
  button->setUpSkin(engine::Quad::create(kButtonWidth, kButtonHeight, 0x8a3a1c));
  button->setSize(kButtonWidth, kButtonHeight);
  button->setFontName(ResourceModule::nameFont);
  button->setFontSize(28);
  button->setFontColor(0xffffff);
  button->setLabel(label);
  return button;
}

void StartupPromptView::show(const std::shared_ptr<PromptObject>& prompt) {
  // A new prompt takes the place of the one on show, as the prompt layer does.
  const bool wasShown = shown();
  removeChildren();
  prompt_ = prompt;
  const GameConfig& config = GameConfig::getInstance();
  const float fw = static_cast<float>(config.stageFullWidth), fh = static_cast<float>(config.stageFullHeight);
  if (!prompt->isBg) {
    auto mask = engine::Quad::create(fw, fh, 0x000000);
    mask->setAlpha(0.5f);
    addChild(mask);
  }
  // The box is laid out in its own units and scaled as a whole; the mask above is already in
  // screen units and stays outside it.
  const float s = static_cast<float>(config.widthFactor());
  auto box = box_ = engine::Sprite::create();
  box->setName("startupPromptBox");
  box->addChild(engine::Quad::create(kBoxWidth, kBoxHeight, 0x2a1d14));
  auto text = std::make_shared<engine::TextField>(kBoxWidth - 60, kBoxHeight - kButtonHeight - 70, prompt->content,
                                                  ResourceModule::nameFont, 28, 0xf2e6c8, false);
  text->setName("content_txt");
  text->setWordWrap(true);
  text->setPosition(30, 30);
  box->addChild(text);
  // The type is searched for parts: "okno" gives both buttons, "ok" only the first, and a type
  // with neither gives a box without buttons.
  const bool hasOk = prompt->type.find("ok") != std::string::npos;
  const bool hasNo = prompt->type.find("no") != std::string::npos;
  ok_ = hasOk ? makeButton("ok_btn", "确定") : nullptr;
  no_ = hasNo ? makeButton("no_btn", "取消") : nullptr;
  const float y = kBoxHeight - kButtonHeight - 30;
  if (ok_ && no_) {
    // Each button keeps 20 from the middle, which leaves a gap of 40 between them; a single button
    // is centred instead.
    ok_->setPosition(kBoxWidth / 2 - kButtonWidth - 20, y);
    no_->setPosition(kBoxWidth / 2 + 20, y);
  } else if (ok_) {
    ok_->setPosition((kBoxWidth - kButtonWidth) / 2, y);
  } else if (no_) {
    no_->setPosition((kBoxWidth - kButtonWidth) / 2, y);
  }
  if (ok_) {
    ok_->triggeredSignal.add([this] { close(true); }).release();
    box->addChild(ok_);
  }
  if (no_) {
    no_->triggeredSignal.add([this] { close(false); }).release();
    box->addChild(no_);
  }
  box->setScale(s);
  // Centres the scaled box, hence the factor inside the subtraction: with a box width of 400 at
  // scale 2 on a 1000 wide screen, the left edge is at 100.
  box->setPosition((fw - kBoxWidth * s) / 2, (fh - kBoxHeight * s) / 2);
  addChild(box);
  if (!wasShown && onShown_) onShown_(true);
}

void StartupPromptView::close(bool confirmed) {
  // The prompt moves to a local first, so its function can raise a new prompt without the two
  // getting mixed up in prompt_.
  std::shared_ptr<PromptObject> prompt = std::move(prompt_);
  prompt_ = nullptr;
  // The tapped button is still inside its tap: it and its box stay alive until the next close.
  retired_ = {box_, ok_, no_};
  box_.reset();
  ok_.reset();
  no_.reset();
  removeChildren();
  // Reported before the functions below run: if okFun raises another prompt, its "shown" comes
  // last and the layer stays touchable. The other order would leave that prompt on show with
  // touches off.
  if (onShown_) onShown_(false);
  if (!prompt) return;
  if (confirmed && prompt->okFun) prompt->okFun();
  if (!confirmed && prompt->noFun) prompt->noFun();
}

}  // namespace dorvane
