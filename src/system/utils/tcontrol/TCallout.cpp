/*
 * Sizes a background to a label plus four side paddings. A new text, or a resize the label reports
 * on its own, leads to fit(), which wraps a label that is too wide, sizes the background, places
 * the label and then calls completeFun. The setting_ flag mutes the resize handler while the class
 * itself changes the label.
 */
#include "system/utils/tcontrol/TCallout.h"

#include "engine/event/Event.h"

namespace dorvane {

TCallout::TCallout() {
  label_ = engine::Label::create();
  engine::TextFormat format;
  format.font = "nameFont";
  format.size = 21;
  format.color = color_;
  label_->setTextFormat(format);
  label_->setTouchable(false);
  addChild(label_);
  resize_ = label_->resizeSignal.add([this] {
    if (!setting_) fit();
  });
}

TCallout::~TCallout() = default;

void TCallout::setTextures(const UIMediator::Scale9Textures& textures) {
  if (!background_) {
    background_ = engine::Scale9Image::create(textures.texture, textures.grid);
    // Index 0 puts the background beneath the label, which the constructor has already added. It
    // gets its size at the next fit.
    addChildAt(background_, 0);
  } else {
    background_->setTexture(textures.texture, textures.grid);
  }
}

void TCallout::setContentText(const std::string& text) {
  // One fit per text, whether or not the label's size changed.
  setting_ = true;
  label_->setText(text);
  setting_ = false;
  fit();
}

void TCallout::fit() {
  if (maxWidth != 0 && label_->width() > maxWidth) {
    setting_ = true;
    label_->setWordWrap(true);
    label_->setWidth(maxWidth);
    setting_ = false;
    // The nested call lays out the wrapped label; the return keeps this outer pass from calling
    // completeFun a second time.
    setContentText(label_->text());
    return;
  }
  if (background_)
    background_->setSize(label_->width() + paddingLeft + paddingRight, label_->height() + paddingTop + paddingBottom);
  label_->setX(paddingLeft);
  label_->setY(paddingTop);
  if (completeFun) completeFun();
}

// Only stores the values; the layout takes them up at the next fit.
void TCallout::setPadding(float p) {
  padding_ = p;
  paddingTop = paddingBottom = paddingLeft = paddingRight = p;
}

void TCallout::setColor(std::uint32_t c) {
  color_ = c;
  label_->setColor(c);
}

void TCallout::setIsHTML(bool on) {
  isHtml_ = on;
  label_->setHtml(on);
  label_->setTouchable(on);
  if (!on) {
    link_.disconnect();
    return;
  }
  if (!link_.connected()) {
    link_ = label_->addEventListener(engine::Event::TRIGGERED, [this](engine::Event& e) {
      engine::Event again(engine::Event::TRIGGERED, false, e.data());
      dispatchEvent(again);
    });
  }
}

}  // namespace dorvane
