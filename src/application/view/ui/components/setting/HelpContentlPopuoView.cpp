#include "application/view/ui/components/setting/HelpContentlPopuoView.h"

#include "application/GameConfig.h"
#include "application/utils/effect/MaxOrMin.h"
#include "application/view/BottomManager.h"
#include "application/view/ui/components/setting/SettingSceneManager.h"
#include "engine/event/Event.h"
#include "system/utils/tcontrol/UIMediator.h"

namespace dorvane {

namespace {

struct Frame {
  const char* name;
  float x, y, w, h;
};
constexpr Frame kFrames[] = {{"box_Scale9Image", 60, 29.5f, 648, 643}, {"kuang_Scale9Image", 98.85f, 119.4f, 571, 509}};
constexpr float kBoxX = 60, kBoxWidth = 648, kTitleY = 67;
constexpr float kDesignH = 700;
constexpr const char* kIndent = "        ";

}  // namespace

HelpContentlPopuoView::HelpContentlPopuoView(std::string name, std::weak_ptr<BaseMediator> host,
                                             std::optional<Payload> data)
    : BaseMediator(std::move(name), std::move(host), std::move(data)),
      help_(getData && getData->has("help") ? getData->value("help") : nlohmann::json::object()) {
  setName("HelpContentlPopuoView");
  added_ = addEventListener(engine::Event::ADDED_TO_STAGE, [this](engine::Event& e) {
    if (e.target() != this || built_ || closed_) return;
    build();
  });
}

std::string HelpContentlPopuoView::helpHtml(const HelpObject& help) {
  std::string html;
  for (const HelpObject::Section& section : help.sections()) {
    html += kTitleOpen + TScrollText::escapeHtml(section.title) + "</font><br><br>" + kIndent;
    for (const std::string& paragraph : section.paragraphs) html += TScrollText::escapeHtml(paragraph) + "<br>" + kIndent;
    html += "<br><br>";
  }
  return html;
}

void HelpContentlPopuoView::build() {
  built_ = true;
  added_.disconnect();
  const auto& config = GameConfig::getInstance();
  const float s = static_cast<float>(config.stageFullWidth) / static_cast<float>(config.stageWidth);
  for (const Frame& f : kFrames)
    if (auto frame = ui_.needPart<engine::DisplayObject>(f.name)) {
      // A layout frame takes its layout place when it reaches the stage; this place comes after.
      addChild(frame);
      frame->setPosition(f.x, f.y);
      frame->setWidth(f.w);
      frame->setHeight(f.h);
    }
  panel_ = ui_.needPart<TPanel>("helpContent_panel");
  if (panel_) {
    addChild(panel_);
    content_ = ui_.need<TScrollText>(panel_, "content_ScrollText");
    close_ = ui_.need<TButton>(panel_, "close_btn");
  }
  if (content_) {
    content_->setHtmlText(helpHtml(help_));
    content_->setVisible(false);
  }
  if (close_) conns_.push_back(close_->triggeredSignal.add([this] { close(); }));
  if (auto texture = UIMediator::getInstance().getTexture(help_.uiName, "setHelpUi")) {
    title_ = engine::Image::create(texture);
    title_->setName("name_Image");
    title_->setTouchable(false);
    title_->setPosition(kBoxX + (kBoxWidth - title_->width()) / 2, kTitleY);
    addChild(title_);
  }
  setScale(s);
  setPosition((static_cast<float>(config.stageFullWidth) - static_cast<float>(config.stageWidth) * s) / 2,
              (static_cast<float>(config.stageFullHeight) - kDesignH * s) / 2);
  std::weak_ptr<HelpContentlPopuoView> weak = std::static_pointer_cast<HelpContentlPopuoView>(shared_from_this());
  MaxOrMin::startMax(shared_from_this(), [weak] {
    if (auto self = weak.lock(); self && self->content_ && !self->closing_) self->content_->setVisible(true);
  }, s);
}

void HelpContentlPopuoView::close() {
  if (closing_ || closed_) return;
  closing_ = true;
  if (content_) content_->setVisible(false);
  std::weak_ptr<BaseMediator> weak = std::static_pointer_cast<BaseMediator>(shared_from_this());
  MaxOrMin::startMin(shared_from_this(), [weak] {
    auto self = weak.lock();
    if (!self) return;
    // The settings scene removes the overlay with its dim quad.
    if (auto scene = std::dynamic_pointer_cast<SettingSceneManager>(self->parentView.lock())) scene->delShowView();
    else self->delPanel();
  });
}

void HelpContentlPopuoView::delPanel() {
  if (closed_) return;
  closed_ = true;
  BottomManager::getInstance().setTouchable(true);
  conns_.clear();
  added_.disconnect();
  removeChildren(0, -1, true);
  panel_.reset();
  content_.reset();
  title_.reset();
}

}  // namespace dorvane
