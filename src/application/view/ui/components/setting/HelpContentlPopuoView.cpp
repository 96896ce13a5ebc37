/*
 * Turns one help topic into a page: its sections joined into one HTML text, a title picture looked
 * up by the topic's uiName, and a close button, all set over two frames. The page is scaled to the
 * full stage and grows in through MaxOrMin. The text stays hidden until that growth ends and hides
 * again when closing starts, so it shows only while the page stands at full size.
 */
#include "application/view/ui/components/setting/HelpContentlPopuoView.h"

#include "application/GameConfig.h"
#include "application/utils/effect/MaxOrMin.h"
#include "system/utils/tcontrol/UIMediator.h"

namespace dorvane {

namespace {

constexpr float kBoxX = 60, kBoxWidth = 648, kTitleY = 67;
constexpr float kDesignH = 700;
constexpr const char* kIndent = "        ";

}  // namespace

// The data argument has already been moved into the base when help_ is set, so the topic is read
// back through getData. Without a topic, help_ is made from an empty JSON object.
HelpContentlPopuoView::HelpContentlPopuoView(std::string name, std::weak_ptr<BaseMediator> host,
                                             std::optional<Payload> data)
    : SettingOverlayView(std::move(name), std::move(host), std::move(data), "helpContent"),
      help_(getData && getData->has("help") ? getData->value("help") : nlohmann::json::object()) {
  setName("HelpContentlPopuoView");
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
  const auto& config = GameConfig::getInstance();
  // Full stage width over design width: 1536 over 768 gives 2, and the 700-point design height
  // then takes 1400 when the page is centred vertically.
  const float s = static_cast<float>(config.stageFullWidth) / static_cast<float>(config.stageWidth);
  showFrames({{"box_Scale9Image", 60, 29.5f, 648, 643}, {"kuang_Scale9Image", 98.85f, 119.4f, 571, 509}});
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
    // A title 200 wide lands at 60 + (648 - 200) / 2 = 284.
    title_->setPosition(kBoxX + (kBoxWidth - title_->width()) / 2, kTitleY);
    addChild(title_);
  }
  setScale(s);
  setPosition((static_cast<float>(config.stageFullWidth) - static_cast<float>(config.stageWidth) * s) / 2,
              (static_cast<float>(config.stageFullHeight) - kDesignH * s) / 2);
  std::weak_ptr<HelpContentlPopuoView> weak = std::static_pointer_cast<HelpContentlPopuoView>(shared_from_this());
  // The weak pointer keeps the effect from owning the page. A page already closing when the growth
  // ends keeps its text hidden.
  MaxOrMin::startMax(shared_from_this(), [weak] {
    if (auto self = weak.lock(); self && self->content_ && !self->closing_) self->content_->setVisible(true);
  }, s);
}

void HelpContentlPopuoView::close() {
  // The text hides first: it would show outside the shrinking frame.
  if (!closing_ && !closed_ && content_) content_->setVisible(false);
  shrinkAway();
}

void HelpContentlPopuoView::clearPanel() {
  // The base step gives the bottom bar its touches back, so this override has to keep calling it.
  SettingOverlayView::clearPanel();
  content_.reset();
  title_.reset();
}

}  // namespace dorvane
